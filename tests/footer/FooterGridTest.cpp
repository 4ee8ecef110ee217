/*
 * Checks how FooterGrid adds sale lines into the footer and how TableOfCode sorts codes into price
 * tables. A line's age picks the periods, its code picks the column, and its type decides between
 * the sales rows and the transfer row. The running sums live in the cells' text, so each addition
 * reads back what the last one wrote, and writeMargins comes after the additions because it
 * divides those cells.
 */
#include "CalculationSheet.h"
#include "FooterGrid.h"
#include "Form.h"
#include "PriceTable.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

using namespace precifix;

namespace {

class FooterGridTest : public ::testing::Test {
protected:
    FooterGridTest() { BuildCalculationSheet(form); }

    QString cell(const char* name) const { return form[name].text(); }
    // Value and profit follow from the quantity, at 10 and 2,5 a unit, so 2 units give 20,00 and
    // 5,00 and a margin of 25%. The date and the day count agree here; tests that need them to
    // differ build the SaleLine themselves.
    SaleLine sale(qint64 code, int days, double quant, QString tipo = "VENDA", int pag = 0) {
        return {code, today.addDays(-days), quant, quant * 10.0, quant * 2.5, days, tipo, pag};
    }

    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
    QDate today{2026, 12, 22};
    // Declared after form, which it is constructed from.
    FooterGrid grid{form};
};

TEST_F(FooterGridTest, SalesFallIntoTheOverlappingPeriodsByAge) {
    // The periods overlap and include their last day: up to 30, up to 90 and up to 366 days. Each
    // limit is tried together with the day after it.
    struct Case {
        int days;
        bool i, ii, iii;
    } cases[] = {{0, true, true, true},     {30, true, true, true},   {31, false, true, true},
                 {90, false, true, true},   {91, false, false, true}, {366, false, false, true},
                 {367, false, false, false}};
    for (const Case& c : cases) {
        // A fresh sheet for each age, since the sums would otherwise carry over from one case to
        // the next.
        Form f("TFormPrincipal", ui);
        BuildCalculationSheet(f);
        FooterGrid(f).addSale(sale(1000001, c.days, 2), today);
        EXPECT_EQ(f["Label32"].text(), c.i ? "2" : "0") << c.days;
        EXPECT_EQ(f["Label73"].text(), c.ii ? "2" : "0") << c.days;
        EXPECT_EQ(f["Label28"].text(), c.iii ? "2" : "0") << c.days;
        EXPECT_EQ(f["Label45"].text(), c.i ? "20,00" : "0") << c.days;
        EXPECT_EQ(f["Label50"].text(), c.ii ? "5,00" : "0") << c.days;
        EXPECT_EQ(f["Label47"].text(), c.iii ? "20,00" : "0") << c.days;
    }
}

TEST_F(FooterGridTest, CodesGoToTheirTableColumnAndTotalsLeaveOutAVista) {
    grid.addSale(sale(1000001, 5, 1), today);
    grid.addSale(sale(5000001, 5, 2, "VENDA", 1), today);
    grid.addSale(sale(6000001, 5, 3), today);
    grid.addSale(sale(7000001, 5, 4), today);
    grid.addSale(sale(8000001, 5, 5), today);
    grid.addSale(sale(9500000, 5, 7, "VENDA", 1), today);
    const char* row1[] = {"Label32", "Label33", "Label34", "Label35", "Label36"};
    const char* expected[] = {"1", "2", "3", "4", "5"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cell(row1[i]), expected[i]) << row1[i];
    // À VISTA: the 50000 sale and the 90000 one, which has no table column.
    EXPECT_EQ(cell("Label37"), "9");
    // The total is 1 + 2 + 3 + 4 + 5 = 15. The à vista 9 is 2 + 7, so the 50000 sale counts in
    // both while the 90000 one is missing from the total.
    EXPECT_EQ(cell("Label53"), "15");
    EXPECT_EQ(cell("Label83"), "15");
    // The value columns count every code.
    EXPECT_EQ(cell("Label45"), "220,00");
}

TEST_F(FooterGridTest, TransfersCountInTheirRowAtAnyAgeAndInTheValues) {
    grid.addSale(sale(5000001, 10, 3, "TRANSFERENCIA", 1), today);
    // At 200 days this line is too old for the first two periods but still counts in the transfer
    // row. Its value reaches only the third period, which is why Label45 is 30 + 10 = 40,00 while
    // the profit in Label51 is 7,5 + 5 + 2,5 = 15,00.
    grid.addSale(sale(1000001, 200, 2, "TRANSFERENCIA"), today);
    grid.addSale(sale(1000001, 10, 1, "transferencia"), today);  // not a transfer: exact text
    EXPECT_EQ(cell("Label5"), "3");
    EXPECT_EQ(cell("Label4"), "2");
    EXPECT_EQ(cell("Label24"), "5");
    EXPECT_EQ(cell("Label20"), "0");  // transfers never count as paid at sight
    EXPECT_EQ(cell("Label33"), "0");
    EXPECT_EQ(cell("Label32"), "1");
    EXPECT_EQ(cell("Label37"), "0");
    EXPECT_EQ(cell("Label45"), "40,00");
    EXPECT_EQ(cell("Label49"), "10,00");
    EXPECT_EQ(cell("Label51"), "15,00");
}

TEST_F(FooterGridTest, RunningSumsHoldTheShownPrecision) {
    // Each addition rounds to the cell's format: 0,4 + 0,4 is "0" then "0",
    // values keep cents; thousands dots are read back.
    grid.addSale({1000001, today, 0.4, 0.004, 0, 0, "VENDA", 0}, today);
    // Sums kept unrounded would reach 0,8 here and show 1; starting again from the shown 0 gives
    // 0.
    grid.addSale({1000001, today, 0.4, 0.004, 0, 0, "VENDA", 0}, today);
    EXPECT_EQ(cell("Label32"), "0");
    EXPECT_EQ(cell("Label45"), "0,00");
    grid.addSale({1000001, today, 999, 1234.5, 0, 0, "VENDA", 0}, today);
    grid.addSale({1000001, today, 2, 0.5, 0, 0, "VENDA", 0}, today);
    EXPECT_EQ(cell("Label32"), "1.001");
    EXPECT_EQ(cell("Label45"), "1.235,00");
}

TEST_F(FooterGridTest, ValuePeriodsGoByTheWorkstationDate) {
    // The server says 10 days old, the workstation's date makes it 40.
    grid.addSale({1000001, today.addDays(-40), 1, 100, 25, 10, "VENDA", 0}, today);
    EXPECT_EQ(cell("Label32"), "1");
    EXPECT_EQ(cell("Label45"), "0");
    EXPECT_EQ(cell("Label46"), "100,00");
}

TEST_F(FooterGridTest, MarginsAreZeroWithoutSalesOrProfit) {
    grid.addSale({1000001, today, 1, 200, 50, 0, "VENDA", 0}, today);
    grid.addSale({1000001, today.addDays(-60), 1, 100, -50, 60, "VENDA", 0}, today);
    grid.writeMargins();
    EXPECT_EQ(cell("Label55"), "25,0");
    EXPECT_EQ(cell("Label54"), "0,0");  // profit 0 in Período II
    EXPECT_EQ(cell("Label52"), "0,0");
    form["Label47"].setText("0");
    form["Label51"].setText("12,00");
    grid.writeMargins();
    EXPECT_EQ(cell("Label52"), "0,0");  // no division by zero sales
}

// Both ends of the lower ranges are tried. The last code does not fit in 32 bits, and there is no
// upper limit to the 90000 table.
TEST(PriceTable, RangesOfCodes) {
    struct Case {
        qint64 code;
        PriceTable table;
    } cases[] = {{1, PriceTable::Normal},           {4999999, PriceTable::Normal},
                 {5000000, PriceTable::T50000},     {5999999, PriceTable::T50000},
                 {6000000, PriceTable::T60000},     {7999999, PriceTable::T70000},
                 {8000000, PriceTable::T80000},     {9000000, PriceTable::T90000},
                 {123456789012, PriceTable::T90000}};
    for (const Case& c : cases) EXPECT_EQ(TableOfCode(c.code), c.table) << c.code;
}

}  // namespace
