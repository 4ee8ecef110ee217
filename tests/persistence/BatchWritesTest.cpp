#include "Database.h"
#include "DatabaseError.h"
#include "PriceRule.h"
#include "ProductUpdates.h"
#include "PromotionFlags.h"
#include "StoreDatabaseFixture.h"
#include "TableRows.h"

#include <gtest/gtest.h>

// What the automatic batch run writes line by line, without the sheet.
namespace {

using namespace precifix;

class BatchWrites : public test::StoreDatabaseFixture {
protected:
    QString flags(qint64 produto) {
        const db::Result r =
            db.query("select flag1, flag2, flag3, flag_abc from N_Promocao where Produto = :p",
                     {{"p", produto}});
        if (r.empty()) return "none";
        const db::Row& row = r[0];
        return QString("%1 %2 %3 '%4'")
            .arg(row["flag1"].toString(), row["flag2"].toString(), row["flag3"].toString(),
                 row["flag_abc"].toString());
    }
};

TEST_F(BatchWrites, MarkBatchRowNamesTheTableOfItsCodeAndTheRunAndRemovalTakesOneCode) {
    struct Case {
        qint64 code;
        qint64 reference;
        const char* promocao;
    } cases[] = {
        {1000001, 1000001, "INDICAR"},  // the family's normal product
        {1000002, 1000001, ""},         // a normal code that is not the family's
        {5000001, 5000001, "50000"},    // a range wins over the equal reference
        {6000001, 1000001, "60000"},   {8999999, 1000001, "80000"}, {12345678, 1000001, "90000"},
    };
    for (const Case& c : cases) MarkBatchRow(db, c.code, c.reference);
    for (const Case& c : cases) {
        const db::Result r = db.query("select * from Tabela where Codigo = :c", {{"c", c.code}});
        ASSERT_EQ(r.size(), 1) << c.code;
        EXPECT_EQ(r[0]["Promocao"].toString(), c.promocao) << c.code;
        EXPECT_FALSE(r[0]["Promocao"].isNull()) << c.code;
        EXPECT_EQ(r[0]["Loja"].toString(), "BRAVELO");
        EXPECT_EQ(r[0]["CodRef"].toInt64(), c.reference);
        EXPECT_EQ(r[0]["Titulo"].toString(), "CALCULO EM LOTE");
    }

    // Marking a row the save wrote keeps its prices; removal takes one code only.
    db.execute("update Tabela set Valor1 = 9.5, Titulo = null where Codigo = 6000001");
    MarkBatchRow(db, 6000001, 1000001);
    EXPECT_EQ(db.query("select Valor1, Titulo from Tabela where Codigo = 6000001")
                  .value("Valor1")
                  .toDouble(),
              9.5);
    DeleteTableRow(db, 6000001);
    DeleteTableRow(db, 7000001);  // no row: nothing to do
    EXPECT_EQ(db.query("select count(*) as n from Tabela").value("n").toInt(), 5);
    EXPECT_TRUE(db.query("select * from Tabela where Codigo = 6000001").empty());
}

TEST_F(BatchWrites, SetFlagsFromListWritesOnlyTheFlagsTheLineGives) {
    db.execute(
        "insert into N_Promocao (Produto, flag1, flag2, flag3, flag_abc) values "
        "(1000001, 3, 101, 7, 'B')");
    struct Case {
        qint64 code;
        const char *flag1, *flag2, *flag3, *abc;
        const char* expected;  // flags of `code` afterwards
    } cases[] = {
        {1000001, "5", "", "", "-", "5 101 7 'B'"}, {1000001, "", "", "", "-", "5 101 7 'B'"},
        {1000001, "", "9", "", "", "5 9 7 ''"},  // an empty letter is a letter
        {1000001, "", "", "0", "Z", "5 9 0 'Z'"},   {1000002, "1", "2", "3", "C", "1 2 3 'C'"},
        {1000003, "", "", "", "-", "none"},    // nothing to write, no row made
        {999999, "1", "1", "1", "A", "none"},  // outside the codes of products
        {10000000, "1", "1", "1", "A", "none"},
    };
    for (const Case& c : cases) {
        SetFlagsFromList(db, c.code, c.flag1, c.flag2, c.flag3, c.abc);
        EXPECT_EQ(flags(c.code), c.expected) << c.code << ' ' << c.flag1 << c.flag2 << c.flag3;
    }
    // A flag that is no number is refused by the database, not written as text.
    EXPECT_THROW(SetFlagsFromList(db, 1000001, "x'", "", "", "-"), db::DatabaseError);
    EXPECT_EQ(flags(1000001), "5 9 0 'Z'");
}

TEST_F(BatchWrites, SixPricesRoundToCentsHalvesToEvenAndOneQuantityFillsAllFour) {
    db.execute("insert into Produtos (Codigo, Codigo_Referencia) values (1000001, 1000001)");
    db.execute("insert into Produtos (Codigo, Codigo_Referencia) values (1000002, 1000002)");
    UpdateSixPrices(db, 1000001, {12.3456, 0.125, 0.375, 10, 0.135, 1.625});
    SetAllQuantities(db, 1000001, 7);
    const db::Result r = db.query("select * from Produtos order by Codigo");
    const double expected[] = {12.35, 0.12, 0.38, 10, 0.14, 1.62};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r[0][QString("Valdor%1").arg(i + 1)].toDouble(), expected[i]) << i + 1;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r[0][QString("Quant%1").arg(i)].toInt(), 7) << i;
    EXPECT_TRUE(r[1]["Valdor1"].isNull());
    EXPECT_TRUE(r[1]["Quant1"].isNull());
}

