/*
 * Checks the form model without a window: controls are added by name, and the test then acts as
 * the user (click, type, pressKey, selectItem) or as the program (setText, setChecked, setNumber).
 * Handlers append to logs, so the tests fix the order of events as well as the final state. The
 * difference between the two sides matters throughout: a user's action passes through checks and
 * key handlers that a program's write does not. Lookup by name, number formatting and the passage
 * of exceptions out of nested handlers are covered too.
 */
#include "Form.h"
#include "Keys.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace precifix;

TEST(Form, MovingTheFocusRunsExitThenEnterAndSkipsWhatCannotTakeIt) {
    ScriptedUi ui;
    Form form("f", ui);
    QStringList log;
    for (const char* n : {"a", "b", "c", "d"}) {
        Control& c = form.add(n, ControlKind::Edit);
        c.onEnter = [&log, n] { log << QString("enter ") + n; };
        c.onExit = [&log, n] { log << QString("exit ") + n; };
    }
    // A control without a tab stop and a disabled one are both passed over, so the move from a
    // lands on d, and the move back lands on a. The skipped controls leave no entry in the log.
    form["b"].setTabStop(false);
    form["c"].setEnabled(false);
    form.setFocus("a");
    form.focusNext();
    EXPECT_EQ(form.focused()->name(), "d");
    form.focusNext(false);
    EXPECT_EQ(form.focused()->name(), "a");
    EXPECT_EQ(log, QStringList({"enter a", "exit a", "enter d", "exit d", "enter a"}));
    // Asking for a disabled control by name is refused with false and does not throw.
    EXPECT_FALSE(form.setFocus("c"));
}

TEST(Form, KeysPassThePreviewFirstAndTypeIntoNumberFields) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& money = form.add("m", ControlKind::NumberEdit);
    money.setFormat({NumberKind::Money, 2});
    // The handler gets the character by reference and may change it before the field sees it. The
    // point typed in "12.5x" becomes the decimal comma, and the x is then refused by the number
    // field, which leaves "12,5".
    money.onKeyPress = [](QChar& k) {
        if (k == u'.') k = u',';
    };
    QStringList seen;
    form.onKeyDown = [&seen](int& k) { seen << QString::number(k); };
    form.setFocus(money);
    form.type(money, "12.5x");
    EXPECT_EQ(money.text(), "12,5");
    EXPECT_EQ(money.number(), 12.5L);
    form.pressKey(Key::F5);
    // 116 is the code of F5. It is the sole entry, so the characters sent by type() did not reach
    // onKeyDown.
    EXPECT_EQ(seen, QStringList({"116"}));
    // Two decimals are shown, with a point between thousands and a comma before the decimals:
    // 1234.565 becomes 1.234,57.
    money.setNumber(1234.565L);
    EXPECT_EQ(money.text(), "1.234,57");
}

TEST(Form, CheckingARadioButtonUnchecksItsSiblingsAndRunsClick) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& a = form.add("a", ControlKind::RadioButton);
    Control& b = form.add("b", ControlKind::RadioButton);
    int clicks = 0;
    b.onClick = [&clicks] { ++clicks; };
    // Checking from the program is enough to clear the sibling and to run the click handler; no
    // user action is involved.
    a.setChecked(true);
    b.setChecked(true);
    EXPECT_FALSE(a.checked());
    EXPECT_EQ(clicks, 1);
}

TEST(Form, AMouseClickPressesBeforeItClicksSpaceClicksWithoutAPress) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& box = form.add("box", ControlKind::CheckBox);
    QStringList seen;
    // The press is seen before the state changes and the click after it, so a handler can compare
    // the two.
    box.onMouseDown = [&] { seen << (box.checked() ? "down on checked" : "down on unchecked"); };
    box.onClick = [&] { seen << (box.checked() ? "click checked" : "click unchecked"); };
    // The mouse gives a press on the unchecked box and a click on the checked one. Space then
    // unchecks it with a click alone, and setChecked(true) runs the click handler once more. The
    // last click finds the box disabled and adds nothing: four entries in all.
    form.click(box);
    form.setFocus(box);
    form.pressKey(Key::Space, u' ');
    box.setChecked(true);
    box.setEnabled(false);
    form.click(box);
    EXPECT_EQ(seen, QStringList({"down on unchecked", "click checked", "click unchecked",
                                 "click checked"}));
}

