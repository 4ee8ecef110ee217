#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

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
    static const std::vector<const char*>& copied();
};

inline constexpr const char* kQuantityMask = "#,###,##0";
inline constexpr const char* kValueMask = "#,###,##0.00";
inline constexpr const char* kMarginMask = "#,###,##0.0";
// The places after the comma of the two masks the sums are shown in.
inline constexpr int kQuantityDecimals = 0;
inline constexpr int kValueDecimals = 2;

// A period's % cell: profit / sales * 100, "0,0" when either is zero.
QString MarginText(long double profit, long double sales);

// The footer grid's sums, added sale by sale. A running sum is held to the
// precision its cell shows: after every addition it is rounded to the cell's
// places, giving the number its text would read back as, so the figures are
// those of adding each sale to what the cells show. A cell is formatted
// once, when the grid is shown.
class FooterGrid {
public:
    explicit FooterGrid(Form& form) : form_(form) {}

    // `today` is the workstation's date: the value columns go by it, the
    // quantity columns by the server's age of the sale.
    void add(const SaleLine& sale, QDate today);
    // Writes every cell an addition reached since the last time, and the
    // Totals, in the cells' formats.
    void show();
    // Runs `work`, which adds sales, then shows the grid, also when `work`
    // fails: what was added before the failure stays on show.
    template <class Work>
    void showAfter(Work&& work) {
        try {
            work();
        } catch (...) {
            show();
            throw;
        }
        show();
    }
    // One sale added and shown at once.
    void addSale(const SaleLine& sale, QDate today) {
        add(sale, today);
        show();
    }

    // The % cell of each period from what its value cells show.
    void writeMargins();

private:
    // One cell and its sum. `reached` says an addition wrote to it: even an
    // addition of 0 rewrites a cell in its format ("0" becomes "0,00").
    struct Cell {
        Control* control = nullptr;
        long double sum = 0;
        bool reached = false;
    };
    void start();
    void addTo(Cell& cell, long double value, int decimals);
    static void write(Cell& cell, const char* mask);

    Form& form_;
    std::array<std::array<Cell, 7>, 4> quantity_{};
    std::array<Cell, 3> sales_{};
    std::array<Cell, 3> profit_{};
    // The cells are found at the first addition, once, and the sums start
    // from what they show then: nothing else writes the grid while its sales
    // are added.
    bool started_ = false;
    // A sale was added since the grid was last shown: every Total is written.
    bool added_ = false;
};

}  // namespace precifix
