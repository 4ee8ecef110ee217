#include "Database.h"
#include "DemoData.h"
#include "ModuleFlags.h"
#include "ScriptedUi.h"
#include "SessionDriver.h"
#include "UPrecifix.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// The controls of the sheet that write into the store at once, on the demo
// databases: as CONSULTA, who may not save, none of them changes a row,
// whether the clerk works them through the session driver or their handlers
// are reached some other way; as DEMO, who may save, each still writes.
namespace {

using namespace precifix;

// The demo family 1000005: automatic calculation on, its 50000 and 60000
// members in Tabela, flags in n_promocao.
constexpr qint64 kFamily = 1000005;

// A control that writes: how the clerk works it (a session script on the
// loaded family) and how its handler is reached without the clerk.
struct Writer {
    const char* what;
    const char* script;
    void (*reach)(TFormPrincipal& window, ScriptedUi& ui);
};

const Writer kWriters[] = {
    {"Prom. Comiss.",
     "focus ePromoComissao\ntype ePromoComissao 77\nanswer yes\nfocus eQuantMaxima\n",
     [](TFormPrincipal& w, ScriptedUi& ui) {
         ui.queueAnswer("yes");
         w.form()["ePromoComissao"].setText("77");
         w.form()["ePromoComissao"].onExit();
     }},
    {"Prom. Numér.",
     "focus ePromoNumerica\ntype ePromoNumerica 55\nanswer yes\nfocus eQuantMaxima\n",
     [](TFormPrincipal& w, ScriptedUi& ui) {
         ui.queueAnswer("yes");
         w.form()["ePromoNumerica"].setText("55");
         w.form()["ePromoNumerica"].onExit();
     }},
    // Where "Ok" is hidden, "Cancelar" (Button2) closes the dialog; after
    // "Ok" it is the sheet's "Historico", which writes nothing.
    {"Flags dialog", "click btFlags\ntype eFlag3 9\nclick btOk\nclick Button2\n",
     [](TFormPrincipal& w, ScriptedUi& ui) {
         const auto driver = std::exchange(ui.onModal, [](Form& dialog) {
             dialog["eFlag3"].setText("9");
             dialog.close(ModalResult::Ok);
         });
         w.form()["btFlags"].onClick();
         ui.onModal = driver;
     }},
    {"50000 quantities", "focus eQde501\ntype eQde501 4\nfocus eQde503\nfocus eQuantMaxima\n",
     [](TFormPrincipal& w, ScriptedUi&) {
         w.form()["eQde501"].setText("4");
         w.form()["eQde503"].onExit();
     }},
    {"60000 box", "click cb60000\n",
     [](TFormPrincipal& w, ScriptedUi&) {
         w.flags().tableWrite = true;
         w.form()["cb60000"].setChecked(false);
     }},
    {"50000 box", "click cb50000\n",
     [](TFormPrincipal& w, ScriptedUi&) {
         w.flags().tableWrite = true;
         w.form()["cb50000"].setChecked(false);
     }},
    {"e-Commerce", "click eECommerce\n",
     [](TFormPrincipal& w, ScriptedUi&) {
         Control& site = w.form()["eECommerce"];
         site.onMouseDown();
         site.setChecked(!site.checked());
     }},
    {"Automático NAO", "select eAutomatico NAO\n",
     [](TFormPrincipal& w, ScriptedUi&) {
         Control& choice = w.form()["eAutomatico"];
         choice.setItemIndex(1);
         choice.onClick();
     }},
};

class WriteRight : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        demodata::DemoOptions options;
        options.folder = dir.path();
        options.products = 8;
        demodata::CreateDemoDatabases(options);
        store.setDatabaseName(path("valdor.fdb"));
        store.setCredentials("SYSDBA", "");
        store.connect();
    }

    void open(const QString& user) {
        window = std::make_unique<TFormPrincipal>(ui, dir.path());
        window->Open("Precifix", path("valdor.fdb"), user, "");
        window->form().activate();
    }

    QString run(const QString& script) {
        QString text = script;
        QTextStream in(&text);
        const auto start = output.size();
        EXPECT_EQ(driver.run(window->form(), in), 0) << driver.error().toStdString();
        out.flush();
        return output.mid(start);
    }

    void load() {
        run(QString("focus eCodigo\ntype eCodigo %1\nkey Enter\n").arg(kFamily));
        ASSERT_EQ(window->form()["lblCodigo"].text(), QString::number(kFamily) + " ");
        ui.clearBoxes();
    }

    // What the sheet's controls can write for the family: its flags, its
    // rows of Tabela and its products' quantities, automatic calculation
    // and web-shop marks.
    QString rows() {
        QStringList lines;
        const auto add = [&](const QString& sql) {
            for (const db::Row& r : store.query(sql, {{"F", kFamily}})) {
                QStringList values;
                for (int i = 0; i < r.size(); ++i) values << r[i].toString();
                lines << values.join(' ');
            }
        };
        add("select flag1, flag2, flag3, flag_abc from n_promocao where produto = :F");
        add("select codigo, promocao, valor1, valor2, valor3, valor4, quant1, quant2, quant3, "
            "quant4 from tabela where codref = :F order by codigo");
        add("select codigo, quant1, quant2, quant3, quant4, calc_auto, site from produtos where "
            "codigo_referencia = :F order by codigo");
        return lines.join('\n');
    }

    QString path(const QString& file) const { return QDir(dir.path()).filePath(file); }

    QTemporaryDir dir;
    db::Database store;
    ScriptedUi ui;
    QString output;
    QTextStream out{&output};
    SessionDriver driver{ui, out};
    std::unique_ptr<TFormPrincipal> window;
};

