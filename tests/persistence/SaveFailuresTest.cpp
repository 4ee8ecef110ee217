#include "ErrorLog.h"
#include "Keys.h"
#include "SaveFixture.h"
#include "SessionDriver.h"

#include <chrono>
#include <future>
#include <map>
#include <stdexcept>
#include <thread>

using namespace precifix;
using precifix::test::FixtureProduct;

namespace {

// The family of the fixture's normal product 1000001.
const qint64 kFamily[] = {1000001, 5000001, 6000001, 7000001, 8000001, 9000001};

class SaveFailures : public test::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        FixtureProduct normal;
        normal.codigo = 1000001;
        family("VALDOR", normal, {"50", "60", "70", "80", "90"});
        normal.codigo = 1000000;  // its siblings hold the codes no table has any more
        family("VALDOR", normal, {"70", "90"});
        tableRows("VALDOR", {{1000007, "NULO"}});
    }

    // Loads a product, types a 30-day price and leaves it, ready for F5.
    void prepare(qint64 code, const QString& user) {
        open(user);
        load(code);
        run("focus VlCalculado2\ntype VlCalculado2 150\nkey Tab\n");
        ui.clearBoxes();
    }

    // Every row a family save may write, as text, in one order.
    QStringList storeRows() {
        QStringList rows;
        for (const char* table : {"Produtos", "Calculo", "log_calculo", "Tabela", "write_log"}) {
            for (const db::Row& r : store("VALDOR").query(QString("SELECT * FROM ") + table)) {
                QStringList values;
                for (int i = 0; i < r.size(); ++i) values << r[i].toString();
                rows << QString(table) + ": " + values.join('|');
            }
        }
        rows.sort();
        return rows;
    }

    // Until a statement `sql` of another connection to the store runs: a
    // write that waits for a row another transaction holds.
    void waitForAWriteOf(const QString& sql) {
        db::Database watcher;
        watcher.setCredentials("SYSDBA", "");
        watcher.switchTo(path("valdor.fdb"));
        for (int i = 0; i < 400; ++i) {
            if (watcher
                    .query("SELECT COUNT(*) AS N FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                           "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT "
                           "CONTAINING :Sql",
                           {{"Sql", sql}})
                    .value("N")
                    .toInt() > 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ADD_FAILURE() << "no statement " << sql.toStdString() << " ran";
    }

    QString lastBox() {
        if (ui.boxes().empty()) return QString();
        const ScriptedUi::Box& b = ui.boxes().back();
        return b.kind + " " + b.title + ": " + b.text;
    }
};

}  // namespace

TEST_F(SaveFailures, RefusalsShowTheirMessageAndWriteNothing) {
    struct Case {
        const char* user;
        qint64 code;
        const char* lucro;  // typed over the calculated profit; null keeps it
        const char* box;
        const char* focus;
    } cases[] = {
        {"BETO", 5000001, nullptr,
         "info Informação: Usuário não tem permissão para calcular essa tabela", "eCodigo"},
        {"ANA", 7000000, nullptr,
         "error Erro...... : Código de tabela inexistentes....\rTabelas promocionais 70000 e "
         "90000 não existem mais",
         "eCodigo"},
        {"ANA", 9000000, nullptr,
         "error Erro...... : Código de tabela inexistentes....\rTabelas promocionais 70000 e "
         "90000 não existem mais",
         "eCodigo"},
        {"BETO", 1000001, "0",
         "info Informação: Usuário não tem permissão para gravar cálculo com lucro negativo.",
         "VlCalculado2"},
        {"BETO", 1000001, "-3,5",
         "info Informação: Usuário não tem permissão para gravar cálculo com lucro negativo.",
         "VlCalculado2"},
    };
    for (const Case& c : cases) {
        prepare(c.code, c.user);
        if (c.lucro) (*this)["eLucro"].setText(c.lucro);
        run("key F5\n");
        EXPECT_EQ(run("print focus\n"), QString("focus=%1\n").arg(c.focus)) << c.code;
        EXPECT_EQ(lastBox(), c.box) << c.code;
        EXPECT_EQ(writes(), QStringList()) << c.code;
        EXPECT_FALSE(ui.busy()) << c.code;
    }

    // With the right a profit of 0 is saved.
    prepare(1000001, "ANA");
    (*this)["eLucro"].setText("0");
    run("key F5\n");
    EXPECT_EQ(writes().size(), 14);
}