// A read-only box or combo shows its state: the user's click or pick changes
// nothing and runs no handler; the program still sets it.
TEST(Form, AReadOnlyBoxOrComboTakesNoClickOrPickOfTheUsers) {
    ScriptedUi ui;
    Form form("f", ui);
    QStringList seen;
    Control& box = form.add("box", ControlKind::CheckBox);
    Control& radio = form.add("radio", ControlKind::RadioButton);
    Control& combo = form.add("combo", ControlKind::ComboBox);
    combo.setItems({"SIM", "NAO"});
    // The first item is chosen before the handlers are attached, so this write cannot show up in
    // the log.
    combo.setItemIndex(0);
    for (Control* c : {&box, &radio, &combo}) {
        c->onMouseDown = [&seen, c] { seen << "down " + c->name(); };
        c->onClick = [&seen, c] { seen << "click " + c->name(); };
        // Read-only is set on all three, while they stay enabled: the refusal below comes from
        // this flag alone.
        c->setReadOnly(true);
    }
    form.click(box);
    form.setFocus(box);
    form.pressKey(Key::Space, u' ');
    form.click(radio);
    form.selectItem(combo, "NAO");
    EXPECT_EQ(seen, QStringList());
    EXPECT_FALSE(box.checked());
    EXPECT_FALSE(radio.checked());
    EXPECT_EQ(combo.text(), "SIM");

    // The program's write gets through although the box is read-only, and it runs onClick without
    // onMouseDown. Once the flag is cleared, the user's click brings the press and the click
    // again.
    box.setChecked(true);
    EXPECT_EQ(seen, QStringList({"click box"}));
    box.setReadOnly(false);
    form.click(box);
    EXPECT_EQ(seen, QStringList({"click box", "down box", "click box"}));
}

// A user action started inside a handler does not report its own failure. The exception from b's
// onEnter passes through setFocus and c's click handler, skips the rest of that handler, and is
// reported once by the outer click. The focus stays on b, because it had moved before onEnter ran.
TEST(Form, AFailureEndsTheOutermostUserActionAndReachesTheReport) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& a = form.add("a", ControlKind::Edit);
    Control& b = form.add("b", ControlKind::Edit);
    Control& c = form.add("c", ControlKind::Edit);
    QStringList reported;
    form.onException = [&reported](const std::exception& e) { reported << e.what(); };
    bool afterNested = false;
    b.onEnter = [&] { throw std::runtime_error("falhou"); };
    a.onExit = [&] {};
    c.onClick = [&] {
        form.setFocus(b);  // the nested failure must end this handler too
        afterNested = true;
    };
    form.setFocus(a);
    form.click(c);
    EXPECT_EQ(reported, QStringList({"falhou"}));
    EXPECT_FALSE(afterNested);
    EXPECT_EQ(form.focused(), &b);
}

// The exit handler redirects the focus while the form is already leaving a. The inner move to b
// must not run a's exit again, which would recurse without end, and the outer move to c must give
// way to it.
TEST(Form, AFocusMoveFromAnExitHandlerDoesNotLeaveTheControlAgain) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& a = form.add("a", ControlKind::Edit);
    Control& b = form.add("b", ControlKind::Edit);
    Control& c = form.add("c", ControlKind::Edit);
    int exits = 0;
    a.onExit = [&] {
        ++exits;
        form.setFocus(b);
    };
    form.setFocus(a);
    form.setFocus(c);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form.focused(), &b);
}