TEST_F(BatchWrites, ThePriceRuleDerivesSixPricesByTableAndStoreAndNeverWritesZeros) {
    struct Case {
        qint64 code;
        const char* store;
        double x;
        SixPrices expected;
    } cases[] = {
        {1000001, "VALDOR", 100, {95.5, 100, 102.5, 105, 105, 110.25}},
        {1000002, "PEDALUX", 12, {11.46, 12, 12.3, 12.6, 14.4, 15.84}},  // band 1.2
        {5000001, "VALDOR", 97, {94.09, 97, 98.48, 99.98, 99.98, 104.98}},
        // 51.005 is a tie: halves go to the even cent.
        {7000001, "KX-PIRAVA", 50, {49.5, 50, 50.5, 51, 52.5, 57.75}},
        // The tables the rule names no slots for take the sheet's derivation.
        {6000001, "VALDOR", 100, {99, 100, 101, 102.01, 102.01, 107.11}},
        {8000001, "KXM-1", 100, {97, 100, 97, 97, 100, 110}},
        {9500000, "VALDOR", 100, {97, 100, 97, 97, 97, 101.85}},
    };
    for (const Case& c : cases) {
        db.execute("insert into Produtos (Codigo, Codigo_Referencia) values (:c, 1000001)",
                   {{"c", c.code}});
        const std::optional<SixPrices> written = ApplyPriceRule(db, c.code, c.x, c.store);
        ASSERT_TRUE(written) << c.code;
        const db::Row row =
            db.query("select * from Produtos where Codigo = :c", {{"c", c.code}})[0];
        for (int i = 0; i < 6; ++i) {
            EXPECT_DOUBLE_EQ((*written)[i], c.expected[i]) << c.code << " slot " << i + 1;
            EXPECT_DOUBLE_EQ(row[QString("Valdor%1").arg(i + 1)].toDouble(), c.expected[i])
                << c.code << " slot " << i + 1;
        }
    }
    // Below the product ranges no table prices: the prices stay.
    db.execute(
        "insert into Produtos (Codigo, Codigo_Referencia, Valdor1) values (999999, 999999, 7)");
    EXPECT_FALSE(ApplyPriceRule(db, 999999, 100, "VALDOR"));
    EXPECT_EQ(
        db.query("select Valdor1 from Produtos where Codigo = 999999").value("Valdor1").toDouble(),
        7);
}

}  // namespace
