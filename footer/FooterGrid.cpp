/*
 * Adds sales into a grid of labels whose texts are themselves the running sums. addSale puts a
 * quantity into the period rows that the server's age allows, or into the transfer row, brings the
 * row totals up to date and then adds the money values by the age counted from the given day.
 * writeMargins divides those values, so it belongs after the last sale. The labels have to be
 * reset before a new run, because an addition starts from the text already there.
 */
#include "FooterGrid.h"

#include "FooterCells.h"
#include "Form.h"
#include "NumberText.h"
#include "PriceTable.h"

namespace precifix {

const std::array<std::array<const char*, 7>, 4> GridCells::quantity = {{
    {"Label32", "Label33", "Label34", "Label35", "Label36", "Label37", "Label53"},
    {"Label73", "Label74", "Label75", "Label77", "Label78", "Label80", "Label83"},
    {"Label28", "Label38", "Label39", "Label40", "Label41", "Label42", "Label43"},
    {"Label4", "Label5", "Label10", "Label16", "Label18", "Label20", "Label24"},
}};
const std::array<const char*, 3> GridCells::sales = {"Label45", "Label46", "Label47"};
const std::array<const char*, 3> GridCells::profit = {"Label49", "Label50", "Label51"};
const std::array<const char*, 3> GridCells::margin = {"Label55", "Label54", "Label52"};
const std::array<int, 3> GridCells::periodDays = {30, 90, 366};

// Built on the first call and shared afterwards. The loops stop at kPeriods, so the transfer row
// is left out, and the margins are not in the list either.
const QStringList& GridCells::copied() {
    static const QStringList names = [] {
        QStringList all;
        for (const char* name : kArrivalCells) all << name;
        for (int row = 0; row < kPeriods; ++row)
            for (const char* name : quantity[row]) all << name;
        for (int row = 0; row < kPeriods; ++row) all << sales[row] << profit[row];
        return all;
    }();
    return names;
}

void AddToCell(Control& cell, long double value, const char* mask) {
    cell.setText(FormatMask(ParseMoneyText(cell.text()) + value, mask));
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
    // Keeps a 90000 code out of the code columns; its money values are still added by addSale.
    return -1;
}

}  // namespace

Control& FooterGrid::cell(const char* name) const { return form_.control(name); }

Control& FooterGrid::quantity(int row, int column) {
    // A reference to the stored pointer, so that the control found here is remembered for the next
    // sale.
    Control*& c = quantity_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    if (!c) c = &cell(GridCells::quantity[static_cast<size_t>(row)][static_cast<size_t>(column)]);
    return *c;
}

Control& FooterGrid::value(std::array<Control*, 3>& cells, const std::array<const char*, 3>& names,
                           int row) {
    Control*& c = cells[static_cast<size_t>(row)];
    if (!c) c = &cell(names[static_cast<size_t>(row)]);
    return *c;
}

void FooterGrid::addSale(const SaleLine& sale, QDate today) {
    using C = GridCells;
    const bool transfer = sale.tipo == "TRANSFERENCIA";
    const int column = ColumnOf(sale.codigo);
    std::array<bool, 4> changed{};
    if (column >= 0 && transfer) {
        AddToCell(quantity(C::kTransfers, column), sale.quant, kQuantityMask);
        changed[C::kTransfers] = true;
    }
    for (int row = 0; row < C::kPeriods; ++row) {
        // The periods overlap: a sale 45 days old skips the 30-day row and is added to the 90-day
        // and 366-day rows.
        if (transfer || sale.dias > C::periodDays[row]) continue;
        if (column >= 0) {
            AddToCell(quantity(row, column), sale.quant, kQuantityMask);
            changed[static_cast<size_t>(row)] = true;
        }
        // Outside the column test, so a 90000 code paid at sight counts here as well. The row
        // needs no mark for this, since its Total does not include À VISTA.
        if (sale.pag == 1) AddToCell(quantity(row, C::kAVista), sale.quant, kQuantityMask);
    }
    updateTotals(changed);

    // Every row counts in the values, transfers and all code ranges included.
    const qint64 age = sale.data.daysTo(today);
    for (int row = 0; row < C::kPeriods; ++row) {
        // This age can differ from sale.dias when the two clocks disagree, so one sale may fall
        // into different periods for quantity and value.
        if (age > C::periodDays[row]) continue;
        AddToCell(value(sales_, C::sales, row), sale.vendas, kValueMask);
        AddToCell(value(profit_, C::profit, row), sale.lucro, kValueMask);
    }
}

void FooterGrid::updateTotals(const std::array<bool, 4>& changed) {
    using C = GridCells;
    for (int row = 0; row < C::kPeriods; ++row) {
        if (totalsWritten_ && !changed[static_cast<size_t>(row)]) continue;
        long double sum = 0;
        // Stops before À VISTA: a sale paid at sight that has a code column is already in the sum
        // and would count twice.
        for (int column = 0; column < C::kAVista; ++column)
            sum += ParseMoneyText(quantity(row, column).text());
        quantity(row, C::kTotal).setText(FormatMask(sum, kQuantityMask));
    }
    // The transfer total takes the À VISTA cell too; it is never filled.
    if (!totalsWritten_ || changed[C::kTransfers]) {
        long double sum = 0;
        for (int column = 0; column < C::kTotal; ++column)
            sum += ParseMoneyText(quantity(C::kTransfers, column).text());
        quantity(C::kTransfers, C::kTotal).setText(FormatMask(sum, kQuantityMask));
    }
    totalsWritten_ = true;
}

void FooterGrid::writeMargins(const QString& suffix) {
    using C = GridCells;
    for (int row = 0; row < C::kPeriods; ++row) {
        const long double profit = ParseMoneyText(form_[C::profit[row] + suffix].text());
        const long double sales = ParseMoneyText(form_[C::sales[row] + suffix].text());
        Control& margin = form_[C::margin[row] + suffix];
        // Profit 50 on sales of 200 gives 25 percent. The test on sales also keeps the division
        // defined.
        margin.setText(profit != 0 && sales != 0 ? FormatMask(profit / sales * 100, kMarginMask)
                                                 : QStringLiteral("0,0"));
    }
}

}  // namespace precifix