TEST(Form, AnEditTakingTheFocusSelectsItsTextSoTypingReplacesIt) {
    ScriptedUi ui;
    Form form("f", ui);
    form.add("a", ControlKind::Edit);
    Control& code = form.add("code", ControlKind::Edit);
    // With the old "0" selected, the first key replaces it and drops the selection, and the second
    // key is added after it: "12" and not "012".
    code.setText("0");
    form.setFocus("a");
    form.setFocus(code);
    form.pressKey('1', u'1');
    form.pressKey('2', u'2');
    EXPECT_EQ(code.text(), "12");
}

TEST(Form, ControlsAreFoundByTheirExactNameAndOnlyOnce) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& code = form.add("eCodigo", ControlKind::Edit);
    form.setFocus(code);
    // The form has already been used here, so this checks that a later control is found as well
    // and that the reference to the first one still holds.
    Control& later = form.add("eData", ControlKind::Edit);  // added after use
    EXPECT_EQ(form.find("eCodigo"), &code);
    EXPECT_EQ(form.find("eData"), &later);
    EXPECT_EQ(&form["eData"], &later);
    for (const char* other : {"ecodigo", "ECODIGO", "eCodigo ", "eCod", ""})
        EXPECT_EQ(form.find(other), nullptr) << other;
    // find() answers an unknown name with null, while the index operator throws. Names differ by
    // case, and a second control of the same name is refused with the first left in place.
    EXPECT_THROW(form["eDATA"], std::out_of_range);
    EXPECT_THROW(form.add("eCodigo", ControlKind::Label), std::logic_error);
    EXPECT_EQ(form.find("eCodigo"), &code);
    EXPECT_EQ(form.controls().size(), 2u);
}

// A name is found again by the address it was given at; the same buffer
// holding another name later must find that other control.
TEST(Form, ABufferReusedForAnotherNameFindsTheOtherControl) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& a = form.add("Label1", ControlKind::Label);
    Control& b = form.add("Label12", ControlKind::Label);
    Control& c = form.add(QString::fromUtf8("lblPreço"), ControlKind::Label);
    // Sixteen bytes hold the longest name used here, "lblPreço", which takes nine in UTF-8 plus
    // the closing zero.
    char name[16] = "Label1";
    EXPECT_EQ(form.find(name), &a);
    // The repeated call asks for the same name at the same address, where a remembered answer may
    // be used; the copies that follow change the text but not the address.
    EXPECT_EQ(form.find(name), &a);
    std::strcpy(name, "Label12");
    EXPECT_EQ(form.find(name), &b);
    // "Label" is a prefix of both names held here before, so a comparison that stopped early would
    // find a control where there is none.
    std::strcpy(name, "Label");
    EXPECT_EQ(form.find(name), nullptr);
    std::strcpy(name, "lblPreço");
    EXPECT_EQ(form.find(name), &c);
    EXPECT_EQ(form.find(name), &c);
    std::strcpy(name, "Label1");
    EXPECT_EQ(&form[name], &a);
}

TEST(Form, AListOfNamesGivesItsControlsInOrderAndFailsOnAnUnknownName) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& a = form.add("a", ControlKind::Edit);
    Control& b = form.add("b", ControlKind::Edit);
    static constexpr const char* kBoth[] = {"b", "a"};
    static constexpr const char* kWithUnknown[] = {"a", "z"};
    // The second pass asks again with the same array, so a remembered list must equal the one
    // first looked up, order included.
    for (int twice = 0; twice < 2; ++twice) {
        const auto both = form.controls(kBoth);
        ASSERT_EQ(both.size(), 2u);
        EXPECT_EQ(both[0], &b);
        EXPECT_EQ(both[1], &a);
    }
    // Same address, shorter list: the length has to count too, or the two controls found before
    // would come back.
    EXPECT_EQ(form.controls(std::span(kBoth).first(1)).size(), 1u);
    EXPECT_THROW(form.controls(kWithUnknown), std::out_of_range);
    // The failure above must not be remembered, since adding z makes the same list valid.
    Control& z = form.add("z", ControlKind::Edit);  // a list that failed is found once it can be
    EXPECT_EQ(form.controls(kWithUnknown)[1], &z);
    // An array whose place is taken by other names gives the new names' controls.
    const char* reused[] = {"a", "b"};
    EXPECT_EQ(form.controls(reused)[0], &a);
    // The array keeps its address and its length, and just one of its pointers changes.
    reused[0] = "z";
    EXPECT_EQ(form.controls(reused)[0], &z);
}

