/*
 * Checks the Qt implementation of UiPort by working real widgets: message boxes, modal windows and
 * the busy state. A modal call returns only once its window is closed, so a test first registers
 * with OnNextModal what to do to the next window and then makes the call that opens it. The
 * callback copies what it sees into locals of the test, and the expectations on them mostly follow
 * after the call. AnswerBox wraps this pattern for message boxes, and LogWindow supplies a small
 * form whose closing and activation can be observed.
 */
#include "Form.h"
#include "Keys.h"
#include "ModalWindows.h"
#include "QtUi.h"
#include "UFlags.h"
#include "ULog.h"
#include "WindowViews.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace precifix;

namespace {

struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
};

// Must run before the call that opens the box. The callback keeps a reference to seen, which
// therefore has to outlive that call.
void AnswerBox(SeenBox& seen, QMessageBox::StandardButton answer) {
    OnNextModal([&seen, answer](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        // Read before the click below, which ends the box. A box without a default button leaves
        // defaultButton empty.
        seen = {box->windowTitle(), box->text(), box->icon(),
                box->defaultButton() ? box->defaultButton()->text() : QString()};
        box->button(answer)->click();
    });
}

// A small dialog with the log window's controls.
struct LogWindow {
    // The handlers capture this, so a LogWindow has to stay where it was built and is not to be
    // copied or moved.
    explicit LogWindow(UiPort& ui) : form("TFrmLog", ui) {
        Control& scroll = form.add("ScrollBox1", ControlKind::ScrollBox);
        // Each label shows its own name, which lets a test recognise it by its text.
        for (const char* n : {"Label1", "Label2", "Label3", "Label4"})
            form.add(n, ControlKind::Label, &scroll).setText(n);
        Control& ok =
            form.add("Button1", ControlKind::Button, &form.add("Panel1", ControlKind::Panel));
        ok.setText("Ok");
        ok.onClick = [this] { form.close(ModalResult::Ok); };
        // Escape is handled by the form although the button has the focus, so the key has to
        // travel from the button's widget to the form.
        form.onKeyDown = [this](int& key) {
            if (key == Key::Escape) form.close(ModalResult::Cancel);
        };
        form.onActivate = [this] { ++activations; };
        form.setFocus(ok);
    }
    Form form;
    int activations = 0;
};

}  // namespace

TEST(QtUi, BoxesShowTitleTextAndDefaultButton) {
    QtUi ui;
    SeenBox seen;
    AnswerBox(seen, QMessageBox::Ok);
    // The carriage return in the message has to reach the box as a line feed.
    ui.information("Linha 1\rLinha 2", UiPort::kInformationTitle);
    EXPECT_EQ(seen.title, "Informação");
    EXPECT_EQ(seen.text, "Linha 1\nLinha 2");
    EXPECT_EQ(seen.icon, QMessageBox::Information);

    AnswerBox(seen, QMessageBox::Ok);
    ui.error("Falhou", "Erro");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);

    // The third argument of question picks the default button, false for Não and true for Sim,
    // while the result tells which button was clicked.
    AnswerBox(seen, QMessageBox::No);
    EXPECT_FALSE(ui.question("Gravar?", "Confirmação", false));
    EXPECT_EQ(seen.defaultButton, "&Não");
    AnswerBox(seen, QMessageBox::Yes);
    EXPECT_TRUE(ui.question("Gravar?", "Confirmação", true));
    EXPECT_EQ(seen.defaultButton, "&Sim");
}

TEST(QtUi, SubWindowRunsModallyUntilClosedThenTheOwnerIsActivated) {
    QtUi ui;
    Form owner("owner", ui);
    int ownerActivations = 0;
    owner.onActivate = [&ownerActivations] { ++ownerActivations; };
    ui.setOwner(&owner, nullptr);

    struct Case {
        const char* how;
        std::function<void(QWidget*)> close;
        ModalResult result;
    };
    // Closing from the title bar runs no handler of the form, yet has to end with the same result
    // as Escape.
    const Case cases[] = {
        {"Ok",
         [](QWidget* w) {
             QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
         },
         ModalResult::Ok},
        {"Esc",
         [](QWidget* w) { QTest::keyClick(w->findChild<QPushButton*>("Button1"), Qt::Key_Escape); },
         ModalResult::Cancel},
        {"title bar", [](QWidget* w) { w->close(); }, ModalResult::Cancel},
    };
    for (const Case& c : cases) {
        // A new window for each case starts with activations at 0. The owner is shared by the
        // cases, so its count is compared with the value taken just before showing.
        LogWindow log(ui);
        QString shownTitle, firstText;
        OnNextModal([&](QWidget* w) {
            shownTitle = w->windowTitle();
            // Reading the text as a Qt property works without knowing which widget class shows the
            // label.
            firstText = w->findChild<QWidget*>("Label1")->property("text").toString();
            c.close(w);
        });
        log.form.setCaption("Atualizações do Sistema de Cálculo");
        const int before = ownerActivations;
        ui.showModal(log.form);
        EXPECT_EQ(shownTitle, "Atualizações do Sistema de Cálculo") << c.how;
        EXPECT_EQ(firstText, "Label1") << c.how;
        EXPECT_EQ(log.form.modalResult(), c.result) << c.how;
        EXPECT_EQ(log.activations, 1) << c.how;
        EXPECT_EQ(ownerActivations, before + 1) << c.how;
    }
}

