/*
 * Tests the binding between the windows' controls and the Qt widgets that show them. One test
 * compares the controls of five windows with their designs; most others use the CalculationView
 * fixture, which has the bare controls without the window's handlers, and wire just the handlers
 * they need. Changes go both ways: a test sets a control and reads its widget, or sends mouse and
 * key events to a widget and reads the control. The paste test builds the whole calculation window
 * instead, because it depends on the window's own key rules.
 */
#include "CalculationSheet.h"
#include "CalculationView.h"
#include "Database.h"
#include "Form.h"
#include "FormBinding.h"
#include "Keys.h"
#include "ScriptedUi.h"
#include "StoreBlocks.h"
#include "UConfig.h"
#include "UFlags.h"
#include "ULog.h"
#include "ULote.h"
#include "UPrecifix.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace precifix;

using precifix::test::CalculationView;

TEST(WindowDesigns, EveryControlHasItsWidgetAndEveryWidgetItsControl) {
    ScriptedUi ui;
    const QTemporaryDir config;
    TFormPrincipal calculation(ui, config.path());
    TFrmLog log(ui);
    TFormFlags flags(ui);
    db::Database db;
    QString lastWorkbook;
    // The two empty callbacks are enough here, as the test only compares names and never clicks
    // anything.
    TFrmLote lote({ui, db, calculation.settings(), config.path(), {}, {}, lastWorkbook});
    TFormConfig columns(ui, config.filePath("config_columns.ini"), {});

    for (Form* form :
         {&calculation.form(), &log.form(), &flags.form(), &lote.form(), &columns.form()}) {
        const auto design = LoadDesign(form->name());
        const auto gaps = FormBinding::FindGaps(*form, *design);
        // The names are joined and compared with an empty text, so a failure lists the controls or
        // widgets that have no partner.
        EXPECT_EQ(gaps.controlsWithoutWidget.join(' ').toStdString(), "")
            << form->name().toStdString();
        EXPECT_EQ(gaps.widgetsWithoutControl.join(' ').toStdString(), "")
            << form->name().toStdString();
    }
    // An unknown name throws instead of giving a null design, which is why the loop above can use
    // the design without checking it.
    EXPECT_THROW(LoadDesign("TNoSuchWindow"), std::runtime_error);
}

TEST_F(CalculationView, RendersOffscreenAtTheDesignSize) {
    EXPECT_EQ(view->size(), QSize(970, 564));
    EXPECT_EQ(view->windowTitle(), "Formulário Padrão");
    const QPixmap picture = view->grab();
    EXPECT_FALSE(picture.isNull());
    // A grabbed picture is measured in device pixels, so it equals the design size only at a
    // device pixel ratio of 1.
    EXPECT_EQ(picture.size(), QSize(970, 564));
    // The footer's store buttons lie below the sheet, inside the group.
    const QRect footer = widget("panLojasRodape")->geometry();
    EXPECT_GT(footer.top(), widget("eLucro")->geometry().bottom());
    EXPECT_LE(footer.bottom(), widget("Grupo")->height());
}

