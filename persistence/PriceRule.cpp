#include "PriceRule.h"

#include "NumberText.h"
#include "PriceSlots.h"
#include "PriceTable.h"
#include "ProductUpdates.h"

namespace precifix {

std::optional<SixPrices> PriceRulePrices(qint64 code, double x, const QString& store) {
    if (code < 1000000) return std::nullopt;
    const long double p = x;
    long double s1 = 0, s3 = 0, s4 = 0;
    switch (TableOfCode(code)) {
        case PriceTable::Normal:
            s1 = p - 0.045L * p;
            s3 = p + 0.025L * p;
            s4 = p + 0.05L * p;
            break;
        case PriceTable::T50000:
            s1 = 0.97L * p;
            s3 = p / 0.985L;
            s4 = s3 / 0.985L;
            break;
        // The batch rule names no slots for these tables; they take the
        // slots the calculation sheet derives from the same 30-day price,
        // rather than zeros over the prices they have.
        case PriceTable::T60000:
            s1 = p - 0.01L * p;
            s3 = p + 0.01L * p;
            s4 = s3 + 0.01L * s3;
            break;
        case PriceTable::T70000:
            s1 = p - 0.01L * p;
            s3 = 1.01L * p;
            s4 = 1.01L * s3;
            break;
        case PriceTable::T80000:
        case PriceTable::T90000:
            s1 = s3 = s4 = p - 0.03L * p;
            break;
    }
    long double s5 = s4;
    long double s6 = 1.05L * s5;
    if (store == u"PEDALUX" || store == u"KXM-1" || store == u"KX-PIRAVA") {
        s5 = CounterBandFactor(p) * p;
        s6 = 1.1L * s5;
    }
    SixPrices prices;
    const long double unrounded[] = {s1, p, s3, s4, s5, s6};
    for (size_t i = 0; i < prices.size(); ++i)
        prices[i] = static_cast<double>(RoundDecimal(unrounded[i], 2, Rounding::HalfEven));
    return prices;
}

std::optional<SixPrices> ApplyPriceRule(db::Database& db, qint64 code, double x,
                                        const QString& store) {
    const std::optional<SixPrices> prices = PriceRulePrices(code, x, store);
    if (!prices || UpdateSixPrices(db, code, *prices) == 0) return std::nullopt;
    return prices;
}

}  // namespace precifix
