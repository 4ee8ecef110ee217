/*
 * Adds sales into a grid of sums and writes them to the form's cells as text. add() finds the
 * cells on its first call, picks the rows by age and the columns by price table, and keeps rounded
 * sums in memory; show() writes the changed cells and works out the Totals. The margins are
 * computed from the cells' text, so show() has to run before writeMargins().
 */
#include "FooterGrid.h"

#include "Form.h"
#include "NumberText.h"
#include "PriceTable.h"
#include "SheetControls.h"

#include <span>

namespace precifix {

// A profit of 25 on sales of 200 gives 12.5 percent; a loss gives a negative margin. The test on
// sales also keeps the division from a zero divisor.
QString MarginText(long double profit, long double sales) {
    return profit != 0 && sales != 0 ? FormatMask(profit / sales * 100, kMarginMask)
                                     : QStringLiteral("0,0");
}

namespace {

// Grid column of a sold code; codes of the 90000 table have none.
int ColumnOf(qint64 code) {
    switch (TableOfCode(code)) {
        case PriceTable::Normal:
            return 0;
        case PriceTable::T50000:
            return 1;
        case PriceTable::T60000:
            return 2;
        case PriceTable::T70000:
            return 3;
        case PriceTable::T80000:
            return 4;
        case PriceTable::T90000:
            break;
    }
    return -1;
}

}  // namespace

void FooterGrid::start() {
    using C = GridCells;
    if (started_) return;
    started_ = true;
    for (size_t row = 0; row < quantity_.size(); ++row) {
        for (size_t column = 0; column < quantity_[row].size(); ++column) {
            // The Total cells are found here too, but show() works out their figures from the
            // other columns.
            Control& cell = ControlOf(form_, C::quantity[row][column]);
            quantity_[row][column] = {&cell, ParseMoneyText(cell.text())};
        }
    }
    const std::span<Control* const> sales = ControlsOf<C::sales>(form_);
    const std::span<Control* const> profit = ControlsOf<C::profit>(form_);
    for (size_t row = 0; row < sales_.size(); ++row) {
        sales_[row] = {sales[row], ParseMoneyText(sales[row]->text())};
        profit_[row] = {profit[row], ParseMoneyText(profit[row]->text())};
    }
}

// With 0 decimals, a cell at 1 given 0.4 twice stays at 1, since each 1.4 is rounded before the
// next addition; 1.8 rounded once would show 2.
void FooterGrid::addTo(Cell& cell, long double value, int decimals) {
    // The same rounding as writing the sum in the cell's format and reading
    // that text back.
    cell.sum = RoundDecimal(cell.sum + value, decimals);
    cell.reached = true;
}

void FooterGrid::add(const SaleLine& sale, QDate today) {
    using C = GridCells;
    start();
    added_ = true;
    const bool transfer = sale.tipo == "TRANSFERENCIA";
    const int column = ColumnOf(sale.codigo);
    if (column >= 0 && transfer)
        addTo(quantity_[C::kTransfers][static_cast<size_t>(column)], sale.quant, kQuantityDecimals);
    for (size_t row = 0; row < C::kPeriods; ++row) {
        // Periods overlap: a sale 45 days old skips the first row and counts in the second and
        // third.
        if (transfer || sale.dias > C::periodDays[row]) continue;
        if (column >= 0)
            addTo(quantity_[row][static_cast<size_t>(column)], sale.quant, kQuantityDecimals);
        // Outside the column test, so a 90000 code counts here although it has no column of its
        // own.
        if (sale.pag == 1) addTo(quantity_[row][C::kAVista], sale.quant, kQuantityDecimals);
    }

    // Every row counts in the values, transfers and all code ranges included.
    const qint64 age = sale.data.daysTo(today);
    for (size_t row = 0; row < C::kPeriods; ++row) {
        if (age > C::periodDays[row]) continue;
        addTo(sales_[row], sale.vendas, kValueDecimals);
        addTo(profit_[row], sale.lucro, kValueDecimals);
    }
}

void FooterGrid::write(Cell& cell, const char* mask) {
    if (!cell.reached) return;
    cell.control->setText(FormatMask(cell.sum, mask));
    // Only the mark is cleared; the sum stays, so later sales add on to it.
    cell.reached = false;
}

void FooterGrid::show() {
    using C = GridCells;
    // Before the first sale the cells have no controls yet, and writing the Totals would use null
    // pointers.
    if (!added_) return;
    added_ = false;
    for (size_t row = 0; row < quantity_.size(); ++row) {
        auto& cells = quantity_[row];
        for (size_t column = 0; column < C::kTotal; ++column) write(cells[column], kQuantityMask);
        // A period's Total leaves out À VISTA; the transfer total takes it
        // too, though it is never filled.
        const size_t summed = row == C::kTransfers ? C::kTotal : C::kAVista;
        long double sum = 0;
        for (size_t column = 0; column < summed; ++column) sum += cells[column].sum;
        cells[C::kTotal].control->setText(FormatMask(sum, kQuantityMask));
    }
    for (auto* column : {&sales_, &profit_})
        for (Cell& cell : *column) write(cell, kValueMask);
}

void WriteMargins(std::span<Control* const> profit, std::span<Control* const> sales,
                  std::span<Control* const> margin) {
    for (size_t row = 0; row < margin.size(); ++row)
        margin[row]->setText(
            MarginText(ParseMoneyText(profit[row]->text()), ParseMoneyText(sales[row]->text())));
}

void FooterGrid::writeMargins() {
    using C = GridCells;
    WriteMargins(ControlsOf<C::profit>(form_), ControlsOf<C::sales>(form_),
                 ControlsOf<C::margin>(form_));
}

}  // namespace precifix