TEST_F(WriteRight, AUserWhoMayNotSaveWritesNothingThroughTheSheetsControls) {
    const QString before = rows();
    open("CONSULTA");
    for (const Writer& w : kWriters) {
        load();
        run(w.script);
        EXPECT_EQ(rows(), before) << w.what << " by the clerk";
        load();
        w.reach(*window, ui);
        EXPECT_EQ(rows(), before) << w.what << " reached anyway";
    }
    // Nothing asked, nothing reported.
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().front().text.toStdString();
}

TEST_F(WriteRight, AUserWhoMaySaveStillWritesThroughEachOfThemByTheClerk) {
    open("DEMO");
    for (const Writer& w : kWriters) {
        load();
        const QString before = rows();
        run(w.script);
        EXPECT_NE(rows(), before) << w.what;
    }
}

TEST_F(WriteRight, AUserWhoMaySaveStillWritesThroughEachOfThemReachedAnyway) {
    open("DEMO");
    for (const Writer& w : kWriters) {
        load();
        const QString before = rows();
        w.reach(*window, ui);
        EXPECT_NE(rows(), before) << w.what;
    }
}

// The save and the automatic run are hidden from a user who may not save;
// reached anyway, they write nothing and open nothing.
TEST_F(WriteRight, TheSaveAndTheAutomaticRunReachedAnywayWriteNothingForAUserWhoMayNotSave) {
    const auto price30 = [&] {
        return store.query("select valdor2 from produtos where codigo = :F", {{"F", kFamily}})
            .value("valdor2")
            .toDouble();
    };
    const double before = price30();
    open("CONSULTA");
    load();
    Form& form = window->form();
    form["VlCalculado2"].setNumber(before + 10);
    form["btGravar"].setEnabled(true);
    form["btGravar"].onClick();
    EXPECT_EQ(window->saving().SaveCalculation().refusal, SaveRefusal::NoSaveRight);
    int opened = 0;
    ui.onModal = [&](Form& shown) {
        ++opened;
        shown.close(ModalResult::Cancel);
    };
    form["Button5"].onClick();
    ui.onModal = nullptr;
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(price30(), before);
}

// The window says it is read-only for the user, in the save buttons' place,
// and the controls that write show their values without taking changes;
// the promotion lock still disables the promotion fields on top.
TEST_F(WriteRight, TheWindowSaysItIsReadOnlyAndItsWritingControlsAre) {
    const QString controls =
        "ePromoComissao ePromoNumerica cb50000 cb60000 eQde501 eQde60 eECommerce eAutomatico";
    const QString script = "state lblSomenteConsulta btGravar " + controls + "\n";
    const auto states = [&](const QString& printed) {
        QStringList found;
        for (const QString& line : printed.split('\n', Qt::SkipEmptyParts))
            found << line.section(' ', 0, 3);
        return found.join('\n');
    };
    struct Case {
        const char* user;
        bool readOnly;
    } const cases[] = {{"CONSULTA", true}, {"DEMO", false}};
    for (const Case& c : cases) {
        open(c.user);
        load();
        QStringList expected{
            QString("lblSomenteConsulta enabled=1 readonly=0 visible=%1").arg(int(c.readOnly)),
            QString("btGravar enabled=%1 readonly=0 visible=%1").arg(int(!c.readOnly))};
        for (const QString& name : controls.split(' '))
            expected
                << QString("%1 enabled=1 readonly=%2 visible=1").arg(name).arg(int(c.readOnly));
        EXPECT_EQ(states(run(script)), expected.join('\n')) << c.user;
    }
    EXPECT_EQ(window->form()["lblSomenteConsulta"].text(),
              "Somente consulta: este usuário não tem permissão para gravar");

    // A protected promotion: locked for CONSULTA, who may not change it.
    store.execute("update n_promocao set flag2 = 101 where produto = :F", {{"F", kFamily}});
    open("CONSULTA");
    load();
    EXPECT_EQ(states(run("state ePromoNumerica ePromoComissao btFlags\n")),
              "ePromoNumerica enabled=0 readonly=1 visible=1\n"
              "ePromoComissao enabled=0 readonly=1 visible=1\n"
              "btFlags enabled=0 readonly=0 visible=1");
}

// The dialog opens for a user who may not save, to show the four flags.
TEST_F(WriteRight, TheFlagsDialogOnlyShowsTheFlagsToAUserWhoMayNotSave) {
    open("CONSULTA");
    load();
    EXPECT_EQ(run("click btFlags\nprint eFlag1 eFlag2 eFlag3 eFlagAbc\n"
                  "state eFlag1 eFlagAbc btOk\nclick Button2\n")
                  .replace(QRegularExpression(" tabstop.*"), QString()),
              "eFlag1=3\neFlag2=0\neFlag3=0\neFlagAbc=A\n"
              "eFlag1 enabled=1 readonly=1 visible=1\n"
              "eFlagAbc enabled=1 readonly=1 visible=1\n"
              "btOk enabled=1 readonly=0 visible=0\n");
}

}  // namespace
