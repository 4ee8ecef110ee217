#include "ErrorLog.h"
#include "Keys.h"
#include "SaveFixture.h"

using namespace precifix;
using precifix::test::FixtureProduct;

namespace {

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

TEST_F(SaveFailures, AFailingStatementEndsTheSaveThereAndIsReported) {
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
    run("key F5\n");

    // What came before stays committed; the record that failed and all after it are missing.
    EXPECT_EQ(writes(), (QStringList{"Produtos 1000001", "Calculo 1000001", "Produtos 5000001",
                                     "Calculo 5000001", "Produtos 6000001", "Calculo 6000001",
                                     "Produtos 7000001"}));
    EXPECT_TRUE(store("VALDOR").query("SELECT Codigo FROM Calculo WHERE Codigo = 7000001").empty());
    EXPECT_EQ(store("VALDOR").query("SELECT COUNT(*) AS N FROM Tabela").value("N").toInt(), 1);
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