TEST_F(SaveFailures, AFailingStatementUndoesTheWholeSaveAndIsReported) {
    // The 70000 sibling's record fails while its code is listed in fail_codes.
    for (const char* statement : {
             "CREATE TABLE fail_codes (codigo INTEGER)",
             "INSERT INTO fail_codes VALUES (7000001)",
             "CREATE EXCEPTION save_fails 'Falha simulada na gravação'",
             "CREATE TRIGGER calculo_fails FOR Calculo BEFORE INSERT OR UPDATE AS BEGIN IF "
             "(EXISTS (SELECT 1 FROM fail_codes f WHERE f.codigo = NEW.Codigo)) THEN EXCEPTION "
             "save_fails; END",
             "GRANT ALL ON fail_codes TO PUBLIC",
             "GRANT USAGE ON EXCEPTION save_fails TO PUBLIC",
         })
        store("VALDOR").execute(statement);
    prepare(1000001, "ANA");
    const QStringList before = storeRows();
    run("key F5\n");

    // Nothing of the family stays: not the siblings written before the
    // record that failed, nor its own prices.
    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(storeRows(), before);
    EXPECT_TRUE(lastBox().contains("Falha simulada na gravação")) << lastBox().toStdString();
    QFile log(path(kErrorLogFileName));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Falha simulada na gravação"));
    EXPECT_FALSE(ui.busy());
    EXPECT_FALSE((*this)["Panel1"].visible());

    // The sheet is still the changed one: once the database is mended, F5 saves it.
    store("VALDOR").execute("DELETE FROM fail_codes");
    forgetWrites();
    run("key F5\n");
    EXPECT_EQ(writes().size(), 14);
}

TEST_F(SaveFailures, AFailureAtAnyStatementOfAFamilySaveLeavesEveryRowAsItWas) {
    // A first save, so that the one under test runs the statements of every
    // later save (the first one also asks how the store keeps its history).
    prepare(1000001, "ANA");
    run("key F5\n");
    prepare(1000001, "ANA");
    run("focus VlCalculado2\ntype VlCalculado2 160\nkey Tab\n");
    const QStringList before = storeRows();
    std::map<qint64, double> oldPrices;
    for (const qint64 code : kFamily) oldPrices[code] = row("Produtos", code)["Valdor2"].toDouble();

    // The statement log runs before each statement: throwing there is the
    // database failing at that statement.
    QStringList statements;
    for (int failAt = 1;; ++failAt) {
        statements.clear();
        window->AIBOrvek().setStatementLog(
            [&](const QString&, const QString& sql, const db::Params&) {
                statements << sql.simplified().left(40);
                if (statements.size() == failAt)
                    throw std::runtime_error("Falha simulada na gravação");
            });
        ui.clearBoxes();
        run("key F5\n");
        window->AIBOrvek().setStatementLog(nullptr);
        if (statements.size() < failAt) break;  // the save ran to its end
        SCOPED_TRACE(QString("statement %1: %2").arg(failAt).arg(statements.last()).toStdString());
        EXPECT_EQ(storeRows(), before);
        EXPECT_TRUE(lastBox().contains("Falha simulada na gravação")) << lastBox().toStdString();
        EXPECT_FALSE(ui.busy());
        ASSERT_LT(failAt, 100);
    }

    // Every statement was failed once; then the whole family is new.
    // Six prices, six records, the 70000 sibling's table row, the removal.
    EXPECT_EQ(statements.size(), 14) << statements.join('\n').toStdString();
    for (const qint64 code : kFamily) {
        SCOPED_TRACE(code);
        const double price = row("Produtos", code)["Valdor2"].toDouble();
        EXPECT_NE(price, oldPrices[code]);
        EXPECT_DOUBLE_EQ(row("Calculo", code)["Vlr_30dd"].toDouble(), price);
        EXPECT_EQ(
            store("VALDOR")
                .query("SELECT COUNT(*) AS N FROM log_calculo WHERE codigo = :C", {{"C", code}})
                .value("N")
                .toInt(),
            2);
    }
    EXPECT_DOUBLE_EQ(row("Produtos", 1000001)["Valdor2"].toDouble(), 160);
    EXPECT_EQ(row("Tabela", 7000001)["Promocao"].toString(), "70000");
    EXPECT_TRUE(store("VALDOR").query("SELECT * FROM Tabela WHERE Promocao = 'NULO'").empty());
}

