/*
 * Checks a whole sheet held in memory: column letters against numbers, look-up by reference, cell
 * order and the limits of a sheet, and also when a cell value counts as blank and how it prints.
 * The tests add cells in any order and call finish before they look anything up. A text is stored
 * with addString first, and addText takes what that returned, not the characters.
 */
#include "CellValue.h"
#include "WorkbookError.h"
#include "Worksheet.h"

#include <gtest/gtest.h>

#include <limits>

using namespace precifix;

TEST(Worksheet, ColumnLettersAndNumbersMatch) {
    const struct {
        const char* letters;
        int number;
    } cases[] = {{"A", 1},   {"Z", 26},   {"AA", 27},   {"AZ", 52},
                 {"BA", 53}, {"ZZ", 702}, {"AAA", 703}, {"XFD", 16384}};
    // Letters count in base 26 without a zero digit: AA is 26 + 1 = 27, and XFD is 24 * 676 + 6 *
    // 26 + 4 = 16384.
    for (const auto& c : cases) {
        EXPECT_EQ(Worksheet::ColumnNumber(QString(c.letters)), c.number) << c.letters;
        EXPECT_EQ(Worksheet::ColumnLetters(c.number), c.letters);
    }
    EXPECT_EQ(Worksheet::ColumnNumber(u"xfd"), 16384);
    // 0 means "no such column"; XFE would be 16385, one past the last.
    for (const char* bad : {"", "XFE", "AAAA", "A1", "Ç"})
        EXPECT_EQ(Worksheet::ColumnNumber(QString(bad)), 0) << bad;
}

TEST(Worksheet, FindsCellsByReferenceAndRefusesMalformedOnes) {
    Worksheet ws;
    ws.addNumber(12, 3, 7.5);
    ws.addText(12, 27, ws.addString("texto"));
    ws.addNumber(1048576, 16384, 1);
    ws.finish();
    EXPECT_EQ(ws.cell(u"C12").number, 7.5);
    // Lower case and spaces around the reference are accepted, but a space inside it, as in "C 12"
    // below, is not.
    EXPECT_EQ(ws.cell(u" aa12 ").text, "texto");
    EXPECT_TRUE(ws.cell(u"XFD1048576").isNumber());
    EXPECT_TRUE(ws.cell(u"B12").isEmpty());
    EXPECT_TRUE(ws.cell(u"C13").isEmpty());
    for (const char* bad : {"", "C", "12", "C0", "C-1", "C+1", "C1048577", "1C", "C 12", "C12x"})
        EXPECT_THROW(ws.cell(QString(bad)), WorkbookError) << bad;
}

TEST(Worksheet, CellsOutOfOrderAreSortedAndTheLaterDuplicateWins) {
    Worksheet ws;
    ws.addNumber(5, 2, 1);
    ws.addNumber(5, 1, 2);
    ws.addNumber(2, 9, 3);
    // Second value for B5: it replaces the 1, so four additions leave three cells.
    ws.addNumber(5, 2, 4);
    ws.finish();
    EXPECT_EQ(ws.cellCount(), 3u);
    EXPECT_EQ(ws.cell(5, 2).number, 4);
    EXPECT_EQ(ws.cell(5, 1).number, 2);
    EXPECT_EQ(ws.cell(2, 9).number, 3);
    std::vector<int> order;
    ws.forEachCell(
        [&](int row, int column, const CellValue&) { order.push_back(row * 100 + column); });
    // Each entry is row * 100 + column, so 209 is I2; the order goes by row first, then by column.
    EXPECT_EQ(order, (std::vector<int>{209, 501, 502}));
}

TEST(Worksheet, RefusesCellsOutsideTheSheet) {
    Worksheet ws;
    EXPECT_THROW(ws.addNumber(0, 1, 1), WorkbookError);
    EXPECT_THROW(ws.addNumber(1, 16385, 1), WorkbookError);
    // No string was added, so even index 0 is out of range.
    EXPECT_THROW(ws.addText(1, 1, 0), WorkbookError);  // no such string
}

TEST(CellValue, BlankCellsAndTexts) {
    const struct {
        CellValue cell;
        bool blank;
        const char* text;
    } cases[] = {
        {CellValue{}, true, ""},
        {CellValue::Text(""), true, ""},
        {CellValue::Text(" "), false, " "},
        {CellValue::Number(0), true, "0"},
        {CellValue::Number(-0.0), true, "0"},
        {CellValue::Number(12.5), false, "12,5"},
        {CellValue::Number(110.00000000000001), false, "110"},
        {CellValue::Number(1234567.891), false, "1234567,891"},
        {CellValue::Text("0"), false, "0"},
    };
    // Zero counts as blank only as a number, not as the text "0", and a single space is not blank.
    // Numbers print with a decimal comma and no thousands separator, and -0.0 prints without its
    // sign.
    for (const auto& c : cases) {
        EXPECT_EQ(IsBlankCell(c.cell), c.blank) << c.text;
        EXPECT_EQ(c.cell.toText(), c.text);
    }
}
