/*
 * Loads the built library into the test process, calls it through its C exports and checks the
 * windows it opens. The library and the demo databases are set up once for the suite, while each
 * test gets its own host widget and finds controls by object name beneath it. The number passed to
 * CallProc comes back through SetLibOpen into a shared list, so tests that check the list clear it
 * first. Modal watchers start before CallProc, because a modal box holds up its caller until it is
 * closed. The configuration directory is process-wide state, so a test that changes it must
 * restore it.
 */
#include "ModalWindows.h"
#include "precifix_plugin.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Global because SetLibOpen is a plain C function with no fixture to reach. Values pile up across
// tests in call order.
std::vector<int32_t> notifications;

}  // namespace

// The host's export the plug-in calls from CallProc.
extern "C" void SetLibOpen(int32_t hostValue) { notifications.push_back(hostValue); }

namespace {

// libprecifix.so as a host loads it: by dlopen, its exports by name. It is
// never unloaded: its windows stay until the process ends.
struct Plugin {
    Plugin() {
        // RTLD_NOW makes an unresolved function fail here rather than in the middle of a test.
        // RTLD_LOCAL keeps the library's symbols out of the global lookup, so they are fetched
        // through the handle.
        handle = dlopen(PRECIFIX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        description = reinterpret_cast<decltype(description)>(dlsym(handle, "Description"));
        category = reinterpret_cast<decltype(category)>(dlsym(handle, "Category"));
        selectIcon = reinterpret_cast<decltype(selectIcon)>(dlsym(handle, "SelectIcon"));
        categoryIcon = reinterpret_cast<decltype(categoryIcon)>(dlsym(handle, "CategoryIcon"));
        callProc = reinterpret_cast<decltype(callProc)>(dlsym(handle, "CallProc"));
    }
    void* handle = nullptr;
    // The pointer types come from the declarations in the plug-in's header, so a changed signature
    // carries over to the calls. decltype does not evaluate its operand, so this needs no linking
    // against the function.
    decltype(&Description) description = nullptr;
    decltype(&Category) category = nullptr;
    decltype(&SelectIcon) selectIcon = nullptr;
    decltype(&CategoryIcon) categoryIcon = nullptr;
    decltype(&CallProc) callProc = nullptr;
};

// Takes ownership of a malloc'ed string: copies it, then frees it, so the pointer must not be used
// again. Null becomes "(null)", since a wstring cannot be built from a null pointer, and freeing
// null does nothing.
std::wstring Take(wchar_t* text) {
    std::wstring result = text ? text : L"(null)";
    std::free(text);
    return result;
}

// Copies of what a box showed, to be checked after the box is closed. The NoIcon default makes the
// icon check fail if no box came up.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class PluginExports : public testing::Test {
protected:
    static void SetUpTestSuite() {
        plugin = new Plugin;
        demo = new QTemporaryDir;
        // Waits for the generator to end, so the files are in place before the first SetUp looks
        // for dbconfig.ini.
        QProcess::execute(PRECIFIX_DEMODATA, {"--out", demo->path(), "--products", "20"});
        qputenv("PRECIFIX_CONFIG_DIR", demo->path().toUtf8());
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test calls through the
        // null pointers of a failed load.
        ASSERT_TRUE(plugin->handle) << dlerror();
        ASSERT_TRUE(QFile::exists(demo->filePath("dbconfig.ini")));
        // The centring checks use this width: a Grupo 1000 wide belongs at x = 1200 / 2 - 1000 / 2
        // = 100.
        host.resize(1200, 700);
        host.show();
    }

    void expectDescriptions() {
        EXPECT_EQ(Take(plugin->description()), L"Precifix");
        EXPECT_EQ(Take(plugin->category()), L"Cálculos");
        EXPECT_EQ(plugin->selectIcon(), 1);
        EXPECT_EQ(plugin->categoryIcon(), 1);
    }

    // Passes the host as the address of its QWidget, not as a native window id. The local byte
    // array keeps the path's bytes alive during the call.
    void callProc(const QString& database, const char* user) {
        const QByteArray db = database.toUtf8();
        plugin->callProc("Precifix - Cálculos", reinterpret_cast<uintptr_t>(&host), 4711, 0,
                         db.constData(), user, "demo", "");
    }

    // Searches all levels below the host. A missing widget is recorded as a failure and returned
    // as null, because the ASSERT macros cannot be used in a function that returns a value.
    template <class W = QWidget>
    W* widget(const char* name) {
        auto* w = host.findChild<W*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }

