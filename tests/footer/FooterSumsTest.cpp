#include "CalculationSheet.h"
#include "FooterGrid.h"
#include "Form.h"
#include "NumberText.h"
#include "PriceTable.h"
#include "ScriptedUi.h"
#include "SheetControls.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace precifix;

namespace {

// The grid as it added before its sums were numbers: each addition read the
// cell's text back, added and wrote the sum in the cell's format, and the
// Totals were worked out from the texts of their row.
class TextGrid {
public:
    explicit TextGrid(Form& form) : form_(form) {}

    void addSale(const SaleLine& sale, QDate today) {
        using C = GridCells;
        const bool transfer = sale.tipo == "TRANSFERENCIA";
        const PriceTable table = TableOfCode(sale.codigo);
        // Normal to 80000 are the columns 0 to 4; the 90000 table has none.
        const int column = table == PriceTable::T90000 ? -1 : static_cast<int>(table);
        if (column >= 0 && transfer)
            add(C::quantity[C::kTransfers][column], sale.quant, kQuantityMask);
        for (int row = 0; row < C::kPeriods; ++row) {
            if (transfer || sale.dias > C::periodDays[row]) continue;
            if (column >= 0) add(C::quantity[row][column], sale.quant, kQuantityMask);
            if (sale.pag == 1) add(C::quantity[row][C::kAVista], sale.quant, kQuantityMask);
        }
        for (int row = 0; row < 4; ++row) {
            const int summed = row == C::kTransfers ? C::kTotal : C::kAVista;
            long double sum = 0;
            for (int c = 0; c < summed; ++c)
                sum += ParseMoneyText(ControlOf(form_, C::quantity[row][c]).text());
            ControlOf(form_, C::quantity[row][C::kTotal]).setText(FormatMask(sum, kQuantityMask));
        }
        const qint64 age = sale.data.daysTo(today);
        for (int row = 0; row < C::kPeriods; ++row) {
            if (age > C::periodDays[row]) continue;
            add(C::sales[row], sale.vendas, kValueMask);
            add(C::profit[row], sale.lucro, kValueMask);
        }
    }

private:
    void add(SheetControl name, long double value, const char* mask) {
        Control& cell = ControlOf(form_, name);
        cell.setText(FormatMask(ParseMoneyText(cell.text()) + value, mask));
    }

    Form& form_;
};

std::vector<const char*> SummedCells() {
    std::vector<const char*> names;
    for (const auto& row : GridCells::quantity)
        for (SheetControl cell : row) names.push_back(NameOf(cell));
    for (int row = 0; row < GridCells::kPeriods; ++row) {
        names.push_back(NameOf(GridCells::sales[row]));
        names.push_back(NameOf(GridCells::profit[row]));
    }
    return names;
}

// Sales of every kind the statement gives: all code ranges, transfers and
// the lower-case word that is no transfer, payment at sight, ages at and
// around the period limits, and amounts that fall on halves of a cell's last
// place (exact binary ties such as 0,125 or 2,5, and decimal ones such as
// 1,005 that a double cannot hold), negative ones (returns) and large ones.
class SaleMaker {
public:
    explicit SaleMaker(unsigned seed) : random_(seed) {}

    SaleLine next(QDate today) {
        static const qint64 kCodes[] = {1000001, 4999999, 5000000, 5999999,     6000001,
                                        7000001, 8999999, 9000000, 123456789012};
        static const char* const kTipos[] = {"VENDA", "VENDA", "TRANSFERENCIA", "transferencia"};
        static const int kAges[] = {0, 1, 29, 30, 31, 89, 90, 91, 365, 366, 367};
        SaleLine s;
        s.codigo = kCodes[pick(std::size(kCodes))];
        s.dias = coin(2) ? kAges[pick(std::size(kAges))] : static_cast<int>(pick(400));
        // The server's age and the workstation's mostly agree, not always.
        s.data = today.addDays(coin(4) ? -static_cast<int>(pick(400)) : -s.dias);
        s.tipo = kTipos[pick(std::size(kTipos))];
        s.pag = static_cast<int>(pick(3));
        s.quant = amount(0);
        s.vendas = amount(2);
        s.lucro = amount(2);
        return s;
    }

private:
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    bool coin(size_t oneIn) { return pick(oneIn) == 0; }

