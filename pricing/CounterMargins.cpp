/*
 * Reads the cost and both counter prices before writing anything, so one unreadable field leaves
 * both margins untouched.
 */
#include "CounterMargins.h"

#include "Control.h"
#include "SheetFields.h"

namespace precifix {

void BalcaoMargins(const SheetFields& s) {
    long double cost = 0, balcao5 = 0, balcao6 = 0;
    try {
        cost = s.get("eCusto");
        balcao5 = s.get("VlBalcao5");
        balcao6 = s.get("VlBalcao6");
    } catch (const FieldReadError&) {
        return;
    }
    auto margin = [cost](long double price) {
        // Cost 80 at price 100 gives 20; a cost above the price gives a negative margin.
        return price == 0 ? 0.0L : (1.0L - cost / price) * 100.0L;
    };
    s.set("eDifBalcao1", margin(balcao5));
    s.set("eDifBalcao2", margin(balcao6));
}

}  // namespace precifix
