/*
 * Computes what a product costs when sold in a given price table, from the rates and amounts on
 * the sheet. TableCost first settles which share of the price is taxed, then adds the taxes, the
 * factory value and the expenses, whose percentage comes from TableExpenseRate. That call also
 * locks eDespesas, so computing a cost changes the sheet.
 */
#include "TableCosts.h"

#include "FieldLock.h"
#include "Form.h"
#include "ProductAttributes.h"

namespace precifix {

namespace {

struct ExpenseRates {
    const char* table;
    double ordinary;
    double marked;  // tyres, inner tubes, lubricants and bicycles
};

const ExpenseRates kExpenseRates[] = {
    {"NORMAL", 17, 15}, {"50000", 13, 10}, {"60000", 14, 12},
    {"70000", 15, 13},  {"80000", 16, 13}, {"90000", 17, 14},
};
constexpr double kOtherTableRate = 17;
constexpr double kUsedBicycleRate = 10;

}  // namespace

double TableExpenseRate(Form& sheet, const ProductAttributes& product, const QString& tableCode) {
    LockField(sheet["eDespesas"]);
    const double unmarked = product.isUsedBike ? kUsedBicycleRate : kOtherTableRate;
    for (const ExpenseRates& r : kExpenseRates) {
        if (tableCode != QLatin1String(r.table)) continue;
        // These marks win over isUsedBike: a product with both isBicycle and isUsedBike gets 15 in
        // "NORMAL", not 10.
        if (product.isTyre || product.isTube || product.isLubricant || product.isBicycle)
            return r.marked;
        return product.isUsedBike ? kUsedBicycleRate : r.ordinary;
    }
    return unmarked;
}

double TableCost(Form& sheet, const ProductAttributes& product, const QString& tableCode,
                 long double price30) {
    const auto rate = [&sheet](const char* field) { return sheet[field].number(); };
    const long double p = price30;

    // Part of the price that bears tax. Below CAT 100 it is half when ePedido equals eNF, else eNF
    // * 1.4 / price: 50 at a price of 100 gives 0.7. The test on p avoids a division by zero.
    long double share = 1;
    if (rate("eCAT") < 100) {
        const long double nf = rate("eNF");
        if (rate("ePedido") == nf)
            share = 0.5L;
        else if (p != 0)
            share = nf * 1.4L / p;
    }
    // IPI comes as an amount, so it takes the share but is not multiplied by the price.
    const long double ipiAmount = rate("vIPI_Saida");
    const long double ipi = ipiAmount > 0 ? ipiAmount * share : 0;

    long double icms = 0;
    if (const long double icmsRate = rate("eICMS_Saida"); icmsRate > 0) {
        icms = p * icmsRate * 0.01L;
        if (icms > 0) icms = icms * share - rate("vICMS_Entrada");
    }
    // At price 100, rate 10, share 0.5 and credit 2 the result is 5 - 2 = 3. A credit above the
    // tax makes it negative and lowers the cost.
    const auto netTax = [&](const char* exitRate, const char* entryCredit) -> long double {
        const long double r = rate(exitRate);
        if (r <= 0) return 0;
        const long double credit = rate(entryCredit);
        const long double tax = p * r * 0.01L * share;
        return credit > 0 ? tax - credit : tax;
    };
    const long double pis = netTax("ePIS_Saida", "vPIS_Entrada");
    const long double cofins = netTax("eCofins_Saida", "vCofins_Entrada");
    const auto onPrice = [&](const char* field) -> long double {
        const long double r = rate(field);
        return r > 0 ? p * r * 0.01L * share : 0;
    };
    const long double irpj = onPrice("eIRPJ");
    const long double csll = onPrice("eCSLL");
    const long double prev = onPrice("ePREVIDENCIA");

    // Expenses are taken on the whole price, without the share: 17 percent of 200 is 34.
    long double expenses = TableExpenseRate(sheet, product, tableCode);
    if (expenses > 0) expenses = p * expenses * 0.01L;

    return static_cast<double>(rate("eValorFabrica") + expenses + prev + irpj + csll + ipi + icms +
                               pis + cofins);
}

}  // namespace precifix
