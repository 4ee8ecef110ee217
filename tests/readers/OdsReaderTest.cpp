/*
 * Reads generated .ods workbooks in two ways: ReadWorksheet() loads a sheet to be looked up by
 * cell, and WorksheetReader hands out rows to a callback. The first test compares cells of a
 * handmade sheet one by one. The second opens files that must be refused and counts the rows
 * handed out before the error, which has to be none.
 */
#include "FixturePaths.h"
#include "Workbook.h"
#include "WorkbookError.h"

#include <gtest/gtest.h>

using namespace precifix;
using precifix::test::Generated;

TEST(OdsReader, ReadsWhatOnlyHandWrittenContentHolds) {
    // write_handmade_ods.py says what each cell tries.
    const Worksheet ws = ReadWorksheet(Generated("handmade.ods"), 1);
    // An entry with {} expects an empty cell. Dates are day serials with the time as a fraction:
    // 45306 is 15/01/2024, 45306.5 is noon on that day, and 12.5 / 24 is half past twelve without
    // a date.
    const struct {
        const char* ref;
        CellValue value;
    } cells[] = {
        {"A1", CellValue::Text("Código")},
        {"B1", CellValue::Number(7)},
        {"D1", CellValue::Number(7)},
        {"E1", CellValue::Number(1500)},
        {"F1", {}},  // covered by E1, its old text hidden
        {"G1", CellValue::Number(0.15)},
        {"H1", CellValue::Number(12.5)},
        {"A2", CellValue::Text("rep")},
        {"A4", CellValue::Text("rep")},
        {"B4", CellValue::Number(1)},
        {"C4", CellValue::Number(0)},
        {"A5", {}},
        {"A7", CellValue::Date(45306)},  // a date, a date and time, a time
        {"B7", CellValue::Date(45306.5)},
        {"C7", CellValue::Date(12.5 / 24)},
        {"D7", CellValue::Text("linha\ndois")},
        {"E7", CellValue::Text("a   b\tc\nd ")},
        {"F7", CellValue::Text("valor")},
        {"G7", CellValue::Text("x y")},
        {"H7", CellValue::Text("fora")},
        {"I7", CellValue::Number(42)},
        {"J7", CellValue::Text("só o atributo")},
        {"K7", CellValue::Text("sem tipo")},
        {"L7", {}},
    };
    for (const auto& c : cells) {
        const CellValue v = ws.cell(QString(c.ref));
        EXPECT_EQ(int(v.kind), int(c.value.kind)) << c.ref;
        // Allows for the last bits of rounding, since a time such as 12.5 / 24 has no exact binary
        // form.
        EXPECT_DOUBLE_EQ(v.number, c.value.number) << c.ref;
        EXPECT_EQ(v.text, c.value.text) << c.ref;
        EXPECT_EQ(v.date, c.value.date) << c.ref;
    }
    // The table above names 21 filled cells, so the total also covers those it does not list; a
    // stray cell or a lost repeat changes it.
    EXPECT_EQ(ws.cellCount(), 27u);
    EXPECT_EQ(ReadWorksheet(Generated("handmade.ods"), 2).cell(u"A1").number, 2);
}

TEST(OdsReader, HostileFilesEndWithAClearErrorBeforeTheirRepeatsAreExpanded) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"ods-rows2g.ods", "A planilha tem linhas demais."},
        {"ods-columns2g.ods", "A planilha tem colunas demais."},
        {"ods-repeats.ods", "A planilha repete células demais."},
        {"ods-pastend.ods", "A planilha tem linhas demais."},
        {"ods-deep.ods", "A parte content.xml não é XML válido: elementos aninhados demais"},
        {"ods-badnumber.ods", "A célula A1 tem um número inválido."},
        {"ods-baddate.ods", "A célula A1 tem uma data inválida."},
        {"ods-badrepeat.ods", "A planilha tem uma contagem de repetição inválida: \"-1\"."},
        {"ods-malformed.ods", "A parte content.xml não é XML válido"},
        {"ods-nocontent.ods", "A pasta de trabalho não tem a parte content.xml."},
        {"handmade.ods", "A pasta de trabalho não tem a aba 3 (tem 2)."},
    };
    for (const auto& c : cases) {
        // Adds the file's name to a failure anywhere in this round, including the row count at the
        // end.
        SCOPED_TRACE(c.file);
        int rows = 0;
        try {
            // Sheets count from 1, so asking handmade.ods for sheet 3 goes one past its two. The
            // name is compared through std::string because == on two C strings would compare
            // addresses. The callback counts each row and returns true.
            WorksheetReader(Generated(c.file), c.file == std::string("handmade.ods") ? 3 : 1)
                .read([&](const SheetRow&) { return ++rows > 0; });
            ADD_FAILURE() << "read to the end";
        } catch (const WorkbookError& e) {
            // Only the start is compared, which leaves room for details the XML parser adds.
            // Giving arg() both texts at once keeps a % sign in the first from being taken for a
            // placeholder.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
                QString("Planilha %1: %2").arg(c.file, QString::fromUtf8(c.message))))
                << e.what();
        }
        // Refused from what one row claims: not a single repeat handed out.
        EXPECT_EQ(rows, 0);
    }
}
