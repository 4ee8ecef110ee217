#include "ExpenseRates.h"
#include "ProductAttributes.h"

#include <gtest/gtest.h>

using namespace precifix;

// The one table of expense rates, looked up as the sheet does (by the code's
// range and the label) and as a save does (by the table code and the kinds):
// the same figures but where the two lookups have always differed, 80000's
// ordinary products and 90000's tyres.
TEST(ExpenseRates, TheSheetAndASaveLookTheTableUpEachTheirWay) {
    const auto product = [](const char* name, const char* maker, int classeId = 0) {
        ProductAttributes p;
        p.deriveKinds(QString(name) + " " + maker, name, classeId);
        return p;
    };
    const ProductAttributes part = product("PARAFUSO", "MARCA");
    const ProductAttributes tyre = product("PNEU 26", "MARCA");
    const ProductAttributes tube = product("CAMARA 26", "MARCA");
    const ProductAttributes used = product("BIKE", "MARCA", 1016);
    const ProductAttributes oil = product("OLEO", "LUBRIFICANTE");

    struct Row {
        const char* table;
        qint64 code;
        double sheetPart, sheetTyre, sheetTube, sheetUsed, sheetOil;
        double savePart, saveTyre, saveTube, saveUsed, saveOil;
    } rows[] = {
        {"NORMAL", 2000000, 17, 15, 15, 10, 15, 17, 15, 15, 10, 15},
        {"50000", 5500000, 13, 10, 10, 13, 10, 13, 10, 10, 10, 10},
        {"60000", 6500000, 14, 12, 12, 14, 12, 14, 12, 12, 10, 12},
        {"70000", 7500000, 15, 13, 13, 15, 13, 15, 13, 13, 10, 13},
        {"80000", 8500000, 15, 13, 13, 15, 13, 16, 13, 13, 10, 13},
        {"90000", 9500000, 17, 15, 14, 17, 15, 17, 14, 14, 10, 14},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.table);
        const auto sheet = [&](const ProductAttributes& p, const char* label) {
            return static_cast<double>(SheetExpenseRate(r.code, p, label).value());
        };
        EXPECT_EQ(sheet(part, "PARAFUSO MARCA"), r.sheetPart);
        EXPECT_EQ(sheet(tyre, "PNEU 26 MARCA"), r.sheetTyre);
        EXPECT_EQ(sheet(tube, "CAMARA 26 MARCA"), r.sheetTube);
        EXPECT_EQ(sheet(used, "BIKE MARCA"), r.sheetUsed);
        EXPECT_EQ(sheet(oil, "OLEO LUBRIFICANTE"), r.sheetOil);
        EXPECT_EQ(TableExpenseRate(part, r.table), r.savePart);
        EXPECT_EQ(TableExpenseRate(tyre, r.table), r.saveTyre);
        EXPECT_EQ(TableExpenseRate(tube, r.table), r.saveTube);
        EXPECT_EQ(TableExpenseRate(used, r.table), r.saveUsed);
        EXPECT_EQ(TableExpenseRate(oil, r.table), r.saveOil);
    }
    // Outside the ranges the sheet keeps its expenses; a save's unknown
    // table costs 17.
    EXPECT_FALSE(SheetExpenseRate(999999, part, "PARAFUSO MARCA"));
    EXPECT_FALSE(SheetExpenseRate(9999999, part, "PARAFUSO MARCA"));
    EXPECT_EQ(TableExpenseRate(part, "NULO"), 17);
    EXPECT_EQ(TableExpenseRate(used, "NULO"), 10);
}
