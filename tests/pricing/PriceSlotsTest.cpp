/*
 * Types a 30-day price into VlCalculado2, leaves the field and compares the six price slots the
 * engine derives with the expected texts. Store, code, promotion and product must be on the sheet
 * first, because leaving the field starts the derivation. PriceSlotsTest covers codes that ask
 * nothing and the counter bands. Table70000Test sets up a product whose price rule can be broken,
 * so that the answer to the question, scripted or unattended, decides which price the slots
 * follow.
 */
#include "EngineFixture.h"
#include "UnattendedDecisions.h"

using namespace precifix;

namespace {

// The order counts: expectSlots compares entry i with expected[i], so the six prices of a row
// follow it.
const char* const kSlots[] = {"VlCalculado1", "VlCalculado2", "VlCalculado3",
                              "VlCalculado4", "VlBalcao5",    "VlBalcao6"};

class PriceSlotsTest : public EngineTest {
protected:
    // Slots from an earlier product, so that a slot left alone shows.
    void preset() {
        for (const char* slot : kSlots) put(slot, "11,11");
        ui.clearBoxes();
    }
    // The slots are derived on leaving the field; preset can put 11,11 into the same field without
    // starting that.
    void price(const char* p) { typeAndLeave("VlCalculado2", p); }
    // The reference to an array of six makes a list with a seventh price fail to compile.
    void expectSlots(const char* const (&expected)[6]) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(text(kSlots[i]), expected[i]) << kSlots[i];
    }
};

struct SlotRow {
    const char* store;
    const char* code;
    const char* promo;  // ePromoNumerica
    const char* label;
    const char* price;
    const char* prices[6];
};

// In the first row VlBalcao5 repeats slot 4 (105,00) and VlBalcao6 adds 5 %: 110,25. PEDALUX takes
// VlBalcao5 from the price bands instead, where 100,00 stays 100,00, and adds 10 %: 110,00. At
// KX-SOLIMBA VlBalcao5 equals slot 3. With ePromoNumerica at 132 all six slots equal the typed
// price, so VlBalcao6 gets no markup either.
const SlotRow kSlotRows[] = {
    {"VALDOR",
     "2000000",
     "0",
     "SELIM",
     "100,00",
     {"95,50", "100,00", "102,50", "105,00", "105,00", "110,25"}},
    {"PEDALUX",
     "2000000",
     "0",
     "SELIM",
     "100,00",
     {"95,50", "100,00", "102,50", "105,00", "100,00", "110,00"}},
    {"KX-SOLIMBA",
     "2000000",
     "0",
     "SELIM",
     "100,00",
     {"95,50", "100,00", "102,50", "105,00", "102,50", "105,00"}},
    // Slot 4 divides the rounded slot 3 (98,48) once more.
    {"VALDOR",
     "5100000",
     "0",
     "SELIM",
     "97,00",
     {"94,09", "97,00", "98,48", "99,98", "99,98", "104,98"}},
    {"VALDOR",
     "5100000",
     "132",
     "SELIM",
     "97,00",
     {"97,00", "97,00", "97,00", "97,00", "97,00", "97,00"}},
    {"PEDALUX",
     "5100000",
     "132",
     "SELIM",
     "97,00",
     {"97,00", "97,00", "97,00", "97,00", "97,00", "97,00"}},
    {"KX-SOLIMBA",
     "6500000",
     "132",
     "SELIM",
     "97,00",
     {"97,00", "97,00", "97,00", "97,00", "97,00", "97,00"}},
    {"VALDOR",
     "6500000",
     "0",
     "SELIM",
     "100,00",
     {"99,00", "100,00", "101,00", "102,01", "102,01", "107,11"}},
    {"VALDOR",
     "8500000",
     "0",
     "SELIM",
     "100,00",
     {"97,00", "100,00", "97,00", "97,00", "97,00", "101,85"}},
    {"VALDOR",
     "9100000",
     "0",
     "PNEU VIPAL",
     "100,00",
     {"100,00", "100,00", "100,00", "100,00", "100,00", "105,00"}},
    // Below the normal range only the counter prices move.
    {"VALDOR",
     "999999",
     "0",
     "SELIM",
     "100,00",
     {"11,11", "100,00", "11,11", "11,11", "11,11", "11,67"}},
    {"VALDOR",
     "0",
     "0",
     "SELIM",
     "100,00",
     {"11,11", "100,00", "11,11", "11,11", "11,11", "11,67"}},
};

}  // namespace

