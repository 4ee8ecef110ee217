#include "PriceSlots.h"

#include "CalculationRun.h"
#include "NumberText.h"
#include "PriceTable.h"
#include "ProductAttributes.h"
#include "RuleCheck.h"
#include "SheetValues.h"

#include <cmath>
#include <stdexcept>

namespace precifix {
namespace {

using F = NumberField;

struct Band {
    long double from;
    long double factor;
};

// Counter-price factors by 30-day price; a band starts at its lower limit.
const Band kCounterBands[] = {
    {90, 1.0L},  {80, 1.01L}, {70, 1.02L}, {55, 1.03L}, {35, 1.05L}, {25, 1.1L},
    {18, 1.13L}, {10, 1.2L},  {5, 1.3L},   {1, 1.5L},   {0, 2.0L},
};

// A whole number, halves to the even neighbour.
long double RoundEven(long double v) { return std::nearbyint(v); }

// The six slots as the batch rule works them out: every digit kept.
class WholeSlots {
public:
    long double get(NumberField slot) const { return slots_[Index(slot)]; }
    void set(NumberField slot, long double v) { slots_[Index(slot)] = v; }

private:
    static std::size_t Index(NumberField slot) {
        for (std::size_t i = 0; i < kSlotFields.size(); ++i)
            if (kSlotFields[i] == slot) return i;
        throw std::logic_error("no price slot");
    }
    std::array<long double, 6> slots_{};
};

// The rules both the sheet and the batch rule follow, over the sheet's
// values (each slot rounded as written) or whole slots. p, the 30-day price,
// is read afresh at every use.

// Slots 1, 3 and 4 of tables 50000, 60000, 80000 and 90000.
template <class Slots>
void PromotionalSlots(PriceTable table, Slots& s) {
    const auto p = [&s] { return s.get(F::VlCalculado2); };
    switch (table) {
        case PriceTable::T50000:
            s.set(F::VlCalculado1, p() * 0.97L);
            s.set(F::VlCalculado3, p() / 0.985L);
            s.set(F::VlCalculado4, s.get(F::VlCalculado3) / 0.985L);
            break;
        case PriceTable::T60000:
            s.set(F::VlCalculado1, p() - p() * 0.01L);
            s.set(F::VlCalculado3, p() + p() * 0.01L);
            s.set(F::VlCalculado4, s.get(F::VlCalculado3) + s.get(F::VlCalculado3) * 0.01L);
            break;
        case PriceTable::T80000:
        case PriceTable::T90000:
            for (const NumberField slot : {F::VlCalculado1, F::VlCalculado3, F::VlCalculado4})
                s.set(slot, p() - p() * 0.03L);
            break;
        case PriceTable::Normal:
        case PriceTable::T70000:
            throw std::logic_error("not a promotional table of these slots");
    }
}

// Table 70000: the cash slot following a 30-day price the rule check kept,
// and slots 3 and 4 following the 30-day price.
template <class Slots>
void CashSlot70000(Slots& s) {
    const long double p = s.get(F::VlCalculado2);
    s.set(F::VlCalculado1, p - p * 0.01L);
}

template <class Slots>
void TermSlots70000(Slots& s) {
    s.set(F::VlCalculado3, s.get(F::VlCalculado2) * 1.01L);
    s.set(F::VlCalculado4, s.get(F::VlCalculado3) * 1.01L);
}

// The counter prices: slot 4 and 5 % more; in PEDALUX, KXM-1 and KX-PIRAVA
// the 30-day price by its band and 10 % more.
template <class Slots>
void CounterPrices(QStringView store, Slots& s) {
    s.set(F::VlBalcao5, s.get(F::VlCalculado4));
    s.set(F::VlBalcao6, s.get(F::VlBalcao5) * 1.05L);
    if (store == u"PEDALUX" || store == u"KXM-1" || store == u"KX-PIRAVA") {
        const long double p = s.get(F::VlCalculado2);
        s.set(F::VlBalcao5, p * CounterBandFactor(p));
        s.set(F::VlBalcao6, s.get(F::VlBalcao5) * 1.1L);
    }
}

void SheetRuleCheck70000(const CalculationInput& in, SheetValues& s, RuleCheckQuestion& question) {
    const double normal = in.product.preco1NR;
    const long double target = RoundEven(normal - normal * 0.06L);
    const long double p = s.get(F::VlCalculado2);
    switch (question.answerRuleCheck(RoundEven(p) == target)) {
        case RuleCheckAnswer::NotAsked:
            break;
        case RuleCheckAnswer::KeepPrice:
            CashSlot70000(s);
            break;
        case RuleCheckAnswer::BackToRule:
            // Back to the rule: the 30-day price follows the normal cash price.
            s.set(F::VlCalculado1, normal - normal * 0.07L);
            s.set(F::VlCalculado2, s.get(F::VlCalculado1) * 1.01L);
            break;
    }
    TermSlots70000(s);
}

// VIPAL sells at one price in slots 1 to 4 of tables 70000 and above.
void VipalSlots(SheetValues& s) {
    for (const NumberField slot : {F::VlCalculado1, F::VlCalculado3, F::VlCalculado4})
        s.set(slot, s.get(F::VlCalculado2));
}

}  // namespace

// The first band reached wins, so the table must stay sorted from the highest limit down: 90 gives
// 1.0 and 89.99 gives 1.01. A negative price matches no band and gives 0.
long double CounterBandFactor(long double price30) {
    for (const Band& b : kCounterBands)
        if (price30 >= b.from) return b.factor;
    return 0;
}

bool DerivePriceSlots(const CalculationInput& in, SheetValues& s, RuleCheckQuestion& question) {
    const qint64 code = in.code;
    const auto p = [&s] { return s.get(F::VlCalculado2); };
    const PriceTable table = TableOfCode(code);
    if (code < 1000000) {
        // Below the product ranges only the counter prices follow.
    } else if (table == PriceTable::Normal) {
        s.set(F::VlCalculado1, p() - p() * 4.5L / 100.0L);
        s.set(F::VlCalculado3, p() + p() * 2.5L / 100.0L);
        s.set(F::VlCalculado4, p() + p() * 5.0L / 100.0L);
    } else if ((table == PriceTable::T50000 || table == PriceTable::T60000) &&
               static_cast<qint64>(s.get(F::ePromoNumerica)) == 132) {
        // Numeric promotion 132: one price in every slot.
        for (const NumberField slot :
             {F::VlCalculado1, F::VlCalculado3, F::VlCalculado4, F::VlBalcao5, F::VlBalcao6})
            s.set(slot, p());
        return false;
    } else if (table == PriceTable::T70000) {
        SheetRuleCheck70000(in, s, question);
        if (in.label.contains("VIPAL")) VipalSlots(s);
    } else if ((table == PriceTable::T80000 || table == PriceTable::T90000) &&
               in.label.contains("VIPAL")) {
        VipalSlots(s);
    } else {
        PromotionalSlots(table, s);
    }
    CounterPrices(in.store, s);
    // KX-SOLIMBA's counters follow the term prices.
    if (in.store == u"KX-SOLIMBA") {
        s.set(F::VlBalcao5, s.get(F::VlCalculado3));
        s.set(F::VlBalcao6, s.get(F::VlCalculado4));
    }
    return code >= 1000000 && table == PriceTable::T70000;
}

void SecondCounterPriceFromFirst(SheetValues& s) {
    const long double balcao5 = s.get(F::VlBalcao5);
    s.set(F::VlBalcao6, balcao5 * 0.1L + balcao5);
}

std::optional<SixPrices> PriceRulePrices(qint64 code, double x, const QString& store) {
    if (code < 1000000) return std::nullopt;
    WholeSlots s;
    const long double p = x;
    s.set(F::VlCalculado2, p);
    switch (const PriceTable table = TableOfCode(code)) {
        case PriceTable::Normal:
            s.set(F::VlCalculado1, p - 0.045L * p);
            s.set(F::VlCalculado3, p + 0.025L * p);
            s.set(F::VlCalculado4, p + 0.05L * p);
            break;
        case PriceTable::T70000:
            CashSlot70000(s);
            TermSlots70000(s);
            break;
        // The batch rule names no slots for 60000, 80000 and 90000; they take
        // the slots the calculation sheet derives from the same 30-day price,
        // rather than zeros over the prices they have.
        case PriceTable::T50000:
        case PriceTable::T60000:
        case PriceTable::T80000:
        case PriceTable::T90000:
            PromotionalSlots(table, s);
            break;
    }
    CounterPrices(store, s);
    SixPrices prices;
    for (std::size_t i = 0; i < prices.size(); ++i)
        prices[i] = static_cast<double>(RoundDecimal(s.get(kSlotFields[i]), 2, Rounding::HalfEven));
    return prices;
}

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
        s[0] = static_cast<double>(base - 0.03L * base);
        s[1] = static_cast<double>(s[0] * 1.01L);
        s[2] = static_cast<double>(s[1] * 1.01L);
        s[3] = static_cast<double>(s[2] * 1.01L);
        s[4] = s[3];
        s[5] = static_cast<double>(s[3] * 1.1L);
        set.cost = tableCost(tableCode, s[1]);
    } else if (tableCode == u"60000") {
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