TEST_F(CalculationView, ControllerChangesShowInTheWidgets) {
    auto* nf = widget<QLineEdit>("eNF");
    // The number arrives formatted, with a dot for thousands and a comma before two decimals:
    // 1234.5 shows as 1.234,50.
    form["eNF"].setNumber(1234.5L);
    EXPECT_EQ(nf->text(), "1.234,50");
    // Alignment also carries vertical flags, so the right-hand bit is tested rather than the whole
    // value.
    EXPECT_TRUE(nf->alignment() & Qt::AlignRight);
    EXPECT_EQ(widget<QLabel>("eNF_label")->text(), "&Nota Fiscal");

    auto* custo = widget<QLineEdit>("eCusto");
    EXPECT_TRUE(custo->isReadOnly());
    // Colours reach the widget through its style sheet. This field has its read-only state and its
    // colour from the start; the next one gets both at run time.
    EXPECT_TRUE(custo->styleSheet().contains("#ECECEC")) << custo->styleSheet().toStdString();
    form["eICMS_Saida"].setReadOnly(true);
    form["eICMS_Saida"].setColor(kGrey);
    EXPECT_TRUE(widget<QLineEdit>("eICMS_Saida")->isReadOnly());
    EXPECT_TRUE(widget("eICMS_Saida")->styleSheet().contains("#DDDDDD"));

    form["btCalcular"].setVisible(true);
    EXPECT_TRUE(widget("btCalcular")->isVisible());
    form["btCalcular"].setVisible(false);
    EXPECT_FALSE(widget("btCalcular")->isVisible());
    form["btGravar"].setEnabled(false);
    EXPECT_FALSE(widget("btGravar")->isEnabled());
    EXPECT_EQ(widget<QPushButton>("btGravar")->text(), "Gravar (F5)");

    // Picking by index fills in the text as well: item 0 of the 13 is VALDOR.
    form["eLojas"].setItemIndex(0);
    EXPECT_EQ(widget<QComboBox>("eLojas")->count(), 13);
    EXPECT_EQ(widget<QComboBox>("eLojas")->currentText(), "VALDOR");
    form["cb50000"].setChecked(true);
    EXPECT_TRUE(widget<QCheckBox>("cb50000")->isChecked());
    form["Label84"].setText("5001234");
    EXPECT_EQ(widget<QLabel>("Label84")->text(), "5001234");
    // Texts from the database are shown as they are, never as markup.
    form["lblProduto"].setText("<img src=x> PNEU <b>26X1.95</b>");
    // Qt would otherwise guess the format and take a name with tags in it for rich text.
    EXPECT_EQ(widget<QLabel>("lblProduto")->textFormat(), Qt::PlainText);
    form["eDolar"].setText(" Cotações ($) ");
    EXPECT_EQ(widget<QGroupBox>("eDolar")->title(), " Cotações ($) ");
    form["Label57"].setFontColor(kRed);
    EXPECT_TRUE(widget("Label57")->styleSheet().contains("color: #FF0000"));

    form["Grupo"].setLeft(40);
    EXPECT_EQ(widget("Grupo")->x(), 40);
    form["Panel1"].setText("Carregando produto...");
    form["Panel1"].setVisible(true);
    EXPECT_TRUE(widget("Panel1")->isVisible());
    EXPECT_EQ(widget<QLabel>("Panel1")->text(), "Carregando produto...");

    form.setFocus("VlCalculado2");
    // The selection is made on the control and must appear in the widget, which still holds the
    // "0,00" it started with.
    form["VlCalculado2"].selectAll();
    EXPECT_EQ(QApplication::focusWidget(), widget("VlCalculado2"));
    EXPECT_EQ(widget<QLineEdit>("VlCalculado2")->selectedText(), "0,00");
}

