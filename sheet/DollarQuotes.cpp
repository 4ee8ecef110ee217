/*
 * Stamps a dollar quote's date with today once its number has changed. bind() gives each handler
 * its index into kDollarQuoteFields.
 */
#include "DollarQuotes.h"

#include "Form.h"

namespace precifix {

void DollarQuotes::QuoteEnter(int quote) {
    remembered_[quote] = sheet_[kDollarQuoteFields[quote].field].number();
}

void DollarQuotes::DateEnter(int quote) {
    // Remembering 5.10 and finding 5.25 sets today; an unchanged number keeps the date already
    // there.
    if (sheet_[kDollarQuoteFields[quote].field].number() != remembered_[quote])
        sheet_[kDollarQuoteFields[quote].date].setDate(QDate::currentDate());
}

void DollarQuotes::bind() {
    for (int i = 0; i < kCount; ++i) {
        sheet_[kDollarQuoteFields[i].field].onEnter = [this, i] { QuoteEnter(i); };
        sheet_[kDollarQuoteFields[i].date].onEnter = [this, i] { DateEnter(i); };
    }
}

}  // namespace precifix
