/*
 * Runs the batch window's real widgets over a long list and checks that window and view stay in
 * step both ways. SetUp fills the list, builds the view on the form and waits until it is active;
 * the tests then act on one side, through the form or through QTest events, and read the result on
 * the other.
 */
#include "Database.h"
#include "ScriptedUi.h"
#include "Settings.h"
#include "ULote.h"
#include "WindowViews.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace precifix;

namespace {

// The batch window's view over a list of 100 000 rows.
class BatchView : public testing::Test {
protected:
    void SetUp() override {
        settings.listFolder = dir.path();
        lote.model().replace([](BatchList& list) {
            for (int i = 0; i < kRows; ++i) {
                const int r = list.append();
                // Code and price both follow from the row number: row 99999 gets code 1099999 and
                // price 100009, the "100009,00" expected in the last row.
                list.setValue(r, "Codigo", 1000000 + i);
                list.setValue(r, "Preco2", 10.0 + i);
            }
        });
        view = CreateView(lote.form());
        view->show();
        view->activateWindow();
        // Focus and key events depend on an active window, so nothing further is tried without
        // one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        grid = view->findChild<QTableView*>("DBGrid1");
        ASSERT_TRUE(grid);
    }

    static constexpr int kRows = 100000;
    QTemporaryDir dir;
    ScriptedUi ui;
    db::Database db;
    Settings settings;
    QString lastWorkbook;
    // Built from the members above, which therefore have to be declared before it. The view comes
    // after it and so is destroyed first, while the form it shows still exists.
    TFrmLote lote{
        {ui, db, settings, dir.path(), [] { return QString("VALDOR"); }, {}, lastWorkbook}};
    std::unique_ptr<QWidget> view;
    QTableView* grid = nullptr;
};

}  // namespace

TEST_F(BatchView, TheGridShowsTheListWithItsColumnsAndFollowsTheCurrentRow) {
    EXPECT_EQ(grid->model()->rowCount(), kRows);
    EXPECT_EQ(grid->model()->columnCount(), 26);  // Perc hidden while eValor is 0
    EXPECT_EQ(grid->columnWidth(5), 45);          // Flag 1
    EXPECT_EQ(grid->model()->headerData(14, Qt::Horizontal).toString(), "Preco2");
    EXPECT_EQ(grid->model()->index(kRows - 1, 14).data().toString(), "100009,00");

    lote.form()["DBGrid1"].setCurrentRow(kRows - 1);
    EXPECT_EQ(grid->currentIndex().row(), kRows - 1);
    // Being current is not enough: the grid must also have scrolled, so that the last row lies
    // within the viewport.
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));

    // A click on a row makes it the window's current row.
    grid->scrollToTop();
    // Index 2 is the third row. Without the scroll to the top its rectangle would lie outside the
    // viewport and the click would miss it.
    const QModelIndex third = grid->model()->index(2, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
    EXPECT_EQ(lote.form()["DBGrid1"].currentRow(), 2);
    EXPECT_EQ(lote.form().focused()->name(), "DBGrid1");

    // The percentage shows the Perc column, at its width.
    lote.form().type(lote.form()["eValor"], "5");
    EXPECT_EQ(view->findChild<QSpinBox*>("eValor")->findChild<QLineEdit*>()->text(), "5");
    lote.form().click(lote.form()["Button1111"]);
    EXPECT_EQ(grid->model()->columnCount(), 27);
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "Perc");
    EXPECT_EQ(grid->columnWidth(3), 40);
    // The mouse click had left the current row at 2; applying the percentage brings it back to the
    // first.
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(BatchView, TheSpinBoxArrowsTypeIntoThePercentage) {
    auto* spin = view->findChild<QSpinBox*>("eValor");
    lote.form().setFocus("eValor");
    QTest::keyClicks(spin, "12");
    EXPECT_EQ(lote.form()["eValor"].text(), "12");
    // The arrow's step has to reach the form's text as typing does, 12 becoming 13; the letter
    // that follows must change nothing.
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(lote.form()["eValor"].text(), "13");
    QTest::keyClick(spin, Qt::Key_A);
    EXPECT_EQ(lote.form()["eValor"].text(), "13");
}

TEST_F(BatchView, TirarTabelaOpensItsMenuUnderTheButton) {
    auto* button = view->findChild<QWidget*>("btnPromo");
    auto* menu = view->findChild<QWidget*>("PopupMenu1");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    // A pop-up is a window of its own, placed in screen coordinates, so the button's lower left
    // corner is mapped to the screen before comparing.
    EXPECT_EQ(menu->geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
    // Qt closes a pop-up on a click elsewhere; the window follows.
    menu->close();
    EXPECT_FALSE(lote.form()["PopupMenu1"].visible());
}
