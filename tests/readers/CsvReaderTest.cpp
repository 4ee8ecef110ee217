/*
 * Feeds .csv bytes to the reader and compares the cells that come out, covering field splitting,
 * number forms, text encoding and refused input. CellsOf() turns the rows handed to its callback
 * into short texts, and ErrorOf() runs it for the message of the error it throws. The last test
 * goes through ReadWorksheet() with two generated files instead, which adds the sheet number and
 * the file name in the message.
 */
#include "CsvReader.h"
#include "FixturePaths.h"
#include "PlainNumber.h"
#include "Workbook.h"
#include "WorkbookError.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace precifix;
using precifix::test::Generated;

namespace {

// Every cell of a .csv file held in memory, as "REF=value" with numbers in
// plain notation and texts in quotes.
QStringList CellsOf(const QByteArray& bytes) {
    QStringList cells;
    CsvReader(bytes).read([&](const SheetRow& row) {
        // The index i counts the cells present in the row, not the sheet's columns. For ";;x" the
        // row has one value, and row.column(i) is what places it in column C.
        for (std::size_t i = 0; i < row.size(); ++i) {
            const CellValue v = row.value(i);
            // The quotes keep the text "7" apart from the number 7. Quotes inside a text are not
            // doubled, so a "b" appears as "a "b"" in the expectations.
            cells << Worksheet::ColumnLetters(row.column(i)) + QString::number(row.number()) + '=' +
                         (v.isNumber() ? PlainNumber(v.number) : '"' + v.text + '"');
        }
    });
    return cells;
}

// Cells collected before the error are thrown away. The "(read)" result is no error message, so a
// file that is wrongly accepted fails the comparison and says so.
QString ErrorOf(const QByteArray& bytes) {
    try {
        CellsOf(bytes);
    } catch (const WorkbookError& e) {
        return QString::fromUtf8(e.what());
    }
    return "(read)";
}

}  // namespace