// Two clerks save the same family at the same moment: the second save waits
// for the rows the first one holds, and once the first commits it fails
// whole; the family is the first clerk's.
TEST_F(SaveFailures, ASaveThatMeetsAnotherClerksSaveOfTheFamilyFailsWholeAndSaysSo) {
    prepare(1000001, "ANA");
    std::promise<void> holding;
    // The other clerk, at another machine: a window of its own, in a thread
    // of its own, which keeps its transaction open at its end until this
    // clerk's save waits for the rows it holds.
    std::thread other([&] {
        ScriptedUi otherUi;
        TFormPrincipal otherWindow(otherUi, dir.path());
        otherWindow.Open("Cálculo de Preços", path("valdor.fdb"), "BETO", "");
        Form& f = otherWindow.form();
        f.activate();
        QString output;
        QTextStream out(&output);
        SessionDriver otherDriver(otherUi, out);
        QString script =
            "type eCodigo 1000001\nkey Enter\nfocus VlCalculado2\ntype VlCalculado2 170\n"
            "key Tab\n";
        QTextStream in(&script);
        otherDriver.run(f, in);
        otherUi.clearBoxes();
        otherWindow.AIBOrvek().setStatementLog(
            [&](const QString&, const QString& sql, const db::Params&) {
                if (!sql.startsWith("Delete From Tabela")) return;
                holding.set_value();
                waitForAWriteOf("Update Produtos");
            });
        f.pressKey(Key::F5);
        for (const ScriptedUi::Box& b : otherUi.boxes()) ADD_FAILURE() << b.text.toStdString();
    });
    const bool held =
        holding.get_future().wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    EXPECT_TRUE(held) << "the other clerk's save never reached its end";
    if (held) run("key F5\n");
    other.join();

    EXPECT_EQ(lastBox(),
              "info Informação: Outro usuário acabou de gravar esta família nesta loja; nada "
              "deste cálculo foi gravado.\rCarregue o produto de novo para ver os preços que ele "
              "gravou.\r\rPara mais informações fale com o Administrador do Sistema");
    QFile log(path(kErrorLogFileName));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Outro usuário acabou de gravar"));
    // Every row of the family is the other clerk's; none is this one's.
    EXPECT_EQ(writes().size(), 14);
    for (const qint64 code : kFamily) {
        SCOPED_TRACE(code);
        const db::Row record = row("Calculo", code);
        EXPECT_EQ(record["Usuario"].toString(), "BETO");
        EXPECT_DOUBLE_EQ(row("Produtos", code)["Valdor2"].toDouble(),
                         record["Vlr_30dd"].toDouble());
    }
    EXPECT_DOUBLE_EQ(row("Produtos", 1000001)["Valdor2"].toDouble(), 170);
    EXPECT_TRUE(store("VALDOR").query("SELECT * FROM log_calculo WHERE usuario = 'ANA'").empty());
    EXPECT_FALSE(ui.busy());
}

TEST_F(SaveFailures, KeysAndClicksWhileASaveRunsStartNoSecondOne) {
    prepare(1000001, "ANA");
    // The clerk presses F5 and clicks the button again whenever the banner
    // tells how the save goes on.
    int tries = 0;
    (*this)["Panel1"].onChange = [this, &tries] {
        ++tries;
        form().pressKey(Key::F5);
        form().click((*this)["btGravar"]);
    };
    run("key F5\n");
    (*this)["Panel1"].onChange = nullptr;
    EXPECT_GT(tries, 0);
    const QStringList written = writes();
    EXPECT_EQ(written.size(), 14);
    EXPECT_EQ(written.count("Calculo 1000001"), 1);
}
