/*
 * Works out one table price's exit cost from the sheet's values and writes nothing back. The share
 * of the price is fixed first, because IPI and the taxes on the price are scaled by it; expenses
 * are taken on the full price.
 */
#include "TableExitCost.h"

#include "SheetValues.h"

namespace precifix {

double TableExitCost(const SheetValues& sheet, long double price30,
                     const std::function<double()>& expenseRate) {
    using F = NumberField;
    const auto rate = [&sheet](NumberField field) { return sheet.get(field); };
    const long double p = price30;

    // With eNF 500 and a price of 1000, ePedido 500 gives 0.5 and another ePedido gives 500 * 1.4
    // / 1000 = 0.7. A price of 0 would divide by zero, so the share stays 1.
    long double share = 1;
    if (rate(F::eCAT) < 100) {
        const long double nf = rate(F::eNF);
        if (rate(F::ePedido) == nf)
            share = 0.5L;
        else if (p != 0)
            share = nf * 1.4L / p;
    }
    const long double ipiAmount = rate(F::vIPI_Saida);
    const long double ipi = ipiAmount > 0 ? ipiAmount * share : 0;

    long double icms = 0;
    if (const long double icmsRate = rate(F::eICMS_Saida); icmsRate > 0) {
        icms = p * icmsRate * 0.01L;
        // The entry credit comes off whole, not scaled by the share, so the result can be
        // negative.
        if (icms > 0) icms = icms * share - rate(F::vICMS_Entrada);
    }
    const auto netTax = [&](NumberField exitRate, NumberField entryCredit) -> long double {
        const long double r = rate(exitRate);
        // Returning here leaves the credit unread, so an unreadable credit fails only when the
        // exit rate is above 0.
        if (r <= 0) return 0;
        const long double credit = rate(entryCredit);
        const long double tax = p * r * 0.01L * share;
        return credit > 0 ? tax - credit : tax;
    };
    const long double pis = netTax(F::ePIS_Saida, F::vPIS_Entrada);
    const long double cofins = netTax(F::eCofins_Saida, F::vCofins_Entrada);
    const auto onPrice = [&](NumberField field) -> long double {
        const long double r = rate(field);
        return r > 0 ? p * r * 0.01L * share : 0;
    };
    const long double irpj = onPrice(F::eIRPJ);
    const long double csll = onPrice(F::eCSLL);
    const long double prev = onPrice(F::ePREVIDENCIA);

    long double expenses = expenseRate();
    if (expenses > 0) expenses = p * expenses * 0.01L;

    return static_cast<double>(rate(F::eValorFabrica) + expenses + prev + irpj + csll + ipi + icms +
                               pis + cofins);
}

}  // namespace precifix