TEST(QtUi, TheLogWindowShowsItsNotesNewestFirst) {
    QtUi ui;
    TFrmLog log(ui);
    QStringList texts;
    OnNextModal([&texts](QWidget* w) {
        EXPECT_EQ(w->size(), QSize(950, 529));
        for (const char* n : {"Label1", "Label2", "Label3", "Label4"})
            texts << w->findChild<QLabel*>(n)->text();
        QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    });
    ui.showModal(log.form());
    // Stops the test here if the callback never ran, since the lines below index into the list.
    ASSERT_EQ(texts.size(), 4);
    // Dates and notes alternate from the top: texts[0] and texts[2] are dates, texts[1] is the
    // note under the first.
    EXPECT_EQ(texts[0], "23 de abril de 2015");
    EXPECT_EQ(texts[2], "27 de Março de 2015");
    EXPECT_TRUE(texts[1].contains("CAT"));
    EXPECT_EQ(log.form().modalResult(), ModalResult::Ok);
}

TEST(QtUi, TheFlagsDialogOpensCentredOnTheMainWindowAndClosesWithOk) {
    QtUi ui;
    Form owner("owner", ui);
    QWidget main;
    // QRect::center rounds down here: x is (100 + 1069) / 2 = 584 and y is (80 + 643) / 2 = 361. A
    // dialog of 238 by 222 has that centre when it opens at 466, 251.
    main.setGeometry(100, 80, 970, 564);
    main.show();
    ui.setOwner(&owner, &main);
    TFormFlags flags(ui);
    flags.setValues({3, 101, 7, "B"});
    QRect shown;
    QStringList captions;
    OnNextModal([&](QWidget* w) {
        // The geometry is taken while the dialog is open, as placed by showModal.
        shown = w->geometry();
        captions << w->windowTitle();
        for (const char* n : {"eFlag1_label", "eFlagAbc_label", "btOk", "Button2"})
            captions << w->findChild<QWidget*>(n)->property("text").toString();
        captions << w->findChild<QLineEdit*>("eFlag2")->text()
                 << w->findChild<QComboBox*>("eFlagAbc")->currentText();
        QTest::mouseClick(w->findChild<QPushButton*>("btOk"), Qt::LeftButton);
    });
    ui.showModal(flags.form());
    EXPECT_EQ(shown.size(), QSize(238, 222));
    EXPECT_EQ(shown.center(), main.geometry().center());
    EXPECT_EQ(captions, QStringList({"Flags", "Flag 1", "Flag ABC", "Ok", "Cancelar", "101", "B"}));
    EXPECT_EQ(flags.form().modalResult(), ModalResult::Ok);
}

TEST(QtUi, WhileBusyTheWindowTakesNoClicksOrKeysButBoxesAnswer) {
    QtUi ui;
    TFrmLog log(ui);
    int clicks = 0;
    // Replaces the window's own handler, so a click is counted and does not close the form.
    log.form()["Button1"].onClick = [&clicks] { ++clicks; };
    const std::unique_ptr<QWidget> view = CreateView(log.form());
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    auto* ok = view->findChild<QPushButton*>("Button1");

    ui.setBusy(true);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::keyClick(ok, Qt::Key_Return);
    // Delivers whatever the click and the key may have left in the event queue before the count is
    // checked.
    ui.processEvents();
    EXPECT_EQ(clicks, 0);
    // A box shown meanwhile is its own window and answers.
    SeenBox seen;
    AnswerBox(seen, QMessageBox::Ok);
    ui.error("Código 1234567 não encontrado", "Erro");
    EXPECT_EQ(seen.text, "Código 1234567 não encontrado");
    ui.setBusy(false);

    // Input that had only been postponed would arrive now and raise the count.
    ui.processEvents();
    EXPECT_EQ(clicks, 0);  // nothing held back for later
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}