    static Plugin* plugin;
    static QTemporaryDir* demo;
    QWidget host;
};

Plugin* PluginExports::plugin = nullptr;
QTemporaryDir* PluginExports::demo = nullptr;

}  // namespace

TEST_F(PluginExports, OpensTheWindowInsideTheHostsWindowOnTheFirstStore) {
    expectDescriptions();
    notifications.clear();
    ModalWatcher boxes;
    // The demo data's viewer holds no right.
    callProc(demo->filePath("valdor.fdb"), "CONSULTA");
    // Joined into one string so that a failure prints the text of each box that came up.
    EXPECT_EQ(boxes.seen.join(" | ").toStdString(), "");
    EXPECT_EQ(notifications, std::vector<int32_t>({4711}));

    QWidget* view = widget("TFormPrincipal");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->size(), host.size());
    EXPECT_EQ(widget<QComboBox>("eLojas")->currentText(), "VALDOR");
    EXPECT_EQ(widget<QLabel>("FCaption")->text(), "Precifix - Cálculos");
    EXPECT_EQ(widget("Grupo")->x(), 1200 / 2 - widget("Grupo")->width() / 2);
    // Focus can only be checked once the window is active, and activation arrives through the
    // event loop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    EXPECT_EQ(QApplication::focusWidget(), widget("eCodigo"));
    // A user without the save right never sees the save buttons.
    for (const char* name : {"btGravar", "btRepetir", "Button5"})
        EXPECT_FALSE(widget(name)->isVisible()) << name;
    expectDescriptions();
}

TEST_F(PluginExports, AnUnreachableDatabaseShowsTheFailureAndSkipsTheLaterSteps) {
    SeenBox seen;
    // Must be armed before CallProc: the timer fires in the box's own event loop, and the click on
    // OK lets CallProc return.
    OnNextModal([&seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        seen = {box->windowTitle(), box->text(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    });
    notifications.clear();
    callProc(demo->filePath("missing/nowhere.fdb"), "DEMO");  // returns normally

    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.title, "Informação");
    EXPECT_FALSE(seen.text.isEmpty());
    EXPECT_EQ(notifications, std::vector<int32_t>({4711}));  // before the connection
    QWidget* view = widget("TFormPrincipal");
    ASSERT_TRUE(view);
    // The caption was set before the connection; nothing after it ran.
    EXPECT_EQ(widget<QLabel>("FCaption")->text(), "Precifix - Cálculos");
    // Index -1 means that no store is selected.
    EXPECT_EQ(widget<QComboBox>("eLojas")->currentIndex(), -1);
    EXPECT_NE(widget("Grupo")->x(), 1200 / 2 - widget("Grupo")->width() / 2);
    EXPECT_FALSE(view->isVisible());
    EXPECT_NE(QApplication::focusWidget(), widget("eCodigo"));
    expectDescriptions();
}

TEST_F(PluginExports, ACodeTypedIntoTheWindowAndEnterLoadTheProduct) {
    ModalWatcher boxes;  // loading may show the product's origin notes
    callProc(demo->filePath("valdor.fdb"), "DEMO");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    auto* codigo = widget<QLineEdit>("eCodigo");
    ASSERT_EQ(QApplication::focusWidget(), codigo);
    QTest::keyClicks(codigo, "1000001");
    // The key is handled before keyClick returns, boxes included, so the labels can be read
    // straight away.
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(widget<QLabel>("lblCodigo")->text().trimmed(), "1000001");
    EXPECT_FALSE(widget<QLabel>("lblProduto")->text().isEmpty());
    EXPECT_NE(widget<QLineEdit>("VlCalculado2")->text(), "0,01");
    // Every figure of the product reads whole: nothing elided.
    QStringList elided;
    // Reading "text" as a property covers labels, edits and buttons without casts. Widgets without
    // that property give an empty string and are passed over.
    for (QWidget* w : widget("Grupo")->findChildren<QWidget*>()) {
        const QString text = w->property("text").toString();
        if (w->isVisible() && text.endsWith(u'…')) elided << w->objectName() + "=" + text;
    }
    EXPECT_EQ(elided.join(' ').toStdString(), "");
    // After a box the focus comes back where the window put it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == widget("eData"); }))
        << boxes.seen.join(" | ").toStdString();
}

TEST_F(PluginExports, ANativeParentThePlatformCannotUseGivesAWindowOfItsOwn) {
    ModalWatcher boxes;
    // No widget has this address, and the offscreen platform takes no foreign windows.
    const uintptr_t nativeParent = 0x4711;
    const QByteArray db = demo->filePath("valdor.fdb").toUtf8();
    // Called directly because the fixture's callProc always passes the host widget.
    plugin->callProc("Precifix - Cálculos", nativeParent, 4711, 0, db.constData(), "CONSULTA",
                     "demo", "");
    EXPECT_EQ(boxes.seen.join(" | ").toStdString(), "");
    QWidget* view = nullptr;
    // This window is not a child of the host, so widget() would not find it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TFormPrincipal") view = w;
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->findChild<QLabel*>("FCaption")->text(), "Precifix - Cálculos");
}

