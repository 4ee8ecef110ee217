#include "Database.h"
#include "ModalWindows.h"
#include "QtUi.h"
#include "UPrecifix.h"
#include "WindowViews.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace precifix;

namespace {

// What the status banner showed each time it was painted, and the cursor then.
class BannerPaints : public QObject {
public:
    struct Paint {
        QString text;
        bool busy;
    };
    explicit BannerPaints(QLabel* banner) : banner_(banner) { banner->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == banner_ && event->type() == QEvent::Paint) {
            const QCursor* cursor = QApplication::overrideCursor();
            paints.push_back({banner_->text(), cursor && cursor->shape() == Qt::WaitCursor});
        }
        return false;
    }
    bool painted(const QString& text, bool busy) const {
        for (const Paint& p : paints)
            if (p.text == text && p.busy == busy) return true;
        return false;
    }
    std::vector<Paint> paints;

private:
    QLabel* banner_;
};

// The calculation window with its Qt view and the Qt UiPort, as the plug-in
// opens it, on the demo databases, for the user who holds every right.
class SaveView : public testing::Test {
protected:
    static void SetUpTestSuite() {
        demo = new QTemporaryDir;
        QProcess::execute(PRECIFIX_DEMODATA, {"--out", demo->path(), "--products", "8"});
    }

    void SetUp() override {
        view = CreateView(window.form());
        ui.setOwner(&window.form(), view.get());
        window.Open("Precifix", demo->filePath("valdor.fdb"), "DEMO", "demo");
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        window.form().activate();
    }

    template <class W = QWidget>
    W* widget(const char* name) {
        auto* w = view->findChild<W*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }

    // Loads the first product with the keyboard and types a 30-day price.
    void typePrice(const char* price) {
        auto* codigo = widget<QLineEdit>("eCodigo");
        QTest::keyClicks(codigo, "1000001");
        QTest::keyClick(codigo, Qt::Key_Return);
        auto* price30 = widget<QLineEdit>("VlCalculado2");
        QTest::mouseClick(price30, Qt::LeftButton);
        QTest::keyClicks(price30, price);
    }

    double savedPrice() {
        db::Database valdor;
        valdor.setDatabaseName(demo->filePath("valdor.fdb"));
        valdor.connect();
        return valdor.query("select Valdor2 from Produtos where Codigo = 1000001")
            .value("Valdor2")
            .toDouble();
    }

    void expectSaveEnded() {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(widget("Panel1")->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), widget("eCodigo"));
    }

    static QTemporaryDir* demo;
    ModalWatcher boxes;  // loading shows the product's origin notes
    QtUi ui;
    TFormPrincipal window{ui, demo->path()};
    std::unique_ptr<QWidget> view;
};

QTemporaryDir* SaveView::demo = nullptr;

}  // namespace

// The clerk types the price and clicks the button: leaving the price for the
// button calculates it, and the banner repaints under the hourglass.
TEST_F(SaveView, TheSaveButtonSavesTheTypedPriceWithTheBannerShowingUnderTheHourglass) {
    typePrice("151,5");
    BannerPaints banner(widget<QLabel>("Panel1"));
    QTest::mouseClick(widget<QPushButton>("btGravar"), Qt::LeftButton);
    EXPECT_TRUE(banner.painted("Aguarde.... Gravando Produtos na loja VALDOR", true))
        << banner.paints.size();
    EXPECT_TRUE(banner.painted("Retirando as tabelas 90000 das Promoções", true));
    EXPECT_DOUBLE_EQ(savedPrice(), 151.5);
    expectSaveEnded();
}

TEST_F(SaveView, F5SavesOnceThePriceWasLeft) {
    typePrice("152,25");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_DOUBLE_EQ(savedPrice(), 152.25);
    expectSaveEnded();
}
