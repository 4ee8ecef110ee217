/*
 * Checks one row of cells on its own, then the reader that passes rows to a callback. The SheetRow
 * tests fill a row by hand: clear gives it a number, the add calls put cells in, finish settles
 * their order, and look-ups by column follow. The WorksheetReader tests open generated workbooks
 * and compare what the callback receives. CellsOf and RowsOf flatten rows into strings such as
 * "A7=primeiro", so one comparison covers position, order and value.
 */
#include "FixturePaths.h"
#include "PlainNumber.h"
#include "SheetRow.h"
#include "Workbook.h"
#include "WorkbookError.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

using namespace precifix;
using precifix::test::Generated;

namespace {

// A row's cells as "REF=value", numbers in plain notation.
QStringList CellsOf(const SheetRow& row) {
    QStringList cells;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const CellValue v = row.value(i);
        // A number and a text with the same characters give the same string here, so tests that
        // care about the kind check the cell itself as well.
        cells << Worksheet::ColumnLetters(row.column(i)) + QString::number(row.number()) + '=' +
                     (v.isNumber() ? PlainNumber(v.number) : v.text);
    }
    return cells;
}

// Every row a workbook hands out, in order.
std::vector<QStringList> RowsOf(const QString& path, int sheet) {
    std::vector<QStringList> rows;
    WorksheetReader(path, sheet).read([&](const SheetRow& row) {
        // The row becomes strings inside the callback, so nothing refers to it once the callback
        // returns.
        rows.push_back(CellsOf(row));
        return true;
    });
    return rows;
}

}  // namespace

TEST(SheetRow, FindsCellsByColumnSortedWithTheLaterOfTwoWinning) {
    SheetRow row;
    row.clear(7);
    row.addNumber(3, 1.5);
    row.addText(1, "primeiro");
    row.addText(3, "depois");
    row.addNumber(30, 2);
    // Repeats the 2 of column 30 (AD) into 31 and 32, which are AE and AF.
    row.repeatLast(2);
    // Columns came in as 3, 1, 3, 30; after this they read in rising order, and "depois" has
    // replaced the 1.5 in column 3.
    row.finish();
    EXPECT_EQ(CellsOf(row), (QStringList{"A7=primeiro", "C7=depois", "AD7=2", "AE7=2", "AF7=2"}));
    EXPECT_EQ(row.cell(1).text, "primeiro");
    EXPECT_TRUE(row.cell(2).isEmpty());
    EXPECT_EQ(row.cell(31).number, 2);
    // Column 33 is the first past the repeats and 0 is no column at all; both read as empty
    // instead of throwing.
    EXPECT_TRUE(row.cell(33).isEmpty());
    EXPECT_TRUE(row.cell(0).isEmpty());

    row.clear(8);
    EXPECT_TRUE(row.empty());
    EXPECT_EQ(row.number(), 8);
    EXPECT_THROW(row.addNumber(16385, 1), WorkbookError);
    row.addNumber(16384, 1);
    // The last cell is in column 16384 (XFD), the last one allowed, so even one repeat would need
    // column 16385.
    EXPECT_THROW(row.repeatLast(1), WorkbookError);
    // A row's texts are capped, whatever the reader lets through one by one.
    const std::string text(1 << 20, 'x');
    // Thirty-two texts of 1 MiB each fit, 32 MiB in all; the next one goes over the cap for the
    // row.
    for (int c = 1; c <= 32; ++c) row.addText(c, text);
    EXPECT_THROW(row.addText(33, text), WorkbookError);
}

TEST(SheetRow, DatesAreNumbersThatSaySoAndFormulasWithoutValueAreNoCells) {
    SheetRow row;
    row.clear(3);
    row.addDate(2, 46053);
    row.addUncomputed(4);
    row.addNumber(5, 46053);
    row.finish();
    EXPECT_EQ(CellsOf(row), (QStringList{"B3=46053", "E3=46053"}));
    EXPECT_TRUE(row.cell(2).isNumber());
    EXPECT_TRUE(row.cell(2).date);
    // B3 and E3 hold the same number, so only this flag tells the date from the plain number.
    EXPECT_FALSE(row.cell(5).date);
    EXPECT_TRUE(row.cell(4).isEmpty());
    EXPECT_TRUE(row.cell(4).uncomputed);
    EXPECT_FALSE(row.cell(3).uncomputed);

    // A row of formulas without value alone is not empty.
    row.clear(4);
    row.addUncomputed(1);
    // empty() takes formulas without a value into account while size() counts only cells, so the
    // two can disagree.
    EXPECT_FALSE(row.empty());
    EXPECT_EQ(row.size(), 0u);
    row.clear(5);
    EXPECT_TRUE(row.empty());
    // clear must also drop the marks of uncomputed formulas, or they would show up in the next
    // row.
    EXPECT_FALSE(row.cell(1).uncomputed);
    EXPECT_THROW(row.addUncomputed(16385), WorkbookError);
}

TEST(WorksheetReader, HandsOutRowsInTheFilesOrderUntilToldToStop) {
    const std::vector<QStringList> all = RowsOf(Generated("xlsxwriter.xlsx"), 2);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[1].mid(0, 2), (QStringList{"A2=1000010", "B2=VALDOR"}));
    // The index is the position among the rows handed out, not the row number: the sixth row is
    // row 100.
    EXPECT_EQ(all[5], QStringList{"Z100=42"});

    int handed = 0;
    WorksheetReader(Generated("xlsxwriter.xlsx"), 2).read([&](const SheetRow&) {
        // Returns true for the first row and false for the second, so a count of exactly 2 shows
        // that reading stopped at once.
        return ++handed < 2;
    });
    EXPECT_EQ(handed, 2);

    // The pieces of a row are joined and its cells sorted; a row that comes
    // back after a later one is handed out where the file has it.
    EXPECT_EQ(RowsOf(Generated("backwards.xlsx"), 1),
              (std::vector<QStringList>{{"A1=Código"},
                                        {"A2=1000010", "B2=VALDOR", "D2=99.9"},
                                        {"A3=1000020", "B3=VALDOR"},
                                        {"C2=1"}}));
}

TEST(WorksheetReader, WhatTheCallerThrowsPassesUnchangedAndOnlyTheReadersErrorsNameTheFile) {
    const WorksheetReader sheet(Generated("openpyxl.xlsx"), 2);
    try {
        // Throws the same type the reader uses for its own errors, so a file name put in front of
        // the message would show. The return type is spelled out because a body that only throws
        // would give void.
        sheet.read([](const SheetRow&) -> bool { throw WorkbookError("da importação"); });
        ADD_FAILURE() << "read to the end";
    } catch (const WorkbookError& e) {
        EXPECT_STREQ(e.what(), "da importação");
    }
    EXPECT_THROW(sheet.read([](const SheetRow&) -> bool { throw std::invalid_argument("x"); }),
                 std::invalid_argument);
    try {
        WorksheetReader(Generated("badnumber.xlsx"), 1).read([](const SheetRow&) { return true; });
        ADD_FAILURE() << "read to the end";
    } catch (const WorkbookError& e) {
        EXPECT_STREQ(e.what(), "Planilha badnumber.xlsx: A célula A1 tem um número inválido.");
    }
    // Opening finds the sheet, or says which there are.
    try {
        // Nothing is read here: the constructor itself has to throw.
        WorksheetReader(Generated("openpyxl.xlsx"), 4);
        ADD_FAILURE() << "opened";
    } catch (const WorkbookError& e) {
        EXPECT_STREQ(e.what(),
                     "Planilha openpyxl.xlsx: A pasta de trabalho não tem a aba 4 (tem 3).");
    }
}
