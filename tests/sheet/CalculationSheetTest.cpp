/*
 * Builds the calculation sheet on a scripted form and checks what it offers before any input: each
 * sampled field's zero text and read-only state, the grouping of large numbers, the store list and
 * a date picker.
 */
#include "CalculationSheet.h"
#include "Form.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

using namespace precifix;

TEST(CalculationSheet, FieldsCarryTheirFormatsAndStartAtZero) {
    ScriptedUi ui;
    Form form("TFormPrincipal", ui);
    BuildCalculationSheet(form);
    struct Case {
        const char* name;
        const char* zero;
        bool readOnly;
    } cases[] = {
        {"eNF", "0,00", false},       {"vIPI_Entrada", "0,0000", true},
        {"eValorFabrica", "0,000", true}, {"eQde701", "0", false},
        {"VlCalculado2", "0,00", false},  {"eLucro", "0,00", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form[c.name].text(), c.zero) << c.name;
        EXPECT_EQ(form[c.name].readOnly(), c.readOnly) << c.name;
    }
    // One decimal goes in and two come out: 1234567.5 must show dots between the thousands and a
    // padded 50 after the comma.
    form["eFilial"].setNumber(1234567.5L);
    EXPECT_EQ(form["eFilial"].text(), "1.234.567,50");
    EXPECT_EQ(form["eLojas"].items().size(), 13);
    EXPECT_EQ(form["eLojas"].items()[2], "TIBAÇUNA");
    EXPECT_EQ(form["eDtDolarPago"].kind(), ControlKind::DatePicker);
}