TEST_F(CalculationView, KeysInTheWidgetsReachTheController) {
    // The common key handler of the sheet: a dot becomes a comma, Enter moves on.
    for (const char* name : {"eNF", "ePedido"}) {
        Control& c = form[name];
        // The handler gets the character by reference, so it can replace it or, by setting a null
        // character, swallow it. Typing 12.5 passes four keys through here and the third turns
        // into a comma, which gives 12,5.
        c.onKeyPress = [this](QChar& k) {
            if (k == u'.') k = u',';
            if (k == KeyChar::Return) {
                k = QChar();
                form.focusNext();
            }
        };
    }
    form.setFocus("eNF");
    // Selected first, so that the typed digits replace the text already in the field instead of
    // adding to it.
    form["eNF"].selectAll();
    auto* nf = widget<QLineEdit>("eNF");
    ASSERT_EQ(QApplication::focusWidget(), nf);
    QTest::keyClicks(nf, "12.5");
    EXPECT_EQ(form["eNF"].text(), "12,5");
    EXPECT_EQ(nf->text(), "12,5");
    QTest::keyClick(nf, Qt::Key_Backspace);
    // While the field has the focus its text stays as typed; "12," is not yet completed to two
    // decimals.
    EXPECT_EQ(form["eNF"].text(), "12,");
    // Letters do not enter a number field; the widget shows what the controller holds.
    QTest::keyClicks(nf, "x");
    EXPECT_EQ(nf->text(), "12,");
    QTest::keyClick(nf, Qt::Key_Return);
    EXPECT_EQ(form.focused()->name(), "ePedido");
    EXPECT_EQ(QApplication::focusWidget(), widget("ePedido"));
    // Tab follows the controller's tab order, not Qt's.
    QTest::keyClick(widget("ePedido"), Qt::Key_Tab);
    EXPECT_EQ(form.focused()->name(), "eIPI_Entrada");
    EXPECT_EQ(QApplication::focusWidget(), widget("eIPI_Entrada"));
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so the test sends that with Shift
    // held.
    QTest::keyClick(widget("eIPI_Entrada"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form.focused()->name(), "ePedido");
    // Read-only fields take no typing.
    form.setFocus("eCusto");
    QTest::keyClicks(widget("eCusto"), "9");
    EXPECT_EQ(form["eCusto"].text(), "0,00");

    // The window's key preview sees function keys wherever the focus is.
    QStringList seen;
    // Set on the form, not on a control. The keys below go to eCusto, which is read-only and has
    // no handler of its own, and still arrive here.
    form.onKeyDown = [&seen](int& key) {
        if (key == Key::F5) seen << "F5";
        if (key == Key::Escape) seen << "Esc";
    };
    QTest::keyClick(widget("eCusto"), Qt::Key_F5);
    QTest::keyClick(widget("eCusto"), Qt::Key_Escape);
    EXPECT_EQ(seen, QStringList({"F5", "Esc"}));
}

TEST_F(CalculationView, ClicksFocusAndPicksReachTheController) {
    QStringList log;
    // All handlers write to one list, so the comparison at the end checks the order too: leaving
    // eNF has to come before entering ePedido.
    form["eNF"].onExit = [&log] { log << "exit eNF"; };
    form["ePedido"].onEnter = [&log] { log << "enter ePedido"; };
    form["cb50000"].onClick = [&log] { log << "cb50000"; };
    form["btGravar"].onClick = [&log] { log << "btGravar"; };
    form["Label84"].onClick = [&log] { log << "Label84"; };
    form["eLojas"].onClick = [&log] { log << "eLojas"; };

    form.setFocus("eNF");
    QTest::mouseClick(widget("ePedido"), Qt::LeftButton);
    EXPECT_EQ(form.focused()->name(), "ePedido");
    QTest::mouseClick(widget("cb50000"), Qt::LeftButton);
    EXPECT_TRUE(form["cb50000"].checked());
    EXPECT_TRUE(widget<QCheckBox>("cb50000")->isChecked());
    QTest::mouseClick(widget("btGravar"), Qt::LeftButton);
    QTest::mouseClick(widget("Label84"), Qt::LeftButton);
    // Qt sends this signal when the user picks an item, not when code changes the index, so the
    // test emits it by hand. Index 2 is the third store.
    emit widget<QComboBox>("eLojas")->activated(2);
    EXPECT_EQ(form["eLojas"].text(), "TIBAÇUNA");
    EXPECT_EQ(log, QStringList(
                       {"exit eNF", "enter ePedido", "cb50000", "btGravar", "Label84", "eLojas"}));

    // A check box the controller refuses to tick stays unticked on screen.
    form["cb60000"].setEnabled(false);
    // The control is disabled, so the click must leave the box as it was.
    QTest::mouseClick(widget("cb60000"), Qt::LeftButton);
    EXPECT_FALSE(widget<QCheckBox>("cb60000")->isChecked());

    // A read-only box or combo shows its state and takes no click.
    form["cb70000"].setChecked(true);
    for (const char* name : {"cb70000", "eAutomatico"}) {
        // Switched on and off again, to show that the widget becomes usable once the control is no
        // longer read-only.
        form[name].setReadOnly(true);
        EXPECT_FALSE(widget(name)->isEnabled()) << name;
        form[name].setReadOnly(false);
        EXPECT_TRUE(widget(name)->isEnabled()) << name;
    }
    form["cb70000"].setReadOnly(true);
    QTest::mouseClick(widget("cb70000"), Qt::LeftButton);
    EXPECT_TRUE(form["cb70000"].checked());
    EXPECT_TRUE(widget<QCheckBox>("cb70000")->isChecked());

    // Radio buttons: the controller unchecks the siblings.
    QTest::mouseClick(widget("cCorvelo"), Qt::LeftButton);
    QTest::mouseClick(widget("cArunda"), Qt::LeftButton);
    EXPECT_TRUE(form["cArunda"].checked());
    // Looked up as QAbstractButton, the base that has isChecked(), so the test does not depend on
    // the exact class of button.
    EXPECT_FALSE(widget<QAbstractButton>("cCorvelo")->isChecked());
}

TEST_F(CalculationView, FocusMovesQtMakesOnItsOwnRunNoHandlers) {
    int entered = 0;
    // Replaces onEnter on every control of the form, so an entry is counted wherever the focus
    // lands.
    for (const auto& c : form.controls()) c->onEnter = [&entered] { ++entered; };
    form["Button2"].onClick = [this] {
        // The panel has to be shown first, since Qt gives no focus to a widget inside a hidden
        // parent.
        form["Panel2"].setVisible(true);
        form.setFocus("Button8");
    };
    form["Button8"].onClick = [this] { form["Panel2"].setVisible(false); };
    form.setFocus("eNF");
    QTest::mouseClick(widget("Button2"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), widget("Button8"));
    // The moves that led to Button8 were real entries; only what follows the hiding of the panel
    // may count as zero.
    entered = 0;
    // Hiding the panel takes the focus from its button; Qt moves it on by
    // itself, which must not look like the user entering another field.
    QTest::keyClick(widget("Button8"), Qt::Key_Return);
    EXPECT_FALSE(widget("Panel2")->isVisible());
    EXPECT_EQ(entered, 0);
}

TEST_F(CalculationView, FailuresOfAnActionBecomeAnErrorBox) {
    // Qt does not support exceptions leaving an event handler, so the binding has to catch this
    // one and pass its text to the user interface.
    form["Button7"].onClick = [] { throw std::runtime_error("Falha no rodapé"); };
    QTest::mouseClick(widget("Button7"), Qt::LeftButton);
    // ASSERT, because the lines below index the first box and there must be one.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].kind, "error");
    EXPECT_EQ(ui.boxes()[0].text, "Falha no rodapé");
}

TEST_F(CalculationView, TheGeneralFooterScrollsToTheControlTheWindowFocuses) {
    form["panCompras"].setVisible(true);
    form["panCompras"].setLeft(1);
    // The panel is 678 high while the design is 564, which is what makes the scroll area at the
    // end of this test grow.
    EXPECT_EQ(widget("panCompras")->geometry(), QRect(1, 0, 951, 678));
    form["lblBloco3"].setText("CORVELO");
    EXPECT_EQ(widget<QLabel>("lblBloco3")->text(), "CORVELO");
    QScrollBar* bar = widget<QScrollArea>("ScrollBox1")->verticalScrollBar();
    form.setFocus("Edit2");
    EXPECT_EQ(bar->value(), bar->maximum());
    // With nothing to scroll, maximum and value would both be 0 and the checks around this one
    // would pass without proving anything.
    EXPECT_GT(bar->maximum(), 0);
    form.setFocus("Edit1");
    EXPECT_EQ(bar->value(), 0);
    // The window's scroll area reaches the whole panel, taller than the design.
    QWidget* area = widget("sheetArea");
    EXPECT_EQ(area->minimumSize(), QSize(970, 678));
    form["panCompras"].setVisible(false);
    // Hiding the panel takes the height back to the design's, so no empty space stays below the
    // sheet.
    EXPECT_EQ(area->minimumSize(), QSize(970, 564));
}

TEST(CalculationWindowView, PasteGoesThroughTheFieldsKeyRules) {
    ScriptedUi ui;
    const QTemporaryDir config;
    TFormPrincipal window(ui, config.path());
    Form& form = window.form();
    const auto view = CreateView(form);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));

    struct Case {
        const char* field;
        QString clipboard;
        const char* shown;
    };
    // In the second case the comma marks the decimals, so the dot is dropped; in the third the dot
    // stands alone and becomes the comma. ePromoComissao takes no comma at all, and 4,5 ends as
    // 45.
    const Case cases[] = {
        // A code copied from a spreadsheet cell: digits only, no Enter.
        {"eCodigo", "10.00-001\r\n", "1000001"},
        {"eNF", "1.234,56", "1234,56"},  // thousands dots are no decimal commas
        {"eNF", "12.5", "12,5"},         // a lone dot is one, as typed
        {"eNF", "1-2x3", "123"},
        {"ePromoComissao", "4,5", "45"},
    };
    for (const Case& c : cases) {
        // Entering the field selects its text: the paste replaces it.
        form.setFocus("eFilial");
        // The detour through eFilial makes this a fresh entry each time. Three cases in a row use
        // eNF, and focusing it again directly would not select the text left by the case before.
        form.setFocus(c.field);
        auto* edit = view->findChild<QLineEdit*>(c.field);
        ASSERT_EQ(QApplication::focusWidget(), edit) << c.field;
        QGuiApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form[c.field].text().toStdString(), c.shown) << c.field;
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.field;
        // The focus must not have moved: the line break at the end of the copied code may not act
        // as Enter.
        EXPECT_EQ(form.focused()->name(), c.field);
    }
    // Shift+Insert pastes too; what is not text is refused.
    form.setFocus("eFilial");
    form.setFocus("eCodigo");
    QGuiApplication::clipboard()->setText("42");
    QTest::keyClick(view->findChild<QLineEdit*>("eCodigo"), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form["eCodigo"].text(), "42");
    // Not deleted here, because the clipboard takes ownership of the data in setMimeData.
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(picture);
    QTest::keyClick(view->findChild<QLineEdit*>("eCodigo"), Qt::Key_V, Qt::ControlModifier);
    // The refused paste must also leave the earlier text in place, not clear it.
    EXPECT_EQ(form["eCodigo"].text(), "42");
}

TEST_F(CalculationView, ANumberFieldLeftShowsItsValueInItsFormat) {
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"VlCalculado1", "279,9", "279,90"},
        {"VlCalculado2", "3300", "3.300,00"},
        {"eIPI_Entrada", "16", "16,00"},
        {"ePromoComissao", "7", "7"},
    };
    for (const auto& c : cases) {
        form.setFocus(c.field);
        auto* edit = widget<QLineEdit>(c.field);
        QTest::keyClicks(edit, c.typed);
        // Tab leaves the field, and that is the moment the text is formatted: 3300 becomes
        // 3.300,00 and 279,9 gains its second decimal. ePromoComissao is shown without decimals,
        // so its 7 stays 7.
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.field;
        // Control and widget must agree, so the formatted text cannot exist on the screen alone.
        EXPECT_EQ(form[c.field].text().toStdString(), c.shown) << c.field;
    }
}
