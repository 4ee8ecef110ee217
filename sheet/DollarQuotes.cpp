#include "DollarQuotes.h"

#include "Form.h"

namespace precifix {
namespace {

struct Quote {
    const char* field;
    const char* date;
};
constexpr Quote kQuotes[DollarQuotes::kCount] = {{"eDolarNegociado", "eDtDolarNegociado"},
                                                 {"eDolarCalculado", "eDtDolarCalculado"},
                                                 {"eDolarPago", "eDtDolarPago"},
                                                 {"eDolarRecalculado", "eDtDolarRecalculado"}};

}  // namespace

void DollarQuotes::QuoteEnter(int quote) {
    remembered_[quote] = sheet_[kQuotes[quote].field].number();
}

void DollarQuotes::DateEnter(int quote) {
    if (sheet_[kQuotes[quote].field].number() != remembered_[quote])
        sheet_[kQuotes[quote].date].setDate(QDate::currentDate());
}

void DollarQuotes::bind() {
    for (int i = 0; i < kCount; ++i) {
        sheet_[kQuotes[i].field].onEnter = [this, i] { QuoteEnter(i); };
        sheet_[kQuotes[i].date].onEnter = [this, i] { DateEnter(i); };
    }
}

}  // namespace precifix
