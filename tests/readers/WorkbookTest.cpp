#include "FixturePaths.h"
#include "Workbook.h"
#include "WorkbookError.h"
#include "XlsReader.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace precifix;
using precifix::test::Fixture;
using precifix::test::Generated;

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ExpectedCell {
    const char* ref;
    CellValue value;
};

void ExpectCells(const Worksheet& ws, std::initializer_list<ExpectedCell> cells) {
    for (const auto& c : cells) {
        const CellValue v = ws.cell(QString(c.ref));
        EXPECT_EQ(int(v.kind), int(c.value.kind)) << c.ref;
        EXPECT_EQ(v.number, c.value.number) << c.ref;
        EXPECT_EQ(v.text, c.value.text) << c.ref;
        EXPECT_EQ(v.date, c.value.date) << c.ref;
    }
}

// The message of the WorkbookError that `read` throws, or a failure.
template <class Read>
QString ErrorOf(Read read) {
    try {
        read();
    } catch (const WorkbookError& e) {
        return QString::fromUtf8(e.what());
    }
    return "(read)";
}

// The cells of fixture_content.py's "Lista" as the import must see them.
void ExpectListSheet(const Worksheet& ws) {
    ExpectCells(ws, {
                        {"A1", CellValue::Text("Código")},
                        {"AA1", CellValue::Text("coluna AA")},
                        {"A2", CellValue::Number(1000010)},
                        {"B2", CellValue::Text("VALDOR")},
                        {"C2", CellValue::Number(129.9)},
                        {"D2", CellValue::Number(99.5)},
                        {"G2", CellValue::Date(45306)},
                        {"H2", CellValue::Number(1)},
                        {"A3", CellValue::Number(1000020)},
                        {"B3", CellValue::Text("TIBAÇUNA")},
                        {"C3", CellValue::Number(0)},
                        {"D3", {}},
                        {"E3", {}},
                        {"H3", CellValue::Number(0)},
                        {"A4", CellValue::Text("1000030")},
                        {"B4", CellValue::Text("valdor ")},
                        {"C4", CellValue::Number(1234567.891)},
                        {"D4", CellValue::Number(-5.25)},
                        {"E4", CellValue::Text("Ação & <x> \"y\"")},
                        {"A5", {}},
                        {"A6", CellValue::Text("fim")},
                        {"Z100", CellValue::Number(42)},
                        {"A7", {}},
                    });
}

}  // namespace

class EveryWriter : public testing::TestWithParam<const char*> {};

TEST_P(EveryWriter, ReadsTheSameCells) {
    const QString path = Generated(GetParam());
    ExpectListSheet(ReadWorksheet(path, 2));
    EXPECT_EQ(ReadWorksheet(path, 1).cell(u"A1").text, "Lista de preços");
    EXPECT_EQ(ReadWorksheet(path, 3).cell(u"B2").text, "outra aba");
    EXPECT_THROW(ReadWorksheet(path, 4), WorkbookError);
    EXPECT_THROW(ReadWorksheet(path, 0), WorkbookError);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EveryWriter,
                         testing::Values("openpyxl.xlsx", "xlsxwriter.xlsx", "libxlsxwriter.xlsx",
                                         "xlwt.xls", "odfpy.ods"),
                         [](const auto& p) {
                             return QString(p.param).section('.', 0, 0).toStdString();
                         });

TEST(Workbook, FormulasGiveTheirCachedValues) {
    const Worksheet xlsxwriter = ReadWorksheet(Generated("xlsxwriter.xlsx"), 2);
    EXPECT_EQ(xlsxwriter.cell(u"I2").number, 259.8);
    EXPECT_EQ(xlsxwriter.cell(u"J2").text, "ab");
    EXPECT_EQ(ReadWorksheet(Generated("libxlsxwriter.xlsx"), 2).cell(u"I2").number, 259.8);
    // openpyxl stores no cached value: the cell is empty, as it would be unopened.
    EXPECT_TRUE(ReadWorksheet(Generated("openpyxl.xlsx"), 2).cell(u"I2").isEmpty());
}

