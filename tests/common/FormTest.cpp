#include "Form.h"
#include "Keys.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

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
    form["b"].setTabStop(false);
    form["c"].setEnabled(false);
    form.setFocus("a");
    form.focusNext();
    EXPECT_EQ(form.focused()->name(), "d");
    form.focusNext(false);
    EXPECT_EQ(form.focused()->name(), "a");
    EXPECT_EQ(log, QStringList({"enter a", "exit a", "enter d", "exit d", "enter a"}));
    EXPECT_FALSE(form.setFocus("c"));
}

TEST(Form, KeysPassThePreviewFirstAndTypeIntoNumberFields) {
    ScriptedUi ui;
    Form form("f", ui);
    Control& money = form.add("m", ControlKind::NumberEdit);
    money.setFormat({NumberKind::Money, 2});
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
    EXPECT_EQ(seen, QStringList({"116"}));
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
    box.onMouseDown = [&] { seen << (box.checked() ? "down on checked" : "down on unchecked"); };
    box.onClick = [&] { seen << (box.checked() ? "click checked" : "click unchecked"); };
    form.click(box);
    form.setFocus(box);
    form.pressKey(Key::Space, u' ');
    box.setChecked(true);
    box.setEnabled(false);
    form.click(box);
    EXPECT_EQ(seen, QStringList({"down on unchecked", "click checked", "click unchecked",
                                 "click checked"}));
}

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
    Control& later = form.add("eData", ControlKind::Edit);  // added after use
    EXPECT_EQ(form.find("eCodigo"), &code);
    EXPECT_EQ(form.find("eData"), &later);
    EXPECT_EQ(&form["eData"], &later);
    for (const char* other : {"ecodigo", "ECODIGO", "eCodigo ", "eCod", ""})
        EXPECT_EQ(form.find(other), nullptr) << other;
    EXPECT_THROW(form["eDATA"], std::out_of_range);
    EXPECT_THROW(form.add("eCodigo", ControlKind::Label), std::logic_error);
    EXPECT_EQ(form.find("eCodigo"), &code);
    EXPECT_EQ(form.controls().size(), 2u);
}