TEST_F(PluginExports, TheBannerIsHiddenAfterAFailingLoad) {
    // The head store's database is missing: the load fails on its prices.
    QTemporaryDir config;
    QFile demoIni(demo->filePath("dbconfig.ini"));
    ASSERT_TRUE(demoIni.open(QIODevice::ReadOnly));
    QString ini = QString::fromUtf8(demoIni.readAll());
    // Replaces the value up to the line break and keeps the break and the other entries. Only the
    // configured store path is broken: CallProc still gets the existing valdor.fdb, so the window
    // opens and the failure comes with the load.
    ini.replace(QRegularExpression(R"(VALDOR=[^\r\n]*)"), "VALDOR=" + config.filePath("gone.fdb"));
    QFile brokenIni(config.filePath("dbconfig.ini"));
    ASSERT_TRUE(brokenIni.open(QIODevice::WriteOnly));
    brokenIni.write(ini.toUtf8());
    // Closing flushes the text to disk before the plug-in reads it.
    brokenIni.close();
    qputenv("PRECIFIX_CONFIG_DIR", config.path().toUtf8());

    ModalWatcher boxes;
    callProc(demo->filePath("valdor.fdb"), "DEMO");
    // Restored before the first assertion that could end the test early, so later tests get the
    // demo configuration again.
    qputenv("PRECIFIX_CONFIG_DIR", demo->path().toUtf8());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    auto* codigo = widget<QLineEdit>("eCodigo");
    ASSERT_EQ(QApplication::focusWidget(), codigo);
    QTest::keyClicks(codigo, "1000001");
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_TRUE(boxes.seen.join(" | ").contains("gone.fdb"))
        << boxes.seen.join(" | ").toStdString();
    EXPECT_FALSE(widget("Panel1")->isVisible());
}

TEST_F(PluginExports, AClosedWindowStaysHiddenUntilTheNextCallProcFreesIt) {
    ModalWatcher boxes;
    callProc(demo->filePath("valdor.fdb"), "CONSULTA");
    QWidget* view = widget("TFormPrincipal");
    ASSERT_TRUE(view);
    // QPointer turns null when the widget is destroyed, which tells a hidden window from a freed
    // one without touching a dangling pointer.
    const QPointer<QWidget> alive = view;
    ASSERT_TRUE(view->isVisible());
    view->close();
    // Hidden, not destroyed.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(view->isVisible());

    callProc(demo->filePath("valdor.fdb"), "CONSULTA");
    EXPECT_FALSE(alive);
    // Looks only at the host's direct children, so this counts whole windows: the new one must
    // have replaced the closed one.
    const auto views = host.findChildren<QWidget*>("TFormPrincipal", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(views.size(), 1);
    EXPECT_TRUE(views.front()->isVisible());
    EXPECT_EQ(boxes.seen.join(" | ").toStdString(), "");
}

TEST_F(PluginExports, AWindowStillOpenStaysBesideTheNextOne) {
    ModalWatcher boxes;
    callProc(demo->filePath("valdor.fdb"), "CONSULTA");
    // Fetched before the second call, after which two windows share this name and a search by name
    // could return either.
    QWidget* first = widget("TFormPrincipal");
    ASSERT_TRUE(first);
    const QPointer<QWidget> alive = first;
    callProc(demo->filePath("valdor.fdb"), "CONSULTA");
    ASSERT_TRUE(alive);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(host.findChildren<QWidget*>("TFormPrincipal", Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_EQ(boxes.seen.join(" | ").toStdString(), "");
}