TEST_F(PriceSlotsTest, SlotsByTableAndStore) {
    for (const SlotRow& r : kSlotRows) {
        SCOPED_TRACE(std::string(r.store) + " " + r.code + " promo " + r.promo + " " + r.price);
        setStore(r.store);
        put("eCodigo", r.code);
        put("ePromoNumerica", r.promo);
        setProduct(r.label);
        preset();
        price(r.price);
        expectSlots(r.prices);
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_EQ(form.focused()->name(), "eQuantMaxima");
    }
}

// From 1,00 to 89,99 the rows come in pairs, the first and the last price of a band: 17,99 x 1,20
// = 21,588 shows 21,59, while 18,00 is already multiplied by 1,13 and shows 20,34. A negative
// price gives 0,00.
TEST_F(PriceSlotsTest, CounterPriceBands) {
    // The band limits belong to the upper band.
    struct Band {
        const char* price;
        const char* balcao5;
    } bands[] = {
        {"0,50", "1,00"},   {"0,99", "1,98"},   {"1,00", "1,50"},   {"4,99", "7,49"},
        {"5,00", "6,50"},   {"9,99", "12,99"},  {"10,00", "12,00"}, {"17,99", "21,59"},
        {"18,00", "20,34"}, {"24,99", "28,24"}, {"25,00", "27,50"}, {"34,99", "38,49"},
        {"35,00", "36,75"}, {"54,99", "57,74"}, {"55,00", "56,65"}, {"69,99", "72,09"},
        {"70,00", "71,40"}, {"79,99", "81,59"}, {"80,00", "80,80"}, {"89,99", "90,89"},
        {"90,00", "90,00"}, {"-5,00", "0,00"},
    };
    for (const char* store : {"PEDALUX", "KXM-1", "KX-PIRAVA"}) {
        setStore(store);
        for (const Band& b : bands) {
            SCOPED_TRACE(std::string(store) + " " + b.price);
            price(b.price);
            EXPECT_EQ(text("VlBalcao5"), b.balcao5);
        }
    }
    // VlBalcao6 builds on the counter price, not on the typed one: 20,00 x 1,13 = 22,60, then
    // 22,60 x 1,10 = 24,86.
    setStore("PEDALUX");
    price("20,00");
    EXPECT_EQ(text("VlBalcao5"), "22,60");
    EXPECT_EQ(text("VlBalcao6"), "24,86");
}

class Table70000Test : public PriceSlotsTest {
protected:
    // With preco1NR at 100 the rule gives a cash price of 93,00 and a 30-day price of 93,93, so
    // 94,00 passes and 90,00 raises the question.
    Table70000Test() {
        put("eCodigo", "7000500");
        product.preco1NR = 100;
        preset();
    }
    void expectQuestions(size_t n) {
        // A failed ASSERT leaves only this helper, here before the boxes are read; the calling
        // test goes on.
        ASSERT_EQ(ui.boxes().size(), n);
        for (const ScriptedUi::Box& box : ui.boxes()) {
            EXPECT_EQ(box.kind, "question");
            EXPECT_EQ(box.title, QString::fromUtf8("Confirmação"));
            EXPECT_EQ(box.text, "Valor fora da regra, deseja continuar?");
        }
    }
    void expectCashSlotFocused() {
        ASSERT_TRUE(form.focused());
        EXPECT_EQ(form.focused()->name(), "VlCalculado1");
        EXPECT_TRUE(form["VlCalculado1"].selected());
    }
};

