#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace precifix {

class Control;
class Form;

// One row of the sales statement: the sales of one code on one day, by order
// type and payment type.
struct SaleLine {
    qint64 codigo = 0;
    QDate data;
    double quant = 0;
    double vendas = 0;
    double lucro = 0;
    int dias = 0;  // age worked out by the server
    QString tipo;  // "TRANSFERENCIA" for transfers
    int pag = 0;   // 1: paid at sight
};

// The footer grid's cell names. Row 0 to 2 are Período I to III (sales up to
// 30, 90 and 366 days), row 3 the transfers; columns Normal, 50 000, 60 000,
// 70 000, 80 000, À VISTA, Total.
struct GridCells {
    static constexpr int kPeriods = 3;
    static constexpr int kTransfers = 3;
    static constexpr int kAVista = 5;
    static constexpr int kTotal = 6;
    static const std::array<std::array<const char*, 7>, 4> quantity;
    static const std::array<const char*, 3> sales;   // Valor I
    static const std::array<const char*, 3> profit;  // Valor II
    static const std::array<const char*, 3> margin;  // %
    static const std::array<int, 3> periodDays;      // 30, 90, 366
    // Every cell a block of the general footer copies: the arrival cells,
    // the three period rows and the two value columns.
    static const QStringList& copied();
};

inline constexpr const char* kQuantityMask = "#,###,##0";
inline constexpr const char* kValueMask = "#,###,##0.00";
inline constexpr const char* kMarginMask = "#,###,##0.0";

// Adds to a cell: reads its text back, adds and writes the sum in the cell's
// format, so a running sum is held to the shown precision.
void AddToCell(Control& cell, long double value, const char* mask);

// The grid is both the display and the accumulator: each sale is added cell
// by cell to what the cells show.
class FooterGrid {
public:
    explicit FooterGrid(Form& form) : form_(form) {}

    // `today` is the workstation's date: the value columns go by it, the
    // quantity columns by the server's age of the sale.
    void addSale(const SaleLine& sale, QDate today);

    // % of each period: profit / sales * 100, "0,0" when either is zero.
    // `suffix` names the cells of a general-footer block ("" for the footer).
    void writeMargins(const QString& suffix = QString());

private:
    Control& cell(const char* name) const;
    Control& quantity(int row, int column);
    Control& value(std::array<Control*, 3>& cells, const std::array<const char*, 3>& names,
                   int row);
    // The Total cells of the rows marked; every row's the first time.
    void updateTotals(const std::array<bool, 4>& changed);

    Form& form_;
    // The cells, found once: a footer adds sale after sale to the same ones.
    std::array<std::array<Control*, 7>, 4> quantity_{};
    std::array<Control*, 3> sales_{};
    std::array<Control*, 3> profit_{};
    // Once every Total is written, only the rows a sale adds to can change:
    // nothing else writes the grid while its sales are added.
    bool totalsWritten_ = false;
};

}  // namespace precifix
