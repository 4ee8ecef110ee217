/*
 * Derives two margins from one cost, reading all three inputs before writing anything, so one
 * unreadable field leaves both results untouched.
 */
#include "CounterMargins.h"

#include "FieldReadError.h"
#include "SheetValues.h"

namespace precifix {

void CounterMargins(SheetValues& v) {
    long double cost = 0, balcao5 = 0, balcao6 = 0;
    try {
        cost = v.get(NumberField::eCusto);
        balcao5 = v.get(NumberField::VlBalcao5);
        balcao6 = v.get(NumberField::VlBalcao6);
    } catch (const FieldReadError&) {
        return;
    }
    // Cost 80 at price 100 gives (1 - 0.8) * 100 = 20; a cost above the price gives a negative
    // margin.
    auto margin = [cost](long double price) {
        return price == 0 ? 0.0L : (1.0L - cost / price) * 100.0L;
    };
    v.set(NumberField::eDifBalcao1, margin(balcao5));
    v.set(NumberField::eDifBalcao2, margin(balcao6));
}

}  // namespace precifix
