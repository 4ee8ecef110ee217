#include "Database.h"
#include "DatabaseError.h"
#include "ProductUpdates.h"
#include "PromotionFlags.h"
#include "Schema.h"
#include "TableRows.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What the automatic batch run writes line by line, without the sheet.
namespace {

using namespace precifix;

class BatchWrites : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.setDatabaseName(QDir(dir.path()).filePath("loja.fdb"));
        db.create();
        schema::CreateSchema(db, schema::DatabaseKind::Store);
    }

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

    QTemporaryDir dir;
    db::Database db;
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

}  // namespace
