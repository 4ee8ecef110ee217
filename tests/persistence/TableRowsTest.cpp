/*
 * Writes the same promotion row twice and reads it back, to show that the second write replaces
 * the first and that values arrive unaltered.
 */
#include "ProductAttributes.h"
#include "StoreDatabaseFixture.h"
#include "TableRows.h"

#include <gtest/gtest.h>

using namespace precifix;

using TableRows = test::StoreDatabaseFixture;

TEST_F(TableRows, UpsertWritesOneRowPerCodeWithoutTheCounterPrices) {
    ProductAttributes product;
    product.classe = "CAMARAS";
    product.nome = "CAMARA 26 O'NEAL";
    product.filo = "M";
    PriceSet prices{{10.125, 20.5, 30.0000001, 40, 50, 60}, 7};
    UpsertTableRow(db, 7000001, {5, 3, 2, 1}, "70000", prices, product, 1000001);
    // Index 1 is the price stored as Valor2, so the single row must end with 21 and not 20.5.
    prices.prices[1] = 21;
    UpsertTableRow(db, 7000001, {5, 3, 2, 1}, "70000", prices, product, 1000001);

    const db::Result rows = db.query("select * from Tabela");
    ASSERT_EQ(rows.size(), 1);
    const db::Row& r = rows[0];
    EXPECT_EQ(r["Codigo"].toInt64(), 7000001);
    EXPECT_EQ(r["Promocao"].toString(), "70000");
    EXPECT_EQ(r["Loja"].toString(), "BRAVELO");
    EXPECT_EQ(r["CodRef"].toInt64(), 1000001);
    EXPECT_DOUBLE_EQ(r["Valor1"].toDouble(), 10.125);
    EXPECT_DOUBLE_EQ(r["Valor2"].toDouble(), 21);
    // Seven decimals survive, so the price is not rounded on its way to the table.
    EXPECT_DOUBLE_EQ(r["Valor3"].toDouble(), 30.0000001);
    EXPECT_DOUBLE_EQ(r["Valor4"].toDouble(), 40);
    EXPECT_EQ(r["Quant1"].toInt(), 5);
    EXPECT_EQ(r["Quant4"].toInt(), 1);
    // The apostrophe would end a quoted SQL literal early if the name were pasted unescaped into
    // the statement.
    EXPECT_EQ(r["Nome"].toString(), "CAMARA 26 O'NEAL");
    EXPECT_EQ(r["Filo"].toString(), "M");
    EXPECT_TRUE(r["Titulo"].isNull());
}
