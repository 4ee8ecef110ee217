/*
 * Checks that an open window keeps working after its database server has gone down and come back.
 * The fixture starts a server of its own, creates demo databases in that server's folder, points
 * dbconfig.ini at them and opens the window through the server. The tests then take the server
 * down, restart it and run a script, looking for unexpected boxes and comparing the fields with
 * those of a load made before the outage.
 */
#include "Database.h"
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

#include <functional>
#include <memory>
#include <string>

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
        IniFile ini = IniFile::Load(QDir(options.folder).filePath(StoreRegistry::kFileName));
        const QString section = QString::fromLatin1(StoreRegistry::kSection);
        // The demo data wrote plain paths into its own file. Each is turned into an address on
        // this server and saved in the window's folder, so the stores are reached over the
        // connection that the tests break.
        for (const QString& key : StoreRegistry::ReadOrder())
            ini.setValue(section, key, server.remote(ini.readString(section, key, QString())));
        ini.save(dir.filePath(StoreRegistry::kFileName));
        {
            // The server's user holds the demo user's rights.
            db::Database support;
            support.setCredentials("SYSDBA", server.password);
            support.switchTo(server.remote(QDir(options.folder).filePath("suporte.fdb")));
            // The rights are lists separated by semicolons, so the user is appended to what is
            // there. The window is opened as SYSDBA below and could not save otherwise.
            support.execute("update Propriedade set Valor = Valor || ';SYSDBA'");
        }
        code = "1000001";

        window = std::make_unique<TFormPrincipal>(ui, dir.path());
        window->Open("Cálculo", server.remote(paths.first()), "SYSDBA", server.password);
        window->form().activate();
        // Boxes from opening the window must not count in the tests.
        ui.clearBoxes();
    }
    void TearDown() override {
        // The window goes first, while the server that holds its connections is still up.
        window.reset();
        server.control("stop");
    }

    QString run(const QString& script) {
        QString output;
        QTextStream out(&output);
        // A new driver and buffer for each call, so the text returned belongs to this script
        // alone.
        SessionDriver driver(ui, out);
        QString text = script;
        QTextStream in(&text);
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

    // Members are destroyed in reverse order, so the folder declared first outlives the server and
    // the window that use it.
    QTemporaryDir dir;
    FirebirdTestServer server;
    ScriptedUi ui;
    std::unique_ptr<TFormPrincipal> window;
    QString code;
};

}  // namespace

TEST_F(ServerRestart, TheFirstLoadFooterOrSaveAfterARestartWorks) {
    const QString loaded = load();
    ASSERT_EQ(boxes(loaded), 0) << loaded.toStdString();
    // The check is the first thing to touch the database after the restart. The save case stands
    // last because it changes the product's price, while the load case compares with the text read
    // at the start.
    struct Case {
        const char* first;
        bool priced;  // a new 30-day price typed before the restart, for F5
        std::function<void()> check;
    } cases[] = {
        {"load", false, [&] { EXPECT_EQ(load(), loaded); }},
        {"footer", false,
         [&] {
             const QString shown = run("click Button7\nstate panCompras\n");
             EXPECT_EQ(boxes(shown), 0) << shown.toStdString();
             EXPECT_TRUE(shown.contains("visible=1")) << shown.toStdString();
         }},
        {"save", true,
         [&] {
             const QString saved = run("key F5\nprint Panel1\n");
             EXPECT_EQ(boxes(saved), 0) << saved.toStdString();
             const db::Result row = window->AIBOrvek().query(
                 "select Valdor2 from Produtos where Codigo = :C", {{"C", code}});
             EXPECT_DOUBLE_EQ(row.value("Valdor2").toDouble(), 123.45);
         }},
    };
    for (const Case& c : cases) {
        for (const bool crash : {true, false}) {
            SCOPED_TRACE(std::string(c.first) + (crash ? ", killed" : ", stopped"));
            run("focus eCodigo\n");  // closes the general footer's panel
            load();
            if (c.priced) run("focus VlCalculado2\ntype VlCalculado2 123,45\nkey Tab\n");
            // The cast gives both arms of the conditional the type void.
            crash ? server.kill() : void(server.control("stop"));
            ASSERT_TRUE(server.control("restart"));
            c.check();
        }
    }
}

TEST_F(ServerRestart, AServerThatWentDownDuringTheGeneralFooterIsFoundAgain) {
    const QString loaded = load();
    ASSERT_EQ(boxes(loaded), 0) << loaded.toStdString();
    server.kill();
    const QString footer = run("click Button7\n");
    // With the server still down the footer must report the failure, and only once.
    EXPECT_EQ(boxes(footer), 1) << footer.toStdString();
    ASSERT_TRUE(server.control("restart"));
    // The first load after the general footer still has its panel open.
    const QString after = load();
    EXPECT_EQ(boxes(after), 0) << after.toStdString();
    // The second load must match the one made before the outage field for field; the first is only
    // required to raise no box.
    EXPECT_EQ(load(), loaded);
    EXPECT_EQ(boxes(run("click Button7\n")), 0);
}
