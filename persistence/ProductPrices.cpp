/*
 * Builds the parameters of one Produtos update per product in two stages. ReadSheet collects the
 * values that are the same for each row of a save; UpdateProductPrices copies them, adds what
 * belongs to one code and executes the statement. ReadSheet has to run first, and again before the
 * next save, because the collected values stay in the object until then.
 */
#include "ProductPrices.h"

#include "CommissionRate.h"
#include "Form.h"
#include "PriceTable.h"
#include "ProductAttributes.h"
#include "SheetControls.h"
#include "SheetSession.h"
#include "TableCosts.h"

namespace precifix {

namespace {

// The column Obs is not set: the sheet does not hold the product's notes,
// and a save must not erase them.
const QString kUpdateStatement = QStringLiteral(
    " Update Produtos Set Valdor1 = :Valdor1, Valdor2 = :Valdor2, Valdor3 = :Valdor3, Valdor4 = "
    ":Valdor4, Valdor5 = :Valdor5, Valdor6 = :Valdor6, ValdorAnt1 = :ValdorAnt1, ValdorAnt2 = "
    ":ValdorAnt2, ValdorAnt3 = :ValdorAnt3, ValdorAnt4 = :ValdorAnt4, Cat = :Cat, Custo_Filial = "
    ":Custo_Filial, Custo_Saida = :Custo_Saida, Despesa = :Despesa, Preco_Fabrica = "
    ":Preco_Fabrica, Desconto = :Desconto, Quant1 = :Quant1, Quant2 = :Quant2, Quant3 = :Quant3, "
    "Quant4 = :Quant4, Comissao = :Comissao, Dolar_Entrada = :Dolar_Entrada, "
    "Dolar_Entrada_Calculado = :Dolar_Entrada_Calculado, Site = :Site Where Codigo = :Codigo ");

const char* const kPriceParameters[] = {"Valdor1", "Valdor2", "Valdor3",
                                        "Valdor4", "Valdor5", "Valdor6"};
const char* const kPreviousPriceParameters[] = {"ValdorAnt1", "ValdorAnt2", "ValdorAnt3",
                                                "ValdorAnt4"};
const char* const kQuantityParameters[] = {"Quant1", "Quant2", "Quant3", "Quant4"};

}  // namespace

ProductPrices::ProductPrices(const SheetSession& session)
    : db_(session.db), sheet_(session.sheet), fields_(session.fields), product_(session.product) {}

void ProductPrices::ReadSheet() {
    using enum NumberField;
    const auto value = [this](NumberField field) {
        return static_cast<double>(fields_[field].number());
    };
    db::Params& params = sheetValues_;
    // Emptied first, or a second save would still carry the parameters of the one before.
    params.clear();
    params.reserve(26);
    // The price now in the first current-price field is bound to ValdorAnt1, while
    // UpdateProductPrices puts the new price into Valdor1 in the same update.
    for (int i = 0; i < 4; ++i)
        params.emplace_back(kPreviousPriceParameters[i], value(kCurrentPriceFields[i]));
    params.emplace_back("Cat", fields_[eCAT].integer());
    params.emplace_back("Custo_Filial", value(eFilial));
    params.emplace_back("Preco_Fabrica", value(eValorFabrica));
    // No sheet field feeds Desconto: a save sets it to zero.
    params.emplace_back("Desconto", 0.0);
    params.emplace_back("Dolar_Entrada", value(eDolarEntrada));
    params.emplace_back("Dolar_Entrada_Calculado", value(eDolarEntradaCalculado));
    params.emplace_back("Site", QString(fields_[CheckBox::eECommerce].checked() ? "S" : "N"));
}

void ProductPrices::UpdateProductPrices(bool outOfState, qint64 code, const Quantities& quantities,
                                        const PriceSet& prices) {
    if (outOfState) return;
    // The rate depends on the table the code belongs to, so it is found per row and not in
    // ReadSheet.
    const double expenses = TableExpenseRate(sheet_, product_, TableCode(TableOfCode(code)));
    // A linked code that is no number stands for no product.
    if (code == 0) return;

    // A copy, so that one row's prices, quantities and code do not stay in the shared list for the
    // next row.
    db::Params params = sheetValues_;
    // Slots count from 1 and the names from 0: slot 6 takes kPriceParameters[5], which is Valdor6.
    for (int slot = 1; slot <= 6; ++slot)
        params.emplace_back(kPriceParameters[slot - 1], prices.price(slot));
    params.emplace_back("Custo_Saida", prices.cost);
    params.emplace_back("Despesa", expenses);
    for (int i = 0; i < 4; ++i) params.emplace_back(kQuantityParameters[i], quantities[i]);
    params.emplace_back("Comissao", CommissionRate(code, product_.nome, product_.classe));
    params.emplace_back("Codigo", code);
    db_.execute(kUpdateStatement, params);
}

}  // namespace precifix