TEST(CsvReader, SplitsFieldsAsSpreadsheetsWriteThem) {
    // In "a;b,c" each separator occurs once, hence the tie. A line break inside quotes comes out
    // as a plain \n even when the file has \r\n. Blank lines still count as rows, which puts y in
    // A4 after two of them, and a quoted empty field gives no cell. Blanks around 12,5 do not stop
    // it from being a number, though a text keeps its own.
    const struct {
        const char* why;
        QByteArray bytes;
        QStringList cells;
    } cases[] = {
        {"semicolons, CRLF", "a;b\r\n1;2\r\n", {"A1=\"a\"", "B1=\"b\"", "A2=1", "B2=2"}},
        {"commas, no last line end", "a,b\n1,2", {"A1=\"a\"", "B1=\"b\"", "A2=1", "B2=2"}},
        {"tabs", "a\tb\n", {"A1=\"a\"", "B1=\"b\""}},
        {"a tie goes to ';'", "a;b,c\n", {"A1=\"a\"", "B1=\"b,c\""}},
        {"separators in quotes do not count", "\"a,b,c\";d\n", {"A1=\"a,b,c\"", "B1=\"d\""}},
        {"quotes hold separators, doubled quotes and line breaks",
         "\"x;y\";\"a \"\"b\"\"\";\"linha\r\ndois\"\n",
         {"A1=\"x;y\"", "B1=\"a \"b\"\"", "C1=\"linha\ndois\""}},
        {"a quote inside a field is a quote", "5\" aro;x\n", {"A1=\"5\" aro\"", "B1=\"x\""}},
        {"text after the closing quote is kept", "\"ab\"c;d\n", {"A1=\"abc\"", "B1=\"d\""}},
        {"empty fields and lines are empty cells and rows",
         ";;x\n\n\ny;\"\"\n",
         {"C1=\"x\"", "A4=\"y\""}},
        {"a lone CR ends a row", "a\rb\r", {"A1=\"a\"", "A2=\"b\""}},
        {"Excel's sep= line names the separator and is no row",
         "sep=,\r\na,b;c\n",
         {"A1=\"a\"", "B1=\"b;c\""}},
        {"the UTF-8 mark is not text",
         "\xEF\xBB\xBF"
         "a;b\n",
         {"A1=\"a\"", "B1=\"b\""}},
        {"blanks stay in texts", " a ; 12,5 \n", {"A1=\" a \"", "B1=12.5"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CellsOf(c.bytes), c.cells) << c.why;
}

TEST(CsvReader, ReadsNumbersInDecimalCommaOrDecimalPointForm) {
    // A form like 1.234 can be read two ways, so other fields in the file settle it: next to 12,5
    // it is 1234, next to 12.5 it is 1.234. With no such hint a comma as separator means decimal
    // points, and the tab case takes decimal commas. 12.5 is still 12.5 in a decimal-comma file,
    // as one digit is no group of thousands. The 17-digit number stays text because a double
    // cannot hold it exactly, and 1e5000 lies beyond a double's range.
    const struct {
        const char* why;
        QByteArray bytes;
        QStringList cells;
    } cases[] = {
        {"decimal commas; 1.234 is a thousand then",
         "12,5;1.234,56;1.234.567;-0,5;1.234;R$ 12,50;-R$ 3,00;15%;1,5E+3;0007;12.5\n",
         {"A1=12.5", "B1=1234.56", "C1=1234567", "D1=-0.5", "E1=1234", "F1=12.5", "G1=-3",
          "H1=0.15", "I1=1500", "J1=7", "K1=12.5"}},
        {"decimal points; 1,234 is a thousand then",
         "12.5,\"1,234.56\",\"1,234,567\",-0.5,\"1,234\",1.234,1.5e3,7\n",
         {"A1=12.5", "B1=1234.56", "C1=1234567", "D1=-0.5", "E1=1234", "F1=1.234", "G1=1500",
          "H1=7"}},
        {"nothing else to go by: the separator decides", "1.234\t2\n", {"A1=1234", "B1=2"}},
        {"nothing else to go by, with commas", "1.234,2\n", {"A1=1.234", "B1=2"}},
        {"what is no number stays text",
         "1.2.3;12a;1 234;5,;-;1.234,5.6;12345678901234567;1e5000;--1;15/01/2024\n",
         {"A1=\"1.2.3\"", "B1=\"12a\"", "C1=\"1 234\"", "D1=\"5,\"", "E1=\"-\"", "F1=\"1.234,5.6\"",
          "G1=\"12345678901234567\"", "H1=\"1e5000\"", "I1=\"--1\"", "J1=\"15/01/2024\""}},
    };
    for (const auto& c : cases) EXPECT_EQ(CellsOf(c.bytes), c.cells) << c.why;
}

// The letter ç is the bytes C3 A7 in UTF-8, and cp1252 shows those two as Ã§. That makes the
// choice of encoding visible in the cells.
TEST(CsvReader, TextIsUtf8WhenTheWholeFileIsElseCp1252) {
    EXPECT_EQ(CellsOf("Preço;Ação\n"), (QStringList{"A1=\"Preço\"", "B1=\"Ação\""}));
    EXPECT_EQ(CellsOf("Pre\xE7o;A\xE7\xE3o;\x80\n"),
              (QStringList{"A1=\"Preço\"", "B1=\"Ação\"", "C1=\"€\""}));
    // One byte that is no UTF-8 makes the whole file cp1252.
    EXPECT_EQ(CellsOf("Preço\n\xE7\n"), (QStringList{"A1=\"PreÃ§o\"", "A2=\"ç\""}));
}

TEST(CsvReader, BadFilesEndWithAClearError) {
    // Texts with a zero byte are given their length, 6, because a QByteArray built from a plain
    // literal stops at the first zero. The sizes are one past what is accepted: 1048577 characters
    // in a field, an x behind 16384 separators and so in column 16385, and 1048577 filled rows.
    // The open quote is reported by the line it starts on, not by the end of the file where it is
    // noticed.
    const struct {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {QByteArray("\xFF\xFE"
                    "a\0;\0",
                    6),
         "O arquivo .csv está em UTF-16"},
        {QByteArray("a;b\0c\n", 6), "O arquivo não é um texto"},
        {"a;\"b\nc\n", "O arquivo tem aspas abertas na linha 1 que não se fecham."},
        {QByteArray((1 << 20) + 1, 'x'), "A linha 1 do arquivo tem um texto longo demais."},
        {QByteArray(";").repeated(16384) + "x", "A planilha tem colunas demais."},
        {QByteArray("1\n").repeated(1048577), "A planilha tem linhas demais."},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ErrorOf(c.bytes).startsWith(QString::fromUtf8(c.message)))
            << ErrorOf(c.bytes).toStdString();
    // Empty rows past the sheet's end hold nothing to refuse.
    EXPECT_EQ(ErrorOf("1\n" + QByteArray("\n").repeated(1048580)), "(read)");
}

TEST(CsvReader, AFileNamedCsvIsAWorkbookOfOneSheet) {
    const Worksheet comma = ReadWorksheet(Generated("import-comma.csv"), 1);
    const Worksheet point = ReadWorksheet(Generated("import-point.csv"), 1);
    EXPECT_EQ(comma.cell(u"A1").text, "Código");  // cp1252
    EXPECT_EQ(point.cell(u"A1").text, "Código");  // UTF-8 with its mark
    // The loop below walks the cells of one sheet, so cells found just in the other would go
    // unseen without this count.
    EXPECT_EQ(comma.cellCount(), point.cellCount());
    comma.forEachCell([&](int row, int column, const CellValue& v) {
        const CellValue other = point.cell(row, column);
        EXPECT_EQ(int(other.kind), int(v.kind)) << row << ',' << column;
        EXPECT_EQ(other.number, v.number) << row << ',' << column;
        EXPECT_EQ(other.text, v.text) << row << ',' << column;
    });
    // A fixed value is needed as well, since two files misread in the same way would still agree
    // with each other.
    EXPECT_EQ(comma.cell(u"D6").number, 75.25);
    try {
        ReadWorksheet(Generated("import-comma.csv"), 2);
        ADD_FAILURE() << "a second sheet";
    } catch (const WorkbookError& e) {
        // The file name in front comes with reading by path; the errors from bytes in memory begin
        // with the message itself.
        EXPECT_STREQ(e.what(),
                     "Planilha import-comma.csv: A pasta de trabalho não tem a aba 2 (tem 1).");
    }
}
