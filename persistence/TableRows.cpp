/*
 * Writes, marks and removes rows of `tabela`, keyed by product code. Both writers use Firebird's
 * update-or-insert matched on codigo, so repeating a call rewrites the same row instead of adding
 * a second. Columns a statement does not name keep their value in an existing row.
 */
#include "TableRows.h"

#include "Database.h"
#include "PriceTable.h"
#include "ProductAttributes.h"

namespace precifix {

namespace {
// Every row the plug-in writes names the same store, whatever the connection.
const QString kTableStore = QStringLiteral("BRAVELO");
}  // namespace

// titulo is not among the columns, so a row marked by MarkBatchRow keeps its title when prices are
// written over it. Quantities count from 0 and prices from 1: quantities[0] belongs with price(1).
void UpsertTableRow(db::Database& db, qint64 code, const Quantities& quantities,
                    const QString& tableCode, const PriceSet& prices,
                    const ProductAttributes& product, qint64 referenceCode) {
    db.execute(
        " Update or insert into tabela ( promocao, loja, valor1, valor2, valor3, valor4, quant1, "
        "quant2, quant3, quant4, codigo, classe, nome, filo, codref ) values ( :promocao, :loja, "
        ":valor1, :valor2, :valor3, :valor4, :quant1, :quant2, :quant3, :quant4, :codigo, "
        ":classe, :nome, :filo, :codref) matching (codigo) ",
        {{"promocao", tableCode},
         {"loja", kTableStore},
         {"valor1", prices.price(1)},
         {"valor2", prices.price(2)},
         {"valor3", prices.price(3)},
         {"valor4", prices.price(4)},
         {"quant1", quantities[0]},
         {"quant2", quantities[1]},
         {"quant3", quantities[2]},
         {"quant4", quantities[3]},
         {"codigo", code},
         {"classe", product.classe},
         {"nome", product.nome},
         {"filo", product.filo},
         {"codref", referenceCode}});
}

void MarkBatchRow(db::Database& db, qint64 code, qint64 referenceCode) {
    QString promocao = code == referenceCode ? QStringLiteral("INDICAR") : QString();
    // The table code wins over INDICAR, so a promotional code gets its table's code even when it
    // equals referenceCode.
    if (const PriceTable table = TableOfCode(code); table != PriceTable::Normal)
        promocao = TableCode(table);
    // Prices and quantities are left out, so marking a product does not disturb those its row
    // already has.
    db.execute(
        " Update or insert into tabela ( promocao, loja, codigo, codref, titulo ) values ( "
        ":promocao, :loja, :codigo, :codref, :titulo) matching (codigo) ",
        {{"promocao", promocao},
         {"loja", kTableStore},
         {"codigo", code},
         {"codref", referenceCode},
         {"titulo", QStringLiteral("CALCULO EM LOTE")}});
}

qint64 DeleteTableRow(db::Database& db, qint64 code) {
    return db.execute(" Delete from tabela where codigo = :codigo ", {{"codigo", code}});
}

}  // namespace precifix