TEST(Workbook, DatesAreToldFromNumbersAndFormulasWithoutAValueFromEmptyCells) {
    // write_handmade.py and write_handmade_xls.py say what each format is.
    const struct {
        const char* file;
        const char* ref;
        bool date, uncomputed;
    } cases[] = {
        {"formats.xlsx", "A1", true, false},   // built-in date and time
        {"formats.xlsx", "B1", true, false},   // the workbook's own date format
        {"formats.xlsx", "C1", false, false},  // "dias" in quotes
        {"formats.xlsx", "D1", false, false},  // colours in brackets
        {"formats.xlsx", "E1", true, false},   // built-in elapsed time
        {"formats.xlsx", "F1", false, false},  // built-in id redefined as a number
        {"formats.xlsx", "G1", false, false},  // a format the workbook lacks
        {"formats.xlsx", "H1", false, false},  // no format
        {"formats.xlsx", "I1", true, false},   // an ISO date cell
        {"formats.xlsx", "A2", false, true},   // a formula without a value
        {"formats.xlsx", "B2", false, true},   // ... or with an empty one
        {"formats.xlsx", "C2", false, false},  // a formula giving an empty text
        {"formats.xlsx", "D2", false, true},   // a text formula without a value
        {"formats.xlsx", "E2", false, false},  // a formula with its value
        {"formats.xlsx", "J9", false, false},  // no cell
        {"openpyxl.xlsx", "I2", false, true}, {"formats.xls", "A1", true, false},  // built-in date
        {"formats.xls", "B1", true, false},   // a FORMAT record's date
        {"formats.xls", "C1", false, false},  // "dias" in quotes
        {"formats.xls", "D1", true, false},   // built-in time
        {"formats.xls", "E1", false, false},  // a colour in brackets
        {"formats.xls", "F1", true, false},   // a formula's date
        {"formats.xls", "G1", false, false},  // general
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.ref);
        const Worksheet::CellReference at = Worksheet::Reference(QString(c.ref));
        const int sheet = QString(c.file) == "openpyxl.xlsx" ? 2 : 1;
        CellValue cell;
        WorksheetReader(Generated(c.file), sheet).read([&](const SheetRow& row) {
            if (row.number() == at.row) cell = row.cell(at.column);
            return row.number() < at.row;
        });
        EXPECT_EQ(cell.date, c.date);
        EXPECT_EQ(cell.uncomputed, c.uncomputed);
        EXPECT_EQ(cell.isEmpty(), c.uncomputed || QString(c.ref) == "J9");
    }
    // Half a surrogate pair in an .xls text reads as the replacement character.
    EXPECT_EQ(ReadWorksheet(Generated("formats.xls"), 1).cell(u"A2").text, "V\uFFFDR");
}

TEST(Workbook, ReadsWhatOnlyHandWrittenPackagesHold) {
    // Workbook part through _rels/.rels, absolute and ../ targets, prefixed
    // names, a chart sheet that does not count, rows out of order, cells
    // without references, rich and phonetic text, escapes, ISO dates, errors.
    const Worksheet ws = ReadWorksheet(Generated("handmade.xlsx"), 1);
    EXPECT_EQ(ws.cell(u"A1").text, "Código");
    EXPECT_EQ(ws.cell(u"B1").number, 7);
    EXPECT_EQ(ws.cell(u"C1").number, 1);
    EXPECT_EQ(ws.cell(u"A2").text, "inline ");
    EXPECT_EQ(ws.cell(u"A3").text, "Preço");
    EXPECT_EQ(ws.cell(u"B3").number, 45306);
    EXPECT_EQ(ws.cell(u"C3").text, "#N/A");
    EXPECT_EQ(ws.cell(u"D3").text, "7x");
    EXPECT_TRUE(ws.cell(u"C4").isEmpty());  // formula without a cached value
    EXPECT_TRUE(ws.cell(u"D4").isEmpty());  // styled but empty
    EXPECT_EQ(ws.cell(u"E4").number, 1500);
    EXPECT_EQ(ws.cell(u"B9").text, "linha\r\ndois_x");
    EXPECT_TRUE(ws.cell(u"C9").isEmpty());  // an inline string without its text
    EXPECT_EQ(ws.cellCount(), 10u);
    EXPECT_EQ(ReadWorksheet(Generated("handmade.xlsx"), 2).cell(u"A1").number, 2);
    EXPECT_THROW(ReadWorksheet(Generated("handmade.xlsx"), 3), WorkbookError);
    EXPECT_EQ(ReadWorksheet(Generated("bigdimension.xlsx"), 1).cellCount(), 1u);
}

TEST(Workbook, BadFilesEndWithAClearError) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"notzip.xlsx", "não é uma pasta de trabalho do Excel"},
        {"truncated.xlsx", "não é uma pasta de trabalho .xlsx válida"},
        {"notxls.xls", "não é uma pasta de trabalho .xls legível"},
        {"missingpart.xlsx", "não tem a parte xl/worksheets/sheet1.xml"},
        {"malformed.xlsx", "não é XML válido"},
        {"laughs.xlsx", "declaração de tipo de documento não aceita"},
        {"bomb.xlsx", "é grande demais"},
        {"badref.xlsx", "referência de célula inválida: \"XFE1\""},
        {"badrow.xlsx", "linha inválida"},
        {"badnumber.xlsx", "A célula A1 tem um número inválido"},
        {"badstring.xlsx", "A célula A1 cita um texto que não existe"},
        {"absent.xlsx", "Não foi possível abrir o arquivo"},
        {"encrypted.xls", "protegida por senha"},
        {"biff5.xls", "versão do Excel anterior à 97"},
        {"nobook.xls", "não tem o fluxo Workbook"},
        {"badsst.xls", "A célula A1 cita um texto que não existe"},
        {"cutstring.xls", "danificada (texto cortado)"},
        {"nan.xls", "A célula A1 tem um número inválido"},
        {"cutrecord.xls", "danificada (registro cortado)"},
        {"outside.xls", "danificada (aba fora do arquivo)"},
        {"ring.xls", "cadeia de setores danificada"},
    };
    for (const auto& c : cases) {
        try {
            ReadWorksheet(Generated(c.file), 1);
            ADD_FAILURE() << c.file << " was read";
        } catch (const WorkbookError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.startsWith(QString("Planilha ") + c.file + ": "))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        }
    }
}

