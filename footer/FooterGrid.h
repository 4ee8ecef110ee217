#pragma once

#include "SheetCatalogue.h"

#include <QDate>
#include <QString>

#include <array>
#include <span>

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

// The footer grid's cells. Row 0 to 2 are Período I to III (sales up to 30,
// 90 and 366 days), row 3 the transfers; columns Normal, 50 000, 60 000,
// 70 000, 80 000, À VISTA, Total.
struct GridCells {
    static constexpr int kPeriods = 3;
    static constexpr int kTransfers = 3;
    static constexpr int kAVista = 5;
    static constexpr int kTotal = 6;
    static constexpr std::array<std::array<SheetControl, 7>, 4> quantity = {{
        {SheetControl::Label32, SheetControl::Label33, SheetControl::Label34, SheetControl::Label35,
         SheetControl::Label36, SheetControl::Label37, SheetControl::Label53},
        {SheetControl::Label73, SheetControl::Label74, SheetControl::Label75, SheetControl::Label77,
         SheetControl::Label78, SheetControl::Label80, SheetControl::Label83},
        {SheetControl::Label28, SheetControl::Label38, SheetControl::Label39, SheetControl::Label40,
         SheetControl::Label41, SheetControl::Label42, SheetControl::Label43},
        {SheetControl::Label4, SheetControl::Label5, SheetControl::Label10, SheetControl::Label16,
         SheetControl::Label18, SheetControl::Label20, SheetControl::Label24},
    }};
    // Valor I, Valor II and % of the three periods.
    static constexpr std::array sales = {SheetControl::Label45, SheetControl::Label46,
                                         SheetControl::Label47};
    static constexpr std::array profit = {SheetControl::Label49, SheetControl::Label50,
                                          SheetControl::Label51};
    static constexpr std::array margin = {SheetControl::Label55, SheetControl::Label54,
                                          SheetControl::Label52};
    static constexpr std::array periodDays = {30, 90, 366};
};

inline constexpr const char* kQuantityMask = "#,###,##0";
inline constexpr const char* kValueMask = "#,###,##0.00";
inline constexpr const char* kMarginMask = "#,###,##0.0";
// The places after the comma of the two masks the sums are shown in.
inline constexpr int kQuantityDecimals = 0;
inline constexpr int kValueDecimals = 2;

// A period's % cell: profit / sales * 100, "0,0" when either is zero.
QString MarginText(long double profit, long double sales);

// Each row's margin cell from its profit and sales cells, as they show them.
void WriteMargins(std::span<Control* const> profit, std::span<Control* const> sales,
                  std::span<Control* const> margin);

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
