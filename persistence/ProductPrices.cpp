#include "ProductPrices.h"

#include "CommissionRate.h"
#include "Database.h"
#include "FamilyTables.h"
#include "Form.h"
#include "PriceFields.h"
#include "ProductAttributes.h"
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

}  // namespace

void UpdateProductPrices(db::Database& db, Form& sheet, const ProductAttributes& product,
                         bool outOfState, qint64 code, const Quantities& quantities,
                         const PriceSet& prices) {
    const QString tableCode = TableCodeOf(code);
    const double commission = CommissionRate(code, product.nome, product.classe);
    if (outOfState) return;
    const double expenses = TableExpenseRate(sheet, product, tableCode);
    // A linked code that is no number stands for no product.
    if (code == 0) return;

    const auto value = [&sheet](const char* field) {
        return static_cast<double>(sheet[field].number());
    };
    db::Params params;
    params.reserve(26);
    for (int slot = 1; slot <= 6; ++slot)
        params.emplace_back(QString("Valdor%1").arg(slot), prices.price(slot));
    for (int slot = 1; slot <= 4; ++slot)
        params.emplace_back(QString("ValdorAnt%1").arg(slot), value(kCurrentPrices[slot - 1]));
    params.emplace_back("Cat", sheet["eCAT"].integer());
    params.emplace_back("Custo_Filial", value("eFilial"));
    params.emplace_back("Custo_Saida", prices.cost);
    params.emplace_back("Despesa", expenses);
    params.emplace_back("Preco_Fabrica", value("eValorFabrica"));
    params.emplace_back("Desconto", 0.0);
    for (int i = 0; i < 4; ++i) params.emplace_back(QString("Quant%1").arg(i + 1), quantities[i]);
    params.emplace_back("Comissao", commission);
    params.emplace_back("Dolar_Entrada", value("eDolarEntrada"));
    params.emplace_back("Dolar_Entrada_Calculado", value("eDolarEntradaCalculado"));
    params.emplace_back("Site", QString(sheet["eECommerce"].checked() ? "S" : "N"));
    params.emplace_back("Codigo", code);
    db.execute(kUpdateStatement, params);
}

}  // namespace precifix
