/*
 * Derives the other price slots and the counter prices from the 30-day price in VlCalculado2. The
 * product code's range picks the formula, and the counter prices follow from the finished slots,
 * with special cases for some stores. Values go through the sheet, so a later step reads what an
 * earlier one wrote. In the 7000000 range the decisions object may also change the 30-day price
 * itself.
 */
#include "PriceSlots.h"

#include "Control.h"
#include "EngineDecisions.h"
#include "ProductAttributes.h"
#include "SheetFields.h"

#include <cmath>

namespace precifix {
namespace {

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

// A normal price of 100 sets the target at 94, so any 30-day price from 93.5 to 94.5 counts as
// inside the rule: both ends round to the even 94.
void SlotRule70000(const SheetFields& s, const ProductAttributes& product,
                   EngineDecisions& decisions) {
    const double normal = product.preco1NR;
    const long double target = RoundEven(normal - normal * 0.06L);
    const long double p = s.get("VlCalculado2");
    switch (decisions.answerRuleCheck(RoundEven(p) == target)) {
        case RuleCheckAnswer::NotAsked:
            break;
        case RuleCheckAnswer::KeepPrice:
            s.set("VlCalculado1", p - p * 0.01L);
            break;
        case RuleCheckAnswer::BackToRule:
            // Back to the rule: the 30-day price follows the normal cash price.
            s.set("VlCalculado1", normal - normal * 0.07L);
            // Slot 1 has to be written first, as this reads it back: a normal price of 100 gives
            // 93, then 93.93.
            s.set("VlCalculado2", s.get("VlCalculado1") * 1.01L);
            break;
    }
    // Runs after every answer, so slots 3 and 4 follow the 30-day price just settled.
    s.set("VlCalculado3", s.get("VlCalculado2") * 1.01L);
    s.set("VlCalculado4", s.get("VlCalculado3") * 1.01L);
    // Overrides the answer's cash price too: all four slots end up equal.
    if (s.label().contains("VIPAL")) {
        for (const char* slot : {"VlCalculado1", "VlCalculado3", "VlCalculado4"})
            s.set(slot, s.get("VlCalculado2"));
    }
}

void CounterPrices(const SheetFields& s) {
    s.set("VlBalcao5", s.get("VlCalculado4"));
    s.set("VlBalcao6", s.get("VlBalcao5") * 1.05L);
    // These stores replace the default counter prices. A 30-day price of 20 falls in the band from
    // 18, giving 20 * 1.13 = 22.6 and then 24.86.
    if (s.storeIs(u"PEDALUX") || s.storeIs(u"KXM-1") || s.storeIs(u"KX-PIRAVA")) {
        const long double p = s.get("VlCalculado2");
        s.set("VlBalcao5", p * CounterBandFactor(p));
        s.set("VlBalcao6", s.get("VlBalcao5") * 1.1L);
    } else if (s.storeIs(u"KX-SOLIMBA")) {
        s.set("VlBalcao5", s.get("VlCalculado3"));
        s.set("VlBalcao6", s.get("VlCalculado4"));
    }
}

}  // namespace

// The first band reached wins, so the table must stay sorted from the highest limit down: 90 gives
// 1.0 and 89.99 gives 1.01. A negative price matches no band and gives 0.
long double CounterBandFactor(long double price30) {
    for (const Band& b : kCounterBands)
        if (price30 >= b.from) return b.factor;
    return 0;
}

// Codes below 1000000 match no branch and keep their slots, but still get counter prices.
void DerivePriceSlots(const SheetFields& s, const ProductAttributes& product,
                      EngineDecisions& decisions) {
    const qint64 code = s.code();
    auto p = [&] { return s.get("VlCalculado2"); };
    if (code >= 1000000 && code <= 4999999) {
        // A price of 100 gives 95.5 here, then 102.5 and 105.
        s.set("VlCalculado1", p() - p() * 4.5L / 100.0L);
        s.set("VlCalculado3", p() + p() * 2.5L / 100.0L);
        s.set("VlCalculado4", p() + p() * 5.0L / 100.0L);
    } else if (code >= 5000000 && code <= 6999999 && s.field("ePromoNumerica").integer() == 132) {
        // Numeric promotion 132: one price in every slot.
        for (const char* slot :
             {"VlCalculado1", "VlCalculado3", "VlCalculado4", "VlBalcao5", "VlBalcao6"})
            s.set(slot, p());
        // The counter prices are already set, and CounterPrices would overwrite them. This branch
        // stands before the two general ranges it overlaps, or they would catch its codes.
        return;
    } else if (code >= 5000000 && code <= 5999999) {
        // A price of 100 gives 97, then about 101.52 and 103.07, the last built on slot 3.
        s.set("VlCalculado1", p() * 0.97L);
        s.set("VlCalculado3", p() / 0.985L);
        s.set("VlCalculado4", s.get("VlCalculado3") / 0.985L);
    } else if (code >= 6000000 && code <= 6999999) {
        s.set("VlCalculado1", p() - p() * 0.01L);
        s.set("VlCalculado3", p() + p() * 0.01L);
        s.set("VlCalculado4", s.get("VlCalculado3") + s.get("VlCalculado3") * 0.01L);
    } else if (code >= 7000000 && code <= 7999999) {
        SlotRule70000(s, product, decisions);
    } else if (code >= 8000000) {
        const bool vipal = s.label().contains("VIPAL");
        for (const char* slot : {"VlCalculado1", "VlCalculado3", "VlCalculado4"})
            s.set(slot, vipal ? p() : p() - p() * 0.03L);
    }
    CounterPrices(s);
    // Comes last, so the slots and counter prices are complete when the focus moves.
    if (code >= 7000000 && code <= 7999999) decisions.focusAfterRuleCheck(s.field("VlCalculado1"));
}

}  // namespace precifix
