/*
 * Works out a sibling's six prices and table cost from the cash price, with one branch per
 * promotional table. The cost is asked for last in each branch, since it depends on a price just
 * set or carried over.
 */
#include "DerivedPrices.h"

#include <stdexcept>

namespace precifix {

namespace {

// All six slots at one price.
PriceSet OnePrice(long double price) {
    PriceSet set;
    set.prices.fill(static_cast<double>(price));
    return set;
}

}  // namespace

PriceSet DerivedPriceSet(const QString& tableCode, long double cash, const PriceSet& sheet,
                         const CarriedPrices& carried, const TableCostFunction& tableCost) {
    // The promotional base: the cash price less 7%.
    const long double base = cash - 0.07L * cash;
    PriceSet set;
    auto& s = set.prices;
    if (tableCode == u"50000") {
        // Each slot builds on the one before: cash 100 gives base 93, then 90.21, 91.1121, about
        // 92.02 and 92.94, with slot 6 at about 102.24.
        s[0] = static_cast<double>(base - 0.03L * base);
        s[1] = static_cast<double>(s[0] * 1.01L);
        s[2] = static_cast<double>(s[1] * 1.01L);
        s[3] = static_cast<double>(s[2] * 1.01L);
        s[4] = s[3];
        s[5] = static_cast<double>(s[3] * 1.1L);
        set.cost = tableCost(tableCode, s[1]);
    } else if (tableCode == u"60000") {
        // The assignment replaces the values in place, so `s` still refers to the new prices; the
        // cost must follow, as OnePrice leaves it 0.
        set = OnePrice(base * 0.99L);
        set.cost = tableCost(tableCode, s[1]);
    } else if (tableCode == u"70000") {
        s[0] = static_cast<double>(base);
        s[1] = static_cast<double>(base * 1.01L);
        s[2] = static_cast<double>(base * 1.02L);
        s[3] = static_cast<double>(base * 1.03L);
        s[4] = static_cast<double>(base * 1.03L);
        s[5] = static_cast<double>(base * 1.13L);
        set.cost = tableCost(tableCode, s[1]);
    } else if (tableCode == u"80000") {
        // With both earlier tables written, the 80000 sibling sells at the
        // 50000 price and costs what the 70000 one does.
        if (carried.p50 > 0 && carried.p70 > 0) {
            set = OnePrice(carried.p50);
            set.cost = tableCost(QStringLiteral("70000"), carried.p70);
        } else {
            // Without both carried prices the base falls by 1% twice: 93 becomes 91.1493.
            set = OnePrice(base * 0.99L * 0.99L);
            set.cost = tableCost(tableCode, s[1]);
        }
    } else if (tableCode == u"90000") {
        set.prices = sheet.prices;
        set.cost = tableCost(tableCode, sheet.price(2));
    } else {
        throw std::invalid_argument("no derived prices for table " + tableCode.toStdString());
    }
    return set;
}

}  // namespace precifix
