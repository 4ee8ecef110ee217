/*
 * Keeps each quote's number from the moment its field is entered, and dates the quote today if the
 * number differs when its date is entered.
 */
#include "DollarQuotes.h"

#include "Form.h"
#include "SheetControls.h"

namespace precifix {

void DollarQuotes::QuoteEnter(int quote) {
    remembered_[quote] = ControlOf(sheet_, kDollarQuoteFields[quote].quote).number();
}

void DollarQuotes::DateEnter(int quote) {
    const DollarQuoteField& q = kDollarQuoteFields[quote];
    // Until a quote is first entered, it is compared with 0. The remembered number stays as it
    // was, so entering the date again sets today again.
    if (ControlOf(sheet_, q.quote).number() != remembered_[quote])
        ControlOf(sheet_, q.datePicker).setDate(QDate::currentDate());
}

void DollarQuotes::bind() {
    for (int i = 0; i < kCount; ++i) {
        // The handlers hold this object's address, so it must stay in place while they can run.
        ControlOf(sheet_, kDollarQuoteFields[i].quote).onEnter = [this, i] { QuoteEnter(i); };
        ControlOf(sheet_, kDollarQuoteFields[i].datePicker).onEnter = [this, i] { DateEnter(i); };
    }
}

}  // namespace precifix
