/*
 * Drives the column settings through real INI files in temporary folders. A hand-written file is
 * read over a filled record, written bytes are compared exactly and read back, and a save with a
 * bad number shows how far the writing got. Sample() supplies the filled record for these tests,
 * so its values return in their expectations. The last test needs no file and maps product codes
 * to the price tables inside one record.
 */
#include "ColumnConfig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace precifix;

namespace {

// The file is opened without text translation, so the \r\n in the test data reaches the disk
// unchanged. Leaving the function destroys f, which flushes and closes it before the reader opens
// the path. ASSERT_TRUE needs a void function, and on failure it leaves this helper but not the
// test that called it.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A file that cannot be opened gives an empty array, which then fails the comparison with the
// expected text.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// hasPriceColumns is left at its default even for tables that have prices: the reader derives it,
// so the round trip has to set it in the expected record.
ColumnConfig Sample() {
    ColumnConfig c;
    c.cabecalho = 3;
    c.aba = 2;
    c.codigo = "A";
    c.empresa = "B";
    c.flag1 = "C";
    c.flag3 = "AB";
    c.abc = "XFD";
    // The array counts from 0 and the file's keys from 1, so preco[1] is written as Preco2.
    c.table(PriceTable::Normal).preco[1] = "D";
    c.table(PriceTable::Normal).regraPrecoCalculo = true;
    c.table(PriceTable::T50000).preco = {"E", "F", "G", "H", "I", "J"};
    c.table(PriceTable::T50000).quantidade = "K";
    c.table(PriceTable::T50000).entraSaiTabela = "L";
    c.table(PriceTable::T70000).entraSaiTabela = "M";  // a marker without prices
    // A lower-case letter shows that values are written and read back without changing their case.
    c.table(PriceTable::T90000).preco[5] = "n";
    c.table(PriceTable::T90000).entraSaiTabela = "O";
    c.table(PriceTable::T90000).regraPrecoCalculo = true;
    return c;
}

}  // namespace

TEST(ColumnConfig, AMissingFileLeavesTheRecordAsItWas) {
    ColumnConfig c = Sample();
    // The record is filled beforehand, so a reader that reset the fields before finding no file
    // would fail the comparison.
    ReadColumnConfig("/nao/existe/config_columns.ini", c);
    EXPECT_EQ(c, Sample());
    ColumnConfig empty;
    EXPECT_EQ(empty.cabecalho, 0);
    EXPECT_FALSE(empty.table(PriceTable::Normal).regraPrecoCalculo);
    EXPECT_FALSE(empty.anyPriceColumns());
}

TEST(ColumnConfig, ReadsKeysWithTheirDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath(ColumnConfig::kFileName);
    // Section and key names are in another case than the writer uses, and the value of CODIGO has
    // blanks around it. Both must still be found, with the blanks trimmed and the letter's own
    // case kept.
    WriteFile(path,
              "[coluna]\r\nCODIGO= a \r\nEmpresa=\\B\r\n[NORMAL]\r\nPreco2=D\r\n"
              "EntraSaiTabela=Z\r\nQuantidade=Y\r\n[50000]\r\nPreco1=  \r\n"
              "RegraPrecoCalculo=0\r\n[60000]\r\nPreco3=G\r\nRegraPrecoCalculo=2\r\n"
              "[90000]\r\nQuantidade=Q\r\nEntraSaiTabela=R\r\n[LINHA]\r\nCabecalho=x\r\n");
    // Starting from a filled record shows that an existing file replaces old values even where a
    // key is missing: Flag1 is not in the text, so the "C" from Sample() must become empty.
    ColumnConfig c = Sample();
    ReadColumnConfig(path, c);
    EXPECT_EQ(c.cabecalho, 1);  // not an integer: the default
    // The file has no ABA section. A missing number reads as 1, whereas a record that was never
    // read holds 0 in cabecalho.
    EXPECT_EQ(c.aba, 1);
    EXPECT_EQ(c.codigo, "a");
    EXPECT_EQ(c.empresa, "\\B");
    EXPECT_EQ(c.flag1, "");
    EXPECT_EQ(c.abc, "");
    const TableColumns& normal = c.table(PriceTable::Normal);
    EXPECT_EQ(normal.preco[1], "D");
    EXPECT_TRUE(normal.hasPriceColumns);
    // The section has no RegraPrecoCalculo key and the record held true before.
    EXPECT_TRUE(normal.regraPrecoCalculo);
    EXPECT_EQ(normal.entraSaiTabela, "");  // NORMAL never has a marker
    EXPECT_EQ(normal.quantidade, "");
    EXPECT_FALSE(c.table(PriceTable::T50000).hasPriceColumns);  // blanks only
    EXPECT_FALSE(c.table(PriceTable::T50000).regraPrecoCalculo);
    // The file says 2, so the flag is not limited to 1; the 0 in the 50000 section reads as false.
    EXPECT_TRUE(c.table(PriceTable::T60000).regraPrecoCalculo);
    // The section does contain Quantidade=Q, but this table has no quantity column and the value
    // is dropped. The writer matches this by giving 90000 no Quantidade line.
    EXPECT_EQ(c.table(PriceTable::T90000).quantidade, "");
    EXPECT_EQ(c.table(PriceTable::T90000).entraSaiTabela, "R");
    EXPECT_FALSE(c.table(PriceTable::T90000).hasPriceColumns);
}

