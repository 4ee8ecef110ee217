/*
 * Prices a demo product on one store's calculation sheet with the pricing engine itself. Each
 * calculation starts from a reset sheet and empty engine memory, takes in the product and its
 * purchase, and sets the price last, just before the engine runs. Results are read from the fields
 * afterwards, which hold only the latest calculation. The margin search repeats that run at trial
 * prices.
 */
#include "StoreCalculation.h"

#include "CalculationSheet.h"
#include "SheetReset.h"

#include <cmath>

namespace precifix::demodata {

using enum NumberField;
using enum SheetControl;

StoreCalculation::StoreCalculation(const QString& store) {
    Control& lojas = fields_[eLojas];
    lojas.setItemIndex(static_cast<int>(lojas.items().indexOf(store)));
    // Prices as an unattended run sets them: the 70000 rule asks nothing.
    flags_.automaticRun = true;
}

void StoreCalculation::run(const Product& product, double price30, double normalCashPrice) {
    // The margin search runs this repeatedly on the same object, so what the previous run left
    // must go before new values are entered.
    SheetReset(sheet_);
    engine_.memory().clear();

    attributes_ = ProductAttributes{};
    attributes_.referenceCode = product.referencia;
    attributes_.origin = product.origem;
    attributes_.filo = product.filo;
    attributes_.cstIcms = product.cstIcms;
    attributes_.cstPis = product.cstPis;
    attributes_.classe = product.classe;
    attributes_.nome = product.nome;
    attributes_.ipiSaida = product.ipi;
    attributes_.preco1NR = normalCashPrice;
    const QString label = product.nome + u' ' + product.fabricante;
    attributes_.deriveKinds(label, product.nome, product.classeId);

    fields_[eCodigo].setText(QString::number(product.codigo));
    fields_[lblProduto].setText(label);
    fields_[ePIS_Saida].setNumber(product.pis);
    fields_[eCofins_Saida].setNumber(product.cofins);
    const Purchase& buy = product.purchase;
    const std::pair<NumberField, double> entries[] = {
        {eNF, buy.notaFiscal},   {ePedido, buy.pedido},
        {eIPI_Entrada, buy.ipi}, {eSubstituicao, buy.substituicao},
        {ePIS_Entrada, buy.pis}, {eCofins_Entrada, buy.cofins},
        {eFrete, buy.frete},     {eICMS_Entrada, buy.icms},
    };
    for (const auto& [field, value] : entries) fields_[field].setNumber(value);
    // The rates as loading remembers them: loaded, not typed.
    EngineMemory& memory = engine_.memory();
    memory.pisEntered = number(ePIS_Entrada);
    memory.cofinsEntered = number(eCofins_Entrada);
    memory.icmsEntrada.enter(number(eICMS_Entrada));
    memory.substituicao.enter(number(eSubstituicao));

    fields_[VlCalculado2].setNumber(price30);
    engine_.RunCalculation();
}

void StoreCalculation::calculate(const Product& product, double price30, double normalCashPrice) {
    run(product, price30, normalCashPrice);
    engine_.DerivePriceSlots();
    engine_.BalcaoMargins();
}

double StoreCalculation::priceForMargin(const Product& product, double margin,
                                        double normalCashPrice) {
    // The exit cost is a fixed part (the factory value) plus shares of the
    // price, so the cost's share of the price is close to a straight line in
    // 1/price: a few secant steps on it find the price.
    const double share = 1 - margin / 100;
    // Positive while the price is too low: for a 30 percent margin the share is 0.7, and a cost of
    // 80 at a price of 100 gives 0.1.
    auto excess = [&](double price) {
        run(product, price, normalCashPrice);
        return number(eCusto) / price - share;
    };
    // An invoice value of 50 starts the search at prices 100 and 125; it must not be zero.
    double x0 = 1 / (product.purchase.notaFiscal * 2);
    double x1 = x0 * 0.8;
    double g0 = excess(1 / x0);
    double g1 = excess(1 / x1);
    // Equal excesses would divide by zero below; 1e-5 is 0.001 of a percentage point of margin.
    for (int step = 0; step < 12 && g1 != g0 && std::abs(g1) > 1e-5; ++step) {
        double x2 = x1 - g1 * (x1 - x0) / (g1 - g0);
        // No price matches a reciprocal of zero or less, so the last trial price is doubled
        // instead.
        if (x2 <= 0) x2 = x1 / 2;
        x0 = x1;
        g0 = g1;
        x1 = x2;
        g1 = excess(1 / x1);
    }
    // The last run used this same price, but price slots and counter margins are left to
    // calculate.
    return 1 / x1;
}

double StoreCalculation::number(NumberField field) const {
    return static_cast<double>(fields_[field].number());
}

}  // namespace precifix::demodata
