/*
 * Takes the Firebird server away from under the main window and checks that the window finds it
 * again. The fixture starts a server of its own, builds demo databases, points every store at them
 * through that server and opens the window. Each test keeps the output of a good load as its
 * reference, takes the server down, restarts it and compares later loads with that reference.
 * Failures are counted as box lines in the script output.
 */
#include "DemoData.h"
#include "FirebirdTestServer.h"
#include "IniFile.h"
#include "ScriptedUi.h"
#include "SessionDriver.h"
#include "StoreRegistry.h"
#include "UPrecifix.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

using namespace precifix;
using precifix::test::FirebirdTestServer;

namespace {

// The window with every store on a loopback server of the test's own (the
// shared test server must not go down under the other tests): the demo
// databases in the server's folder, and a dbconfig.ini naming them through it.
class ServerRestart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        server = FirebirdTestServer::StartOwn(dir.filePath("server"));
        ASSERT_TRUE(server.running());
        demodata::DemoOptions options;
        options.folder = dir.filePath("server/databases");
        options.products = 8;
        const QStringList paths = demodata::CreateDemoDatabases(options);
        // The ini is read from the databases folder, and the changed copy is saved one level up,
        // in the folder the window gets as its configuration.
        IniFile ini = IniFile::Load(QDir(options.folder).filePath(StoreRegistry::kFileName));
        const QString section = QString::fromLatin1(StoreRegistry::kSection);
        for (const QString& key : StoreRegistry::ReadOrder())
            ini.setValue(section, key, server.remote(ini.readString(section, key, QString())));
        ini.save(dir.filePath(StoreRegistry::kFileName));
        code = "1000001";

        window = std::make_unique<TFormPrincipal>(ui, dir.path());
        window->Open("Cálculo", server.remote(paths.first()), "SYSDBA", server.password);
        window->form().activate();
        // Boxes shown while opening are dropped, so they do not count against a test.
        ui.clearBoxes();
    }
    void TearDown() override {
        // The window goes first, while the server its connections lead to is still up.
        window.reset();
        server.control("stop");
    }

    QString run(const QString& script) {
        QString output;
        QTextStream out(&output);
        SessionDriver driver(ui, out);
        // QTextStream needs a pointer to a string it may change, hence the copy.
        QString text = script;
        QTextStream in(&text);
        // A lost server must show as a box; the script itself still runs to its end with status 0.
        EXPECT_EQ(driver.run(window->form(), in), 0);
        out.flush();
        return output;
    }
    // A load at CORVELO as the clerk starts it, and what it shows.
    QString load() {
        return run("select eLojas CORVELO\ntype eCodigo " + code +
                   "\nkey Enter\nprint lblProduto vlValdor2 Label43 LblUltimaChegada\n");
    }
    static int boxes(const QString& out) { return static_cast<int>(out.count("box ")); }

    // Members are destroyed in reverse order: the window before the ui it was given, the server
    // before the folder it runs in.
    QTemporaryDir dir;
    FirebirdTestServer server;
    ScriptedUi ui;
    std::unique_ptr<TFormPrincipal> window;
    QString code;
};

}  // namespace

TEST_F(ServerRestart, BetweenTwoLoadsItCostsOneErrorBoxThatNamesTheDatabase) {
    const QString loaded = load();
    ASSERT_EQ(boxes(loaded), 0) << loaded.toStdString();
    for (const bool crash : {true, false}) {
        SCOPED_TRACE(crash ? "killed" : "stopped");
        // The cast gives both arms of the conditional the type void.
        crash ? server.kill() : void(server.control("stop"));
        ASSERT_TRUE(server.control("restart"));
        // The first load after the restart still meets the old, dead connection and pays for it
        // with the one box.
        const QString failed = load();
        EXPECT_EQ(boxes(failed), 1) << failed.toStdString();
        EXPECT_TRUE(failed.contains(server.remote(dir.filePath("server/databases/"))))
            << failed.toStdString();
        // This load also leaves a working connection, from which the second round of the loop
        // starts.
        EXPECT_EQ(load(), loaded);
    }
}

TEST_F(ServerRestart, AServerThatWentDownDuringTheGeneralFooterIsFoundAgain) {
    const QString loaded = load();
    ASSERT_EQ(boxes(loaded), 0) << loaded.toStdString();
    server.kill();
    const QString footer = run("click Button7\n");
    EXPECT_EQ(boxes(footer), 1) << footer.toStdString();
    ASSERT_TRUE(server.control("restart"));
    // The first load after the general footer still has its panel open.
    const QString after = load();
    EXPECT_EQ(boxes(after), 0) << after.toStdString();
    EXPECT_EQ(load(), loaded);
    EXPECT_EQ(boxes(run("click Button7\n")), 0);
}
