/*
 * Walks the batch import and execution end to end through real Qt widgets against a freshly
 * generated demo database. The main thread blocks in the click on Button5, while a repeating timer
 * plays the user: on each tick it looks at the active modal window and answers it. A stage
 * variable, shared between the timer slot and the test body, decides which button of the batch
 * window comes next. Once the click returns, the rows copied from the grid, the saved list and the
 * database are checked.
 */
#include "Database.h"
#include "QtUi.h"
#include "UPrecifix.h"
#include "WindowViews.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace precifix;

// The demo as the clerk runs a price list in it, with the Qt views: the demo
// workbook imported in the batch window, "Executar", Yes; the list is saved
// and shown again with every line's outcome.
TEST(BatchRunView, TheDemoWorkbookImportedAndExecutedSavesTheListAndShowsEveryOutcome) {
    QTemporaryDir demo;
    // Everything below reads the files this child process writes, so a non-zero exit code ends the
    // test here.
    ASSERT_EQ(QProcess::execute(PRECIFIX_DEMODATA, {"--out", demo.path(), "--products", "8"}), 0);
    QFile ini(demo.filePath("precifix.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The list folder lies inside the temporary directory; the saved list is looked for there at
    // the end and goes away with it.
    ini.write(("[Precifix]\r\nListFolder=" + demo.filePath("listas") + "\r\n").toUtf8());
    ini.close();

    QtUi ui;
    TFormPrincipal window(ui, demo.path());
    const std::unique_ptr<QWidget> view = CreateView(window.form());
    // The view is built from the window's form, which itself needs the ui, so the ui can learn its
    // owner only now.
    ui.setOwner(&window.form(), view.get());
    window.Open("Precifix", demo.filePath("valdor.fdb"), "DEMO", "demo");
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    window.form().activate();

    // The clerk at each window as it comes up. A click waits until the
    // timer's slot has returned: the window it opens runs a loop of its own,
    // in which the timer must fire again.
    const auto click = [](QAbstractButton* button) {
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    };
    // Moves forward only. Each stage is advanced before its click is queued, so a later tick that
    // still finds the batch window on top does not press the same button twice.
    enum Stage { Import, Execute, Results, Done } stage = Import;
    QStringList boxes;
    int shownRows = -1;
    QStringList gravado;
    QTimer clerk;
    clerk.setInterval(20);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Every box is noted before it is answered, both for the confirmation check below and
            // to explain a run that stops halfway.
            boxes << box->windowTitle() + ": " + box->text();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                click(yes);
            else
                box->close();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(demo.filePath("ListaPrecos.xlsx"));
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (modal->objectName() == "TFormConfig") {
            click(modal->findChild<QPushButton*>("btOk"));
        } else if (modal->objectName() == "TFrmLote") {
            auto* grid = modal->findChild<QTableView*>("DBGrid1");
            const int rows = grid->model()->rowCount();
            if (stage == Import) {
                stage = Execute;
                click(modal->findChild<QPushButton*>("Button1"));
            } else if (stage == Execute &&
                       modal->findChild<QPushButton*>("btCalcular")->isEnabled()) {
                // The import has ended: it enables "Executar" last.
                stage = Results;
                click(modal->findChild<QPushButton*>("btCalcular"));
            } else if (stage == Results) {
                // Reached on a tick that finds the batch window on top again after "Executar". The
                // rows are copied now, because the next click closes the window.
                stage = Done;
                shownRows = rows;
                const QAbstractItemModel* model = grid->model();
                // The column is found by its heading, so the check does not depend on its
                // position.
                for (int c = 0; c < model->columnCount(); ++c)
                    if (model->headerData(c, Qt::Horizontal).toString() == "Gravado")
                        for (int r = 0; r < rows; ++r)
                            gravado << model->index(r, c).data().toString();
                click(modal->findChild<QPushButton*>("btFechar"));
            }
        }
    });
    clerk.start();
    // Returns only when the batch window has closed again, since its modal loop runs inside this
    // click. The timer must therefore be running beforehand.
    QTest::mouseClick(view->findChild<QPushButton*>("Button5"), Qt::LeftButton);
    clerk.stop();

    ASSERT_EQ(stage, Done) << boxes.join('\n').toStdString();
    ASSERT_GT(shownRows, 0);
    EXPECT_TRUE(
        boxes.contains(QString("Confirmação: Deseja calcular todos os %1 itens?").arg(shownRows)))
        << boxes.join('\n').toStdString();
    // Also fails when no column is headed "Gravado", because the list then stays empty.
    ASSERT_EQ(gravado.size(), shownRows);
    // Each row must hold one of the two words: with 8 rows, 5 "SIM" and 2 "NÃO" give 7, which
    // exposes one row without an outcome.
    EXPECT_EQ(gravado.count("SIM") + gravado.count("NÃO"), shownRows);
    EXPECT_GT(gravado.count("SIM"), 0);
    EXPECT_TRUE(QFile::exists(demo.filePath("listas/CalcTemp.xml")));

    // A connection of its own reads the table, so the result is checked in the database rather
    // than in the window's state.
    db::Database valdor;
    valdor.setDatabaseName(demo.filePath("valdor.fdb"));
    valdor.connect();
    EXPECT_GT(valdor
                  .query("select count(*) as n from Calculo where Usuario = 'DEMO' and Data = "
                         "current_date")
                  .value("n")
                  .toInt(),
              0);
    EXPECT_FALSE(window.flags().batch);
    EXPECT_FALSE(window.flags().automaticRun);
}