TEST(ColumnConfig, WritesEveryKeyInOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(ColumnConfig::kFileName);
    WriteColumnConfig(path, Sample());
    QByteArray expected =
        "[LINHA]\r\nCabecalho=3\r\n[ABA]\r\nAba=2\r\n[COLUNA]\r\nCodigo=A\r\nEmpresa=B\r\n"
        "Flag1=C\r\nFlag2=\r\nFlag3=AB\r\nABC=XFD\r\n"
        "[NORMAL]\r\nPreco1=\r\nPreco2=D\r\nPreco3=\r\nPreco4=\r\nPreco5=\r\nPreco6=\r\n"
        "RegraPrecoCalculo=1\r\n"
        "[50000]\r\nPreco1=E\r\nPreco2=F\r\nPreco3=G\r\nPreco4=H\r\nPreco5=I\r\nPreco6=J\r\n"
        "Quantidade=K\r\nEntraSaiTabela=L\r\nRegraPrecoCalculo=0\r\n";
    // These three sections have the same keys and differ just in the marker of 70000. Empty values
    // still get their key, so the layout of the file does not depend on what is filled in.
    for (const char* t : {"60000", "70000", "80000"})
        expected += QByteArray("[") + t +
                    "]\r\nPreco1=\r\nPreco2=\r\nPreco3=\r\nPreco4=\r\nPreco5=\r\nPreco6=\r\n"
                    "Quantidade=\r\nEntraSaiTabela=" +
                    (QByteArray(t) == "70000" ? "M" : "") + "\r\nRegraPrecoCalculo=0\r\n";
    expected +=
        "[90000]\r\nPreco1=\r\nPreco2=\r\nPreco3=\r\nPreco4=\r\nPreco5=\r\nPreco6=n\r\n"
        "EntraSaiTabela=O\r\nRegraPrecoCalculo=1\r\n";
    EXPECT_EQ(ReadFile(path).toStdString(), expected.toStdString());

    ColumnConfig back;
    ReadColumnConfig(path, back);
    ColumnConfig want = Sample();
    // The file has no key for hasPriceColumns; the reader sets it for the three tables with at
    // least one price letter. 70000 stays false because a marker alone is not a price column.
    for (const PriceTable t : {PriceTable::Normal, PriceTable::T50000, PriceTable::T90000})
        want.table(t).hasPriceColumns = true;
    EXPECT_EQ(back, want);
    EXPECT_TRUE(back.anyPriceColumns());
}

TEST(ColumnConfig, WritingStopsAtTheFirstNumberThatIsNotAnInteger) {
    QTemporaryDir dir;
    const QString path = dir.filePath(ColumnConfig::kFileName);
    ColumnConfig boxes = Sample();
    // This overload takes the two numbers as typed text. "abc" fails as the first number, before
    // anything is written, so not even an empty file appears.
    EXPECT_THROW(WriteColumnConfig(path, "abc", "1", boxes), ColumnConfigConversionError);
    EXPECT_FALSE(QFile::exists(path));

    WriteColumnConfig(path, Sample());
    // If writing went on past the bad number, this new letter would show up in the file in place
    // of "A".
    boxes.codigo = "Z";
    try {
        // The blanks around 7 are accepted and the number is saved. The second text then throws,
        // and the file keeps the mix of one new value and the old rest.
        WriteColumnConfig(path, " 7 ", "1,5", boxes);
        ADD_FAILURE() << "no conversion error";
    } catch (const ColumnConfigConversionError& e) {
        EXPECT_STREQ(e.what(), "'1,5' não é um valor inteiro válido");
    }
    ColumnConfig back;
    ReadColumnConfig(path, back);
    EXPECT_EQ(back.cabecalho, 7);  // written before the bad number
    EXPECT_EQ(back.aba, 2);        // the old values from here on
    EXPECT_EQ(back.codigo, "A");
}

TEST(ColumnConfig, TableOfAProductCode) {
    const ColumnConfig c;
    const struct {
        // Pointers are compared because the tables of a fresh record all hold the same defaults:
        // equal contents would not tell which table was picked. Codes have seven digits and the
        // first one decides, so 6999999 is still in 60000 while 7000000 is in 70000; first digits
        // 1 to 4 share Normal.
        qint64 code;
        const TableColumns* table;
    } cases[] = {{999999, nullptr},
                 {1000000, &c.table(PriceTable::Normal)},
                 {4999999, &c.table(PriceTable::Normal)},
                 {5000000, &c.table(PriceTable::T50000)},
                 {6999999, &c.table(PriceTable::T60000)},
                 {7000000, &c.table(PriceTable::T70000)},
                 {8000001, &c.table(PriceTable::T80000)},
                 {9999999, &c.table(PriceTable::T90000)},
                 {10000000, nullptr},
                 {-5000000, nullptr}};
    for (const auto& k : cases) EXPECT_EQ(c.tableOfCode(k.code), k.table) << k.code;
    EXPECT_EQ(SectionName(PriceTable::Normal), "NORMAL");
    EXPECT_EQ(SectionName(PriceTable::T80000), "80000");
}