// Each row gives the keys typed, the text while the field has the focus, and the text after
// leaving it. Refused keys are dropped and the rest go on, so "1-2-3" reads 123. Leaving pads the
// decimals and adds the thousands points, and an empty field or a lone minus sign becomes zero.
TEST(Form, ANumberFieldRefusesWhatItCannotReadAndShowsItsFormatWhenLeft) {
    struct Case {
        NumberFormat format;
        const char* typed;
        const char* whileTyping;
        const char* afterLeaving;
    };
    const NumberFormat money{NumberKind::Money, 2};
    const Case cases[] = {
        {money, "1-2-3", "123", "123,00"},  // a sign in the middle is refused
        {money, "--5", "-5", "-5,00"},      // so is a second sign
        {money, "1,2,3", "1,23", "1,23"},   // and a second comma
        {money, "279,9", "279,9", "279,90"},
        {money, "3300", "3300", "3.300,00"},
        {money, "-109985,65", "-109985,65", "-109.985,65"},
        {money, ",5", ",5", "0,50"},
        {money, "-", "-", "0,00"},
        {money, "", "", "0,00"},
        {money, "3,14159", "3,14159", "3,14159"},  // typed decimals are kept: same value
        {{NumberKind::Decimal, 4}, "16", "16", "16,0000"},
        {{NumberKind::Decimal, 2}, "1234,5", "1234,5", "1234,50"},
        {{NumberKind::Integer, 0}, "12-3", "123", "123"},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        Form form("f", ui);
        Control& field = form.add("n", ControlKind::NumberEdit);
        field.setFormat(c.format);
        // A starting value other than zero shows that type() replaces what was there: even the row
        // with nothing typed ends with an empty text.
        field.setNumber(7);
        Control& next = form.add("next", ControlKind::Edit);
        form.setFocus(field);
        form.type(field, c.typed);
        EXPECT_EQ(field.text(), c.whileTyping) << c.typed;
        // Kept to show that leaving the field changes its text and not its value. This is why
        // 3,14159 is not cut to the two decimals of the format.
        const long double typedValue = field.number();
        form.setFocus(next);
        EXPECT_EQ(field.text(), c.afterLeaving) << c.typed;
        EXPECT_EQ(field.number(), typedValue) << c.typed;
    }
}

// The mark follows keys that the field accepts. The refused x leaves it off, while 5 and 0 typed
// over the selected text set it, and they set it even though the first key repeats the old value.
// After clearEdited(), a write by the program does not bring it back.
TEST(Form, TypingMarksAFieldEditedAndTheProgramsWritesDoNot) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& field = form.add("n", ControlKind::NumberEdit);
    field.setFormat({NumberKind::Money, 2});
    field.setNumber(5);
    form.setFocus(field);
    EXPECT_FALSE(field.edited());
    form.pressKey('X', u'x');  // refused: nothing typed
    EXPECT_FALSE(field.edited());
    form.pressKey('5', u'5');  // the same text as before, typed over the selection
    form.pressKey('0', u'0');
    EXPECT_EQ(field.text(), "50");
    EXPECT_TRUE(field.edited());
    field.clearEdited();
    field.setNumber(12);
    EXPECT_FALSE(field.edited());
}