// The cash slot keeps its preset 11,11. Slots 3 and 4 each add 1 % to the rounded slot before:
// 94,00, 94,94, 95,89. VlBalcao6 is 95,89 x 1,05 = 100,68.
TEST_F(Table70000Test, PriceInsideTheRule) {
    price("94,00");
    expectQuestions(0);
    expectSlots({"11,11", "94,00", "94,94", "95,89", "95,89", "100,68"});
    expectCashSlotFocused();
}

TEST_F(Table70000Test, PriceOutsideTheRuleAnsweredNo) {
    // The answer has to be queued before the price is typed, since the question comes up while the
    // field is being left.
    ui.queueAnswer("no");
    price("90,00");
    expectQuestions(1);
    // The 30-day price comes from the normal product's cash price.
    expectSlots({"93,00", "93,93", "94,87", "95,82", "95,82", "100,61"});
    expectCashSlotFocused();
}

// Yes keeps the typed 90,00 and, unlike a price inside the rule, also fills the cash slot: 90,00 x
// 0,99 = 89,10.
TEST_F(Table70000Test, PriceOutsideTheRuleAnsweredYes) {
    ui.queueAnswer("yes");
    price("90,00");
    expectQuestions(1);
    expectSlots({"89,10", "90,00", "90,90", "91,81", "91,81", "96,40"});
    expectCashSlotFocused();
}

// Unattended decisions let the price stand, so the slots are those of the answer yes.
TEST_F(Table70000Test, AutomaticRunAsksNothingAndMovesNoFocus) {
    UnattendedDecisions run{&window};
    engine.answerThrough(run);
    price("90,00");
    expectQuestions(0);
    expectSlots({"89,10", "90,00", "90,90", "91,81", "91,81", "96,40"});
    // The focus goes where leaving the price sent it, not to the cash slot.
    EXPECT_EQ(form.focused()->name(), "eQuantMaxima");
    // Even at the rule's price the cash slot follows the typed one.
    price("94,00");
    // 94,00 x 0,99 = 93,06, where the attended run leaves this slot as it was.
    EXPECT_EQ(text("VlCalculado1"), "93,06");
}

TEST_F(Table70000Test, UnattendedWithoutAWindowShowsNoBox) {
    UnattendedDecisions run;
    engine.answerThrough(run);
    price("90,00");
    expectSlots({"89,10", "90,00", "90,90", "91,81", "91,81", "96,40"});
    price("94,00");
    EXPECT_EQ(text("VlCalculado1"), "93,06");
    // With no store selected the calculation must still end without a box.
    form["eLojas"].setItemIndex(-1);
    engine.RunCalculation();
    EXPECT_TRUE(ui.boxes().empty());
}

// No replaces the typed price by 93,93, and the cash slot takes it too instead of 93,00. Only
// VlBalcao6 differs: 93,93 x 1,05 = 98,63.
TEST_F(Table70000Test, VipalTakesTheThirtyDayPriceEverywhere) {
    setProduct("PNEU VIPAL");
    ui.queueAnswer("no");
    price("90,00");
    expectSlots({"93,93", "93,93", "93,93", "93,93", "93,93", "98,63"});
}

// The band must be chosen after the answer has replaced the price: the typed 90,00 would give
// 90,00 and 99,00, not 93,93 and 93,93 x 1,10 = 103,32.
TEST_F(Table70000Test, NoAnswerReadsTheNewPriceForCounterBands) {
    setStore("PEDALUX");
    ui.queueAnswer("no");
    price("90,00");
    // 93,93 is in the band from 90 on.
    EXPECT_EQ(text("VlBalcao5"), "93,93");
    EXPECT_EQ(text("VlBalcao6"), "103,32");
}