    // An amount near a cell with `places` decimals.
    double amount(int places) {
        const double unit = places == 0 ? 1 : 0.01;
        const double whole = static_cast<double>(pick(coin(8) ? 5'000'000 : 500));
        double v = 0;
        switch (pick(7)) {
            case 0:  // on the cell's grid
                v = whole * unit;
                break;
            case 1:  // half a place: exact in binary for whole units, not for cents
                v = (whole + 0.5) * unit;
                break;
            case 2:  // eighths: 0,125 and 0,375 are exact ties of cents
                v = whole + static_cast<double>(pick(8)) / 8;
                break;
            case 3:  // a decimal tie written with one more place
                v = (whole * 10 + 5) / std::pow(10.0, places + 1);
                break;
            case 4:  // three places, as a price times a quantity gives
                v = whole + static_cast<double>(pick(1000)) / 1000;
                break;
            case 5:  // anything
                v = std::uniform_real_distribution<double>(0, 1e4)(random_);
                break;
            default:  // zero, which still rewrites a cell in its format
                v = 0;
                break;
        }
        return coin(4) ? -v : v;
    }

    std::mt19937_64 random_;
};

struct Grids : testing::Test {
    Grids() {
        BuildCalculationSheet(before);
        BuildCalculationSheet(after);
    }
    void start(const char* name, const QString& text) {
        before[name].setText(text);
        after[name].setText(text);
    }
    // Every summed cell of the two windows alike; false at the first that differs.
    ::testing::AssertionResult same() const {
        for (const char* name : SummedCells())
            if (before[name].text() != after[name].text())
                return ::testing::AssertionFailure()
                       << name << ": " << before[name].text().toStdString() << " by text, "
                       << after[name].text().toStdString() << " by number";
        return ::testing::AssertionSuccess();
    }

    ScriptedUi ui;
    Form before{"TFormPrincipal", ui};
    Form after{"TFormPrincipal", ui};
    QDate today{2026, 12, 22};
};

TEST(CellSums, RoundingANumberIsReadingItsTextBack) {
    // What the grid's sums rest on: a sum rounded to a cell's places is the
    // number its text in the cell's format reads back as.
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<long long> whole(-2'000'000'000'000LL, 2'000'000'000'000LL);
    std::uniform_int_distribution<int> eighths(0, 7), magnitude(0, 4);
    const long double cases[] = {0.5L,       -0.5L,    2.5L,         -2.5L,  0.125L,
                                 -0.125L,    0.005L,   1.005L,       2.675L, -2.675L,
                                 0.0049999L, 999.995L, 1234567.125L, 0.0L,   -0.0L};
    auto check = [](long double v) {
        for (int places : {0, 1, 2}) {
            const QString text = FormatNumber(v, places, true);
            ASSERT_EQ(RoundDecimal(v, places), ParseMoneyText(text))
                << static_cast<double>(v) << " at " << places << ": " << text.toStdString();
        }
    };
    for (long double v : cases) check(v);
    for (int i = 0; i < 200'000; ++i) {
        const long double scale = std::pow(10.0L, magnitude(random));
        const long double v = static_cast<long double>(whole(random)) / (scale * 1000) +
                              static_cast<long double>(eighths(random)) / 8;
        check(v);
        check(static_cast<double>(v));
    }
}

TEST_F(Grids, SumsShownSaleBySaleAreThoseTheTextsHeld) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SaleMaker maker(seed);
        TextGrid byText(before);
        FooterGrid byNumber(after);
        for (int i = 0; i < 5000; ++i) {
            const SaleLine sale = maker.next(today);
            byText.addSale(sale, today);
            byNumber.addSale(sale, today);
            ASSERT_TRUE(same()) << "seed " << seed << ", sale " << i;
        }
    }
}

TEST_F(Grids, SumsShownOnceAreThoseTheTextsHeldAfterTheLastSale) {
    // Several grids one after another on the same cells, as "TOTAL GERAL"
    // adds store after store, and cells that start from earlier figures.
    start("Label32", "1.234");
    start("Label45", "-12,35");
    start("Label51", "0,01");
    start("Label20", "7");
    SaleMaker maker(20261222);
    for (int store = 0; store < 13; ++store) {
        TextGrid byText(before);
        FooterGrid byNumber(after);
        for (int i = 0; i < 3000; ++i) {
            const SaleLine sale = maker.next(today);
            byText.addSale(sale, today);
            byNumber.add(sale, today);
        }
        byNumber.show();
        ASSERT_TRUE(same()) << "store " << store;
    }
}

TEST_F(Grids, AGridWithoutSalesWritesNothing) {
    start("Label53", "5");  // a Total that is not its row's sum stays as it is
    FooterGrid grid(after);
    grid.show();
    EXPECT_EQ(after["Label53"].text(), "5");
    EXPECT_EQ(after["Label45"].text(), "0");
}

}  // namespace