TEST(Workbook, ReadsFromMemoryAsFromAFile) {
    QFile file(Generated("xlsxwriter.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExpectListSheet(ReadXlsxWorksheet(file.readAll(), 2));
    EXPECT_THROW(ReadXlsxWorksheet(QByteArray("PK\x03\x04 no more"), 1), WorkbookError);
}

TEST(Workbook, ReadsWhatOnlyHandWrittenXlsHolds) {
    // Shared strings split over CONTINUE records, every RK form, MULRK,
    // booleans, errors, cached formula results, labels, an embedded chart
    // whose cell does not count, a chart sheet between the worksheets.
    const Worksheet ws = ReadWorksheet(Generated("handmade.xls"), 1);
    ExpectCells(ws, {
                        {"A1", CellValue::Text("Código")}, {"B1", CellValue::Text("Preço")},
                        {"C1", CellValue::Text("Ação Ω")}, {"A2", CellValue::Number(1000010)},
                        {"B2", CellValue::Number(129.9)},  {"C2", CellValue::Number(2.5)},
                        {"D2", CellValue::Number(-5.25)},  {"A3", CellValue::Number(1)},
                        {"B3", CellValue::Number(-7)},     {"C3", CellValue::Number(0.005)},
                        {"A4", CellValue::Number(1)},      {"B4", CellValue::Number(0)},
                        {"C4", CellValue::Text("#N/A")},   {"D4", {}},
                        {"A5", CellValue::Number(259.8)},  {"B5", CellValue::Text("abcd")},
                        {"C5", CellValue::Number(1)},      {"D5", CellValue::Text("#DIV/0!")},
                        {"E5", CellValue::Text("")},       {"A6", CellValue::Text("no registro")},
                        {"B6", CellValue::Text("Ω ok")},   {"A7", CellValue::Number(7)},
                        {"A8", CellValue::Text("fim")},    {"A9", {}},
                        {"Z100", CellValue::Number(42)},
                    });
    EXPECT_EQ(ws.cellCount(), 23u);
    EXPECT_EQ(ReadWorksheet(Generated("handmade.xls"), 2).cell(u"B2").text, "outra aba");
    EXPECT_EQ(ErrorOf([] { ReadWorksheet(Generated("handmade.xls"), 3); }),
              "Planilha handmade.xls: A pasta de trabalho não tem a aba 3 (tem 2).");
    // 4096-byte sectors, the workbook stream in the mini stream.
    EXPECT_EQ(ReadWorksheet(Generated("small-v4.xls"), 1).cell(u"A1").number, 2);
    // From memory as from the file.
    EXPECT_EQ(ReadXlsWorksheet(Bytes(Generated("handmade.xls")), 1).cellCount(), 23u);
}

// Files on which the system's earlier .xls library read past a stack buffer,
// freed a pointer it never allocated or leaked; each reads or ends with an
// error, and the process goes on.
TEST(Workbook, XlsFilesThatBrokeTheEarlierReader) {
    const struct {
        const char* file;
        const char* fromPath;    // the import, which looks at the content first
        const char* fromMemory;  // the .xls reader itself
    } cases[] = {
        {"stack-underflow.xls", "cadeia de setores danificada", "cadeia de setores danificada"},
        {"bad-free.xls", "não é uma pasta de trabalho do Excel",
         "não é uma pasta de trabalho .xls"},
        {"bad-free-2.xls", "não é uma pasta de trabalho do Excel",
         "não é uma pasta de trabalho .xls"},
        {"leak.xls", "(read)", "(read)"},
    };
    for (const auto& c : cases) {
        const QString path = Fixture("crashers/") + c.file;
        EXPECT_TRUE(ErrorOf([&] { ReadWorksheet(path, 1); }).contains(c.fromPath)) << c.file;
        EXPECT_TRUE(ErrorOf([&] { ReadXlsWorksheet(Bytes(path), 1); }).contains(c.fromMemory))
            << c.file;
    }
    EXPECT_EQ(ReadWorksheet(Fixture("crashers/leak.xls"), 1).cell(u"A1").text, "Lista de preços");
}
