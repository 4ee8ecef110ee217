/*
 * Runs whole batch lists through the calculation window as a clerk would and checks what reaches
 * the databases, the list file and the message boxes. A test seeds a store, opens the window as
 * some user and hands its lines to automatic(), which saves them as a list file and plays the
 * batch window and the result window through one modal handler. The run is then judged from
 * separate sides: the list left on disk, the logged writes, the rows themselves and the reports
 * the run gives for each line.
 */
#include "AutomaticRun.h"
#include "BatchListModel.h"
#include "ExitStatus.h"
#include "Keys.h"
#include "ListFields.h"
#include "ListFile.h"
#include "SaveFixture.h"
#include "UnattendedBatch.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <optional>

using namespace precifix;
using precifix::test::FixtureProduct;

namespace {

// One line of a batch list: its non-empty fields.
using Line = std::map<QString, QVariant>;

// What the clerk chooses in the batch window before "Executar".
struct Choices {
    // When false, a line's prices are ignored even if it has them, and the run deals with flags
    // and table rows only.
    bool calculatePrices = true;  // a list with prices to calculate
    bool priceOnly = false;       // "Não calcular"
    // Lets the run try to save a line whose profit is zero or less. The save still checks the
    // user's own permission.
    bool allowNegativeProfit = false;
    // Queued for the question asked before the run; "no" ends it there with nothing written.
    QString confirmation = "yes";
};

// "Automático" in the calculation window of the save fixture, with a list
// folder of its own and a PEDALUX store beside the others.
class AutomaticRunTest : public test::SaveFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first: the PEDALUX line below is appended to dbconfig.ini so
        // that the stores already listed there stay.
        SaveFixture::SetUp();
        // The run keeps its working list, CalcTemp.xml, in this folder, and written() reads it
        // back from there.
        writeFile("precifix.ini", "[Precifix]\r\nListFolder=" + path("listas") + "\r\n");
        QFile ini(path("dbconfig.ini"));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(QString("PEDALUX=%1\r\n").arg(path("pedalux.fdb")).toUtf8());
        ini.close();
        store("PEDALUX");
    }

    void writeFile(const QString& name, const QString& text) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // A normal product of its own family, with its last purchase, or a
    // sibling, in a store.
    void product(qint64 codigo, qint64 referencia, double price,
                 const QString& storeCode = "VALDOR") {
        FixtureProduct p;
        p.codigo = codigo;
        p.referencia = referencia;
        p.price = price;
        insert(storeCode, p);
        // The calculation record is kept under the family's reference, so a normal product gets
        // one and a sibling does not.
        if (codigo == referencia) purchase(codigo, storeCode);
    }

    // The family's last calculation record, with the purchase a load puts on
    // the sheet: at a 30-day price of 100 the exit cost is about 73.
    void purchase(qint64 referencia, const QString& storeCode = "VALDOR") {
        // Usuario is left null, which lets a test tell this seed from a record written by a save.
        store(storeCode).execute(
            "insert into Calculo (Codigo, Nota_Fiscal, Pedido, Valor_Fabrica, ICM_Saida, "
            "Despesa, CAT) values (:c, 40, 40, 40, 18, 12, 1)",
            {{"c", referencia}});
        // Without this the seed record would show up in writes() as if the run had made it.
        forgetWrites(storeCode);
    }

    // Writes the lines as a list file, the way the batch window saves one
    // (or an earlier one, of other fields).
    QString listFile(const std::vector<Line>& lines,
                     const std::vector<FieldDef>& fields = ListFields()) {
        BatchList list(fields);
        for (const Line& line : lines) {
            const int row = list.append();
            // Set before the line's own fields, so a line that names another Empresa overrides it.
            list.setValue(row, "Empresa", "VALDOR");
            for (const auto& [field, value] : line) list.setValue(row, field, value);
        }
        const QString file = path("entrada.xml");
        WriteListFile(list, file);
        return file;
    }

    // Opens the lines in the batch window ("Abrir"), chooses, executes,
    // answers the confirmation and closes the result window, whose rows are
    // kept in `shown`.
    void automatic(const std::vector<Line>& lines, const Choices& choices = {}) {
        automaticFrom(listFile(lines), choices);
    }
    void automaticFrom(const QString& file, const Choices& choices = {}) {
        // Counts the modal windows of one call: the first is the batch window, the second the
        // result window. When a run ends without a result window, `shown` and `shownList` keep
        // what they held before the call.
        int windows = 0;
        ui.onModal = [&](Form& w) {
            if (windows++ > 0) {
                shown = w["DBGrid1"].model()->rowCount();
                // Copied by value, as the window is closed just below.
                shownList = qobject_cast<const BatchListModel*>(w["DBGrid1"].model())->list();
                // The run's marks are still set while the outcomes show.
                runMarksWhileShown = window->flags().automaticRun && !(*this)["eRodape"].checked();
                w.click(w["btFechar"]);
                return;
            }
            // Answers are queued before the click that needs them, because the dialog asks while
            // the click is still running.
            ui.queueAnswer(file);
            w.click(w["Button4"]);
            if (choices.calculatePrices) {
                // A key in the code box tells the window the list has prices.
                w.click(w["Button8"]);
                w.pressKey(Key::Escape, QChar(KeyChar::Escape));
            } else {
                // As an import of a layout without price columns leaves it.
                w["btCalcular"].setEnabled(true);
            }
            if (choices.priceOnly) {
                // As an import of a layout with price columns leaves it.
                w["eNaoCalcular"].setEnabled(true);
                w.click(w["eNaoCalcular"]);
            }
            if (choices.allowNegativeProfit) w.click(w["eLucroNegativo"]);
            ui.queueAnswer(choices.confirmation);
            w.click(w["btCalcular"]);
        };
        // The click returns when the batch window, the run and the result window are all done, so
        // a caller can check the outcome right after it.
        form().click(form()["Button5"]);
        // The handler refers to locals of this call and must not outlive them.
        ui.onModal = nullptr;
    }

    // The working list as the run left it.
    BatchList written() {
        // Read from disk each time, so a test sees what was really saved and not what the window
        // still holds in memory.
        BatchList list;
        ReadListFile(path("listas/CalcTemp.xml"), list);
        return list;
    }
    QStringList outcomes() {
        const BatchList list = written();
        // SIM for a saved line, NÃO for one that was not, and an empty text where the run wrote no
        // outcome.
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r) out << list.asString(r, "Calculado");
        return out;
    }
    // Each line's Motivo.
    static QStringList Reasons(const BatchList& list) {
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r) out << list.asString(r, "Motivo");
        return out;
    }
    // A family's flags, as "flag1 flag2 flag3 'abc'", or "none".
    QString flags(qint64 family) {
        // A null flag becomes an empty text, but its space stays. With flag1 5, class B and the
        // other two null, the result is "5   'B'" with three spaces; with flag2 9 alone it is " 9
        // ''".
        const db::Result r = store("VALDOR").query(
            "select flag1, flag2, flag3, flag_abc from N_Promocao where Produto = :p",
            {{"p", family}});
        return r.empty() ? QString("none")
                         : QString("%1 %2 %3 '%4'")
                               .arg(r[0]["flag1"].toString(), r[0]["flag2"].toString(),
                                    r[0]["flag3"].toString(), r[0]["flag_abc"].toString());
    }

    // Box texts since the last clearBoxes.
    QStringList boxTexts() const {
        QStringList texts;
        // The file dialog is a step of automatic() itself, so its box is left out and the texts
        // hold what the program told or asked the clerk.
        for (const ScriptedUi::Box& box : ui.boxes())
            if (box.kind != "open") texts << box.kind + ": " + box.text;
        return texts;
    }

    // The rows of the promotion table, as "code:Promocao".
    QStringList promotionRows() {
        QStringList rows;
        for (const db::Row& r :
             store("VALDOR").query("select Codigo, Promocao from Tabela order by Codigo"))
            rows << r["Codigo"].toString() + ":" + r["Promocao"].toString();
        return rows;
    }

    double price(qint64 code, int slot, const QString& storeCode = "VALDOR") {
        // Slots count from 1 as the columns Valdor1 to Valdor6 do, and slot 2 is the 30-day price.
        return row("Produtos", code, storeCode)[QString("Valdor%1").arg(slot)].toDouble();
    }

    // The marks a run sets on the calculation window are all back.
    void expectMarksRestored() {
        // Holds however the run ended: refused, finished or broken off. A batch mark left behind
        // would matter to the next manual load, which shows no notes and no last calculation line
        // while it is set.
        EXPECT_FALSE(window->flags().batch);
        EXPECT_FALSE(window->flags().automaticRun);
        EXPECT_TRUE((*this)["eRodape"].checked());
        EXPECT_FALSE((*this)["btGravar"].enabled());
        EXPECT_EQ(form().focused()->name(), "eCodigo");
        EXPECT_EQ((*this)["Label8"].text(), "");
    }

    int shown = -1;       // rows of the result window; -1 when none was shown
    BatchList shownList;  // the result window's list
    bool runMarksWhileShown = false;
};

}  // namespace

TEST_F(AutomaticRunTest, NothingChangesWhenTheFirstLineIsAnotherStoresOrTheClerkSaysNo) {
    product(1000001, 1000001, 100);
    open("ANA");
    // Each line asks for a price, a flag and the removal of a table row, so a write of any of
    // these kinds would be noticed. The RUVEX case shows both boxes: the store of the first line
    // is checked after the clerk has confirmed.
    struct Case {
        const char* empresa;
        const char* answer;
        QStringList boxes;
    } cases[] = {
        {"RUVEX",
         "yes",
         {"question: Deseja calcular todos os 1 itens?", "info: Cálculo não realizado."}},
        {"VALDOR", "no", {"question: Deseja calcular todos os 1 itens?"}},
    };
    for (const Case& c : cases) {
        ui.clearBoxes();
        Choices choices;
        choices.confirmation = c.answer;
        automatic({{{"Codigo", 1000001},
                    {"Empresa", c.empresa},
                    {"NovoPreco2", 150},
                    {"Flag1", "5"},
                    {"Tabela", "N"}}},
                  choices);
        EXPECT_EQ(boxTexts(), c.boxes) << c.empresa;
        EXPECT_EQ(writes(), QStringList()) << c.empresa;
        // Flag rows are not listed by writes(), so the promotion table has to be queried on its
        // own.
        EXPECT_TRUE(store("VALDOR").query("select * from N_Promocao").empty());
        // The working list already has its line at this point, but the Calculado field is still
        // blank.
        EXPECT_EQ(outcomes(), QStringList{""}) << "no outcome written";
        EXPECT_EQ(shown, -1);
        expectMarksRestored();
    }
    // The confirmation's default is No.
    EXPECT_FALSE(ui.question("?", "Confirmação", false));
}

// The first three lines are saved. The fourth has neither a new nor a current 30-day price, and
// the fifth names a code the store does not hold; both end as NÃO without stopping the run.
TEST_F(AutomaticRunTest, ACalculatingRunSavesEachLineAsTheClerkWouldAndRecordsItsOutcome) {
    FixtureProduct normal;
    normal.codigo = 1000001;
    family("VALDOR", normal, {"50", "70"});
    normal.codigo = 1000002;
    normal.calcAuto = "NAO";
    family("VALDOR", normal, {"50"});
    purchase(1000001);
    purchase(1000002);
    product(1000003, 1000003, 100);
    // The row that the third line's Tabela "N" has to remove.
    tableRows("VALDOR", {{5000002, "50000"}});
    open("ANA");
    automatic({
        // The clerk's own cash price stays beside the rule's other slots.
        {{"Codigo", 1000001},
         {"CodRef", 1000001},
         {"NovoPreco2", 150},
         {"NovoPreco1", 140},
         {"RegraPrecoCalculo", false},
         {"Flag1", "5"},
         {"ABC", "B"}},
        // Without a new price the current one is calculated again.
        {{"Codigo", 7000001},
         {"CodRef", 1000001},
         {"Preco2", 90},
         {"Quantidade", "4"},
         {"ABC", "-"},
         {"RegraPrecoCalculo", true}},
        {{"Codigo", 5000002},
         {"CodRef", 1000002},
         {"NovoPreco2", 95},
         {"Tabela", "N"},
         {"ABC", "-"},
         {"RegraPrecoCalculo", true}},
        {{"Codigo", 1000003}, {"CodRef", 1000003}, {"ABC", "-"}, {"RegraPrecoCalculo", true}},
        {{"Codigo", 1000009}, {"CodRef", 1000009}, {"NovoPreco2", 50}, {"ABC", "-"}},
    });
    EXPECT_EQ(outcomes(), (QStringList{"SIM", "SIM", "SIM", "NÃO", "NÃO"}));
    EXPECT_EQ(shown, 5);
    // The outcomes show before the run gives the window back.
    EXPECT_TRUE(runMarksWhileShown);
    // Saving the normal product 1000001 also writes its siblings 5000001 and 7000001, and 7000001
    // gets a table row. The second line then writes 7000001 again by itself. On the third line the
    // table row is removed before the prices are saved.
    EXPECT_EQ(writes(), (QStringList{"Produtos 1000001", "Calculo 1000001", "Produtos 5000001",
                                     "Calculo 5000001", "Produtos 7000001", "Calculo 7000001",
                                     "Tabela 7000001", "Produtos 7000001", "Calculo 7000001",
                                     "Tabela 7000001", "Tabela-50000 5000002", "Produtos 5000002",
                                     "Calculo 5000002"}));

    // Each saved line's profit and cost are its calculation record's.
    const BatchList list = written();
    // The codes of list rows 0 to 2, in order. Profit and exit cost must agree between the list
    // and the calculation record, and the exit cost with the product row as well.
    const qint64 saved[] = {1000001, 7000001, 5000002};
    for (int r = 0; r < 3; ++r) {
        const db::Row record = row("Calculo", saved[r]);
        EXPECT_DOUBLE_EQ(list.asFloat(r, "Lucro"), record["Lucro"].toDouble()) << saved[r];
        EXPECT_GT(list.asFloat(r, "Lucro"), 0) << saved[r];
        EXPECT_DOUBLE_EQ(list.asFloat(r, "CustoSaida"), record["Custo_Saida"].toDouble())
            << saved[r];
        EXPECT_DOUBLE_EQ(list.asFloat(r, "CustoSaida"),
                         row("Produtos", saved[r])["Custo_Saida"].toDouble());
    }
    EXPECT_EQ(price(1000001, 2), 150);
    EXPECT_EQ(price(1000001, 1), 140);
    // 150 x 1.025 = 153.75, while slot 1 above keeps the 140 given in the list.
    EXPECT_EQ(price(1000001, 3), 153.75);  // the rule's slot from 150
    EXPECT_EQ(price(7000001, 2), 90);
    // The one Quantidade of the line goes into the first and the last quantity column alike.
    EXPECT_EQ(row("Produtos", 7000001)["Quant1"].toInt(), 4);
    EXPECT_EQ(row("Produtos", 7000001)["Quant4"].toInt(), 4);
    EXPECT_EQ(price(5000002, 2), 95);
    EXPECT_EQ(store("VALDOR")
                  .query("select flag1, flag_abc from N_Promocao where Produto = 1000001")
                  .value("flag_abc")
                  .toString(),
              "B");
    // A line with ABC "-" and no flags creates no promotion row, so the first line's family is the
    // only one to have one.
    EXPECT_EQ(store("VALDOR").query("select count(*) as n from N_Promocao").value("n").toInt(), 1);
    EXPECT_EQ(promotionRows(), QStringList{"7000001:70000"});

    // No price at all, and a code the store does not hold: nothing saved.
    EXPECT_TRUE(store("VALDOR").query("select * from Calculo where Codigo = 1000009").empty());
    EXPECT_TRUE(boxTexts().contains("error: Código não encontrado"))
        << boxTexts().join('\n').toStdString();
    expectMarksRestored();
}

// Two conditions stand between such a line and the database. Without the batch option the run
// refuses it silently, even at a profit of exactly zero. With the option the save still asks
// whether the user may do it: BETO gets the refusal box, and ANA's line is written.
TEST_F(AutomaticRunTest, AProfitNotAboveZeroIsSavedOnlyWhenAllowedAndTheUserMaySaveIt) {
    product(1000001, 1000001, 100);
    // At 59,41 the family's purchase leaves a profit of exactly 0,00.
    struct Case {
        const char* user;
        bool allow;
        double price;
        const char* outcome;
        bool refusalBox;
    } cases[] = {
        {"ANA", false, 59.41, "NÃO", false},
        {"ANA", false, 1, "NÃO", false},
        {"BETO", true, 59.41, "NÃO", true},  // the save refuses: the line says so
        {"ANA", true, 59.41, "SIM", false},
    };
    for (const Case& c : cases) {
        open(c.user);
        // Clears what earlier steps logged, so that writes() below speaks for this case alone.
        forgetWrites();
        ui.clearBoxes();
        Choices choices;
        choices.allowNegativeProfit = c.allow;
        automatic({{{"Codigo", 1000001}, {"NovoPreco2", c.price}, {"ABC", "-"}}}, choices);
        EXPECT_EQ(outcomes(), QStringList{c.outcome}) << c.user << c.allow << c.price;
        const double profit = written().asFloat(0, "Lucro");
        if (c.price > 59) {
            EXPECT_EQ(profit, 0) << c.user << c.allow;
        }
        EXPECT_LE(profit, 0);
        // Checks both directions at once: a refused line has written nothing, and a saved one has
        // written something.
        EXPECT_EQ(writes().isEmpty(), QString(c.outcome) == "NÃO") << c.user << c.allow;
        EXPECT_EQ(boxTexts().contains(
                      "info: Usuário não tem permissão para gravar cálculo com lucro negativo."),
                  c.refusalBox)
            << c.user << c.allow;
    }
}

TEST_F(AutomaticRunTest, PriceOnlyWritesTheRulesOrTheListsPricesAndSkipsALineMissingOne) {
    // All four start at 80, which is none of the prices expected below.
    for (const qint64 code : {1000001, 1000002, 1000003, 1000004}) product(code, code, 80);
    product(5000001, 1000001, 70);
    open("ANA");
    Choices choices;
    choices.priceOnly = true;
    automatic(
        {
            {{"Codigo", 1000001},
             {"CodRef", 1000001},
             {"NovoPreco2", 100},
             {"RegraPrecoCalculo", true},
             {"Tabela", "S"},
             {"ABC", "-"}},
            {{"Codigo", 5000001},
             {"CodRef", 1000001},
             {"NovoPreco2", 97},
             {"RegraPrecoCalculo", true},
             {"Quantidade", "7"},
             {"Tabela", "S"},
             {"ABC", "-"}},
            // The list's prices, the current ones where it gives none.
            {{"Codigo", 1000002},
             {"NovoPreco1", 10.125},
             {"NovoPreco2", 11},
             {"Preco3", 12},
             {"NovoPreco4", 13},
             {"Preco4", 99},
             {"Preco5", 14},
             {"NovoPreco6", 15},
             {"ABC", "-"}},
            {{"Codigo", 1000003},
             {"NovoPreco1", 10},
             {"NovoPreco2", 11},
             {"NovoPreco3", 12},
             {"NovoPreco5", 14},
             {"NovoPreco6", 15},
             {"Tabela", "S"},
             {"ABC", "-"}},
            {{"Codigo", 1000004}, {"Preco2", 80}, {"RegraPrecoCalculo", true}, {"ABC", "-"}},
        },
        choices);
    EXPECT_EQ(boxTexts().front(),
              "question: Deseja apena atualizar os preços de todos os 5 itens?");
    // The fourth line gives no price for slot 4, neither new nor current. The fifth asks for the
    // rule but has no new 30-day price; a calculating run would take the current one again, a
    // price-only run skips the line.
    EXPECT_EQ(outcomes(), (QStringList{"SIM", "SIM", "SIM", "NÃO", "NÃO"}));
    // One row per saved line, slots 1 to 6. In the two rows made by the rule, slot 6 is slot 5
    // plus 5%: 105 gives 110.25, and 99.98 gives 104.979, kept as 104.98. The third row takes the
    // list's new price first (13, not 99, in slot 4) and the current one where no new price is
    // given (12 and 14).
    const std::array<double, 6> expected[] = {
        {95.5, 100, 102.5, 105, 105, 110.25},
        {94.09, 97, 98.48, 99.98, 99.98, 104.98},
        {10.12, 11, 12, 13, 14, 15},  // 10.125 is a tie: to the even cent
    };
    const qint64 codes[] = {1000001, 5000001, 1000002};
    for (int i = 0; i < 3; ++i)
        for (int slot = 1; slot <= 6; ++slot)
            EXPECT_DOUBLE_EQ(price(codes[i], slot), expected[i][slot - 1]) << codes[i] << slot;
    EXPECT_EQ(row("Produtos", 5000001)["Quant2"].toInt(), 7);
    // A line that writes no prices marks no table row.
    EXPECT_EQ(promotionRows(), (QStringList{"1000001:INDICAR", "5000001:50000"}));
    // 5000001 is there twice because its quantity is written by an update apart from the prices.
    // No Calculo entry appears, as nothing is calculated, and for the same reason the profit below
    // stays blank.
    EXPECT_EQ(writes(), (QStringList{"Produtos 1000001", "Tabela 1000001", "Produtos 5000001",
                                     "Produtos 5000001", "Tabela 5000001", "Produtos 1000002"}));
    EXPECT_EQ(written().asString(0, "Lucro"), "");
    expectMarksRestored();
}

TEST_F(AutomaticRunTest, InPedaluxThePriceRulesCounterPricesFollowTheBands) {
    product(1000001, 1000001, 10, "PEDALUX");
    open("ANA");
    // The window has to stand on the same store as the lines, since a first line of another store
    // ends the run before it writes anything.
    run("select eLojas PEDALUX\n");
    Choices choices;
    choices.priceOnly = true;
    automatic({{{"Codigo", 1000001},
                {"Empresa", "PEDALUX"},
                {"NovoPreco2", 12},
                {"RegraPrecoCalculo", true},
                {"ABC", "-"}}},
              choices);
    EXPECT_EQ(outcomes(), QStringList{"SIM"});
    // Slot 5 is 12 x 1.2 = 14.40 and slot 6 is 14.40 x 1.1 = 15.84. The VALDOR test above has 5%
    // at both of these steps.
    EXPECT_DOUBLE_EQ(price(1000001, 5, "PEDALUX"), 14.4);
    EXPECT_DOUBLE_EQ(price(1000001, 6, "PEDALUX"), 15.84);
    EXPECT_EQ(writes(), QStringList());  // the head store is not touched
}

TEST_F(AutomaticRunTest, WithoutPricesToCalculateOnlyFlagsTablesAndNothingElseAreWritten) {
    for (const qint64 code : {1000001, 1000002, 1000003}) product(code, code, 100);
    product(5000003, 1000003, 90);
    // Existing flags and class, which the line without flags or ABC must leave as they are.
    store("VALDOR").execute(
        "insert into N_Promocao (Produto, flag1, flag2, flag3, flag_abc) values (1000002, 1, 2, "
        "3, 'C')");
    tableRows("VALDOR", {{5000003, "50000"}});
    open("ANA");
    Choices choices;
    choices.calculatePrices = false;
    automatic(
        {
            {{"Codigo", 1000001}, {"NovoPreco2", 150}, {"Flag2", "9"}, {"ABC", "-"}},
            {{"Codigo", 1000001}, {"NovoPreco2", 150}, {"ABC", "-"}},
            // Typed in by code: no class, so the family keeps its own.
            {{"Codigo", 1000002}, {"NovoPreco2", 150}},
            {{"Codigo", 5000003}, {"Tabela", "N"}, {"ABC", "-"}},
        },
        choices);
    // Here SIM goes with written flags. The second and third lines bring only prices, which this
    // kind of run ignores, and the fourth removes its table row without counting as saved.
    EXPECT_EQ(outcomes(), (QStringList{"SIM", "NÃO", "NÃO", "NÃO"}));
    EXPECT_EQ(writes(), QStringList{"Tabela-50000 5000003"});
    EXPECT_EQ(flags(1000001), " 9  ''");
    EXPECT_EQ(flags(1000002), "1 2 3 'C'");
    EXPECT_EQ(price(1000001, 2), 100);
}

TEST_F(AutomaticRunTest, ADatabaseLostMidRunStillWritesTheOutcomesAndRestoresTheWindow) {
    for (const qint64 code : {1000001, 1000002, 1000003}) product(code, code, 100);
    open("ANA");
    int progress = 0;
    // Runs whenever the program lets events through, which can happen more than once while the
    // label reads 2/3. The counter goes up only when the text matches, so the database is taken
    // away a single time.
    ui.onProcessEvents = [&] {
        // The line's progress shows: the store's database goes away before
        // the second line is loaded.
        if ((*this)["Label8"].text().endsWith("registro 2/3") && ++progress == 1) {
            // Disconnecting alone might be cured by connecting again, so the name is also pointed
            // at a file that does not exist.
            window->AIBOrvek().disconnect();
            window->AIBOrvek().setDatabaseName(path("fora-do-ar.fdb"));
        }
    };
    ui.clearBoxes();
    automatic({
        {{"Codigo", 1000001}, {"NovoPreco2", 150}, {"ABC", "-"}},
        {{"Codigo", 1000002}, {"NovoPreco2", 150}, {"ABC", "-"}},
        {{"Codigo", 1000003}, {"NovoPreco2", 150}, {"ABC", "-"}},
    });
    ui.onProcessEvents = nullptr;
    // The first line was finished before the loss and stays saved. The second fails and ends the
    // run, so the third is marked NÃO without being tried.
    EXPECT_EQ(outcomes(), (QStringList{"SIM", "NÃO", "NÃO"}));
    EXPECT_EQ(written().asFloat(0, "Lucro"), row("Calculo", 1000001)["Lucro"].toDouble());
    EXPECT_EQ(writes(), (QStringList{"Produtos 1000001", "Calculo 1000001"}));
    EXPECT_EQ(shown, 3);
    const QStringList boxes = boxTexts();
    // The confirmation, the connection error and the closing note that gives the line and code
    // where the run stopped.
    ASSERT_EQ(boxes.size(), 3) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[1].contains("não está conectado")) << boxes[1].toStdString();
    EXPECT_EQ(boxes[2],
              QString("info: Cálculo em lote interrompido na linha 2 de 3 (código 1000002). As "
                      "linhas a partir dela ficaram como NÃO na lista."));
    EXPECT_TRUE(QFile::exists(path("OrvekError.log")));
    expectMarksRestored();
}

// Runs the same list twice in one window, first dry and then for real, and compares the two sets
// of line reports. The lines cover a save with flags, a save with a table removal and a refusal
// for lack of profit.
TEST_F(AutomaticRunTest, ADryRunReportsWhatTheRealRunThenSavesAndWritesNothing) {
    FixtureProduct normal;
    normal.codigo = 1000001;
    family("VALDOR", normal, {"70"});
    purchase(1000001);
    product(1000002, 1000002, 100);
    // The row the second line takes out of its table.
    tableRows("VALDOR", {{7000001, "70000"}});
    open("ANA");
    const std::vector<Line> lines = {
        {{"Codigo", 1000001}, {"NovoPreco2", 150}, {"Flag1", "5"}, {"ABC", "-"}},
        {{"Codigo", 7000001}, {"NovoPreco2", 120}, {"Tabela", "N"}, {"ABC", "-"}},
        {{"Codigo", 1000002}, {"NovoPreco2", 1}, {"ABC", "-"}},
    };
    std::vector<BatchLineReport> dry, real;
    std::vector<BatchRunReport> ends;
    AutomaticRun& run = window->automaticRun();
    run.onEnd = [&](const BatchRunReport& r) { ends.push_back(r); };

    run.dryRun = true;
    // The connection is made read-only as well, so a write attempted during the dry run would fail
    // instead of passing unnoticed.
    window->AIBOrvek().setReadOnly(true);
    run.onLine = [&](const BatchLineReport& l) { dry.push_back(l); };
    automatic(lines);
    EXPECT_EQ(writes(), QStringList());
    EXPECT_TRUE(store("VALDOR").query("select * from N_Promocao").empty());
    EXPECT_EQ(shown, -1);
    EXPECT_FALSE(QFile::exists(path("listas/CalcTemp.xml"))) << "a dry run writes no list";

    // The dry run changed nothing, so the real run starts from the same rows and any difference
    // between the reports comes from the run itself.
    run.dryRun = false;
    window->AIBOrvek().setReadOnly(false);
    run.onLine = [&](const BatchLineReport& l) { real.push_back(l); };
    automatic(lines);
    ASSERT_EQ(dry.size(), 3);
    ASSERT_EQ(real.size(), 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dry[i].saved, real[i].saved) << i;
        EXPECT_EQ(dry[i].why, real[i].why) << i;
        EXPECT_EQ(dry[i].wrote, real[i].wrote) << i;
        EXPECT_EQ(dry[i].prices, real[i].prices) << i;
        EXPECT_EQ(dry[i].profit, real[i].profit) << i;
        EXPECT_EQ(dry[i].cost, real[i].cost) << i;
    }
    // `wrote` names what a line wrote besides its prices, which are reported on their own in
    // `prices`.
    EXPECT_EQ(real[0].wrote, QStringList{"flags"});
    EXPECT_EQ(real[1].wrote, QStringList{"tabela retirada"});
    EXPECT_EQ(real[2].why, "lucro não positivo");
    ASSERT_TRUE(real[0].prices);
    // The array counts from 0, so index 1 is slot 2, the 30-day price.
    EXPECT_EQ((*real[0].prices)[1], 150);
    EXPECT_EQ(price(1000001, 2), 150);
    EXPECT_EQ(outcomes(), (QStringList{"SIM", "SIM", "NÃO"}));

    // The dry run fills the same counts as the real one: its two "saved" lines are those that
    // would have been saved. It names no list file because it writes none, and stoppedAt 0 means
    // that the run reached the last line.
    ASSERT_EQ(ends.size(), 2);
    EXPECT_TRUE(ends[0].dryRun);
    EXPECT_EQ(ends[0].listFile, "");
    EXPECT_EQ(ends[1].listFile, path("listas/CalcTemp.xml"));
    for (const BatchRunReport& end : ends) {
        EXPECT_TRUE(end.started);
        EXPECT_EQ(end.lines, 3);
        EXPECT_EQ(end.saved, 2);
        EXPECT_EQ(end.refused, 1);
        EXPECT_EQ(end.failed, 0);
        EXPECT_EQ(end.stoppedAt, 0);
    }
}

TEST_F(AutomaticRunTest, ACodeTheStoreDoesNotHoldOrAPriceTheClerkMayNotChangeIsNeverSaved) {
    product(1000001, 1000001, 100);
    // Promotion 101 is protected; ANA may change it, BETO may not.
    {
        db::Database support;
        support.setDatabaseName(path("suporte.fdb"));
        support.connect();
        support.execute(
            "INSERT INTO Propriedade (ID, Nome, Valor) VALUES (4, "
            "'PERMISSAO_CALCULO_PROMOCOES', 'P: \"101;102\", ANA')");
    }
    // Puts the family under promotion 101, one of the protected numbers in the property above.
    store("VALDOR").execute("insert into N_Promocao (Produto, flag2) values (1000001, 101)");
    struct Case {
        const char* user;
        qint64 code;
        const char* why;
    } cases[] = {
        {"ANA", 1000009, "código não encontrado"},
        {"BETO", 1000001, "preços bloqueados pela promoção do produto"},
    };
    for (const Case& c : cases) {
        open(c.user);
        std::vector<BatchLineReport> lines;
        window->automaticRun().onLine = [&](const BatchLineReport& l) { lines.push_back(l); };
        Choices choices;
        // With the profit check out of the way, a refusal can only come from the unknown code or
        // the promotion lock.
        choices.allowNegativeProfit = true;
        automatic({{{"Codigo", c.code}, {"NovoPreco2", 150}, {"ABC", "-"}}}, choices);
        EXPECT_EQ(outcomes(), QStringList{"NÃO"}) << c.user;
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].why, c.why);
        EXPECT_EQ(writes(), QStringList()) << c.user;
        // The seed record from product() has no user, so a record with one would mean that a save
        // went through.
        EXPECT_TRUE(
            store("VALDOR").query("select * from Calculo where Usuario is not null").empty())
            << c.user;
    }
    EXPECT_EQ(price(1000001, 2), 100);
}

// One bad value refuses the whole line, including flags, class and table changes that are valid in
// themselves. The lines around it run as usual, and a dry run gives the same verdicts.
TEST_F(AutomaticRunTest, ALineWithAValueNoStoreTakesWritesNothingAndTheOthersRunAsInADryRun) {
    for (const qint64 code :
         {1000001, 1000002, 1000003, 1000004, 1000005, 1000006, 1000007, 1000008, 1000009, 1000010})
        product(code, code, 100);
    product(7000004, 1000004, 90);
    tableRows("VALDOR", {{1000006, "INDICAR"}});
    open("ANA");
    // Each bad line also asks for a write that would go through on its own.
    struct Case {
        Line line;
        const char* reason;  // empty for a good line
    } cases[] = {
        {{{"Codigo", 1000001}, {"NovoPreco2", 150}, {"Flag1", "5"}, {"ABC", "B"}}, ""},
        {{{"Codigo", 1000002}, {"NovoPreco2", 150}, {"Flag1", "S"}},
         "Flag 1 'S' não é um número inteiro"},
        {{{"Codigo", 1000003}, {"NovoPreco2", 150}, {"Flag2", "1,5"}, {"ABC", "C"}},
         "Flag 2 '1,5' não é um número inteiro"},
        {{{"Codigo", 7000004}, {"NovoPreco2", 150}, {"Quantidade", "dez"}, {"Flag1", "3"}},
         "Quantidade 'dez' não é um número inteiro"},
        {{{"Codigo", 1000005}, {"NovoPreco2", -5}, {"Flag3", "2"}},
         "Novo Preço 2 -5 não é maior que 0"},
        {{{"Codigo", 1000006}, {"NovoPreco2", 1e-300}, {"Tabela", "N"}},
         "Novo Preço 2 1e-300 é menor que 0,01"},
        {{{"Codigo", 1000007}, {"NovoPreco2", 1e308}, {"Flag1", "1"}},
         "Novo Preço 2 1e+308 não é menor que 1.000.000,00"},
        {{{"Codigo", 1000008}, {"NovoPreco2", 150}, {"ABC", "a"}},
         "ABC 'a' não é uma letra de A a Z"},
        {{{"Codigo", 1000009}, {"NovoPreco2", 150}, {"Empresa", "RUVEX"}, {"Flag1", "4"}},
         "a linha é da loja RUVEX, e o cálculo é na loja VALDOR"},
        {{{"Codigo", 999}, {"NovoPreco2", 150}, {"Flag1", "4"}},
         "Código 999 não é de produto (de 1000000 a 9999999)"},
        {{{"Codigo", 1000010}, {"NovoPreco2", 150}}, ""},
    };
    std::vector<Line> lines;
    for (const Case& c : cases) lines.push_back(c.line);

    AutomaticRun& run = window->automaticRun();
    std::vector<BatchLineReport> dry, real;
    run.dryRun = true;
    window->AIBOrvek().setReadOnly(true);
    run.onLine = [&](const BatchLineReport& l) { dry.push_back(l); };
    automatic(lines);
    run.dryRun = false;
    window->AIBOrvek().setReadOnly(false);
    run.onLine = [&](const BatchLineReport& l) { real.push_back(l); };
    automatic(lines);

    const BatchList list = written();
    ASSERT_EQ(list.rowCount(), std::size(cases));
    ASSERT_EQ(dry.size(), std::size(cases));
    ASSERT_EQ(real.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // An empty reason marks a line that has to be saved.
        const bool good = *cases[i].reason == 0;
        EXPECT_EQ(list.asString(int(i), "Calculado"), good ? "SIM" : "NÃO") << i + 1;
        if (!good) {
            EXPECT_EQ(list.asString(int(i), "Motivo"), QString(cases[i].reason) + "; nada gravado");
        }
        EXPECT_EQ(real[i].saved, good) << i + 1;
        // The dry run foretold each line.
        EXPECT_EQ(dry[i].saved, real[i].saved) << i + 1;
        EXPECT_EQ(dry[i].outcome(false), real[i].outcome(false)) << i + 1;
        EXPECT_EQ(dry[i].prices, real[i].prices) << i + 1;
    }
    EXPECT_EQ(list.asString(0, "Motivo"), "gravado: preços, flags");
    // Only the good lines wrote: their prices and records, and one family's flags.
    EXPECT_EQ(writes(), (QStringList{"Produtos 1000001", "Calculo 1000001", "Produtos 1000010",
                                     "Calculo 1000010"}));
    EXPECT_EQ(store("VALDOR").query("select count(*) as n from N_Promocao").value("n").toInt(), 1);
    // Flag1 5 and class B come from the first line; the empty places between them are flag2 and
    // flag3.
    EXPECT_EQ(flags(1000001), "5   'B'");
    // The line of 1000006 asked for this row to be removed, but its price was refused, so the row
    // stays.
    EXPECT_EQ(promotionRows(), QStringList{"1000006:INDICAR"});
    for (const qint64 code : {1000002, 1000005, 1000006, 1000007, 1000009})
        EXPECT_EQ(price(code, 2), 100) << code;
    expectMarksRestored();
}

// Follows the reason text through both kinds of run. It starts with why a line was refused, if it
// was, and then names what was written all the same or says "nada gravado".
TEST_F(AutomaticRunTest, ALinesOutcomeSaysWhatItWroteAndWhatItDidNot) {
    for (const qint64 code : {1000001, 1000002, 1000003}) product(code, code, 100);
    tableRows("VALDOR", {{1000001, "INDICAR"}});
    open("ANA");
    // A list file written before the outcomes had their reason.
    std::vector<FieldDef> earlier = ListFields();
    // Drops the last field, the reason, and the assertion makes sure that it was this one. The run
    // must still be able to give reasons for a list that was saved without that field.
    earlier.pop_back();
    ASSERT_EQ(earlier.back().name, "Quantidade");
    automaticFrom(listFile(
        {
            // Flags and the table row go before the price is refused.
            {{"Codigo", 1000001}, {"NovoPreco2", 1}, {"Flag1", "5"}, {"Tabela", "N"}},
            // A table row that is not there is not said to be removed.
            {{"Codigo", 1000002}, {"NovoPreco2", 150}, {"Tabela", "N"}, {"ABC", "-"}},
            {{"Codigo", 1000009}, {"NovoPreco2", 150}, {"Flag1", "7"}},
        },
        earlier));
    // In a calculating run the flags and table changes are made before the product is loaded and
    // priced, so they remain when the price is refused or the code is not found. The price-only
    // run further down writes nothing for an unknown code.
    const QStringList calculated = {"lucro não positivo; gravado só: flags, tabela retirada",
                                    "gravado: preços", "código não encontrado; gravado só: flags"};
    EXPECT_EQ(outcomes(), (QStringList{"NÃO", "SIM", "NÃO"}));
    EXPECT_EQ(Reasons(written()), calculated);
    EXPECT_EQ(Reasons(shownList), calculated);
    EXPECT_EQ(flags(1000001), "5   ''");
    EXPECT_EQ(promotionRows(), QStringList());

    // Price-only: a code the store does not hold has nothing written, not "SIM".
    Choices priceOnly;
    priceOnly.priceOnly = true;
    // Drops the writes of the calculating run, so that the check below sees the price-only run
    // alone.
    forgetWrites();
    automatic({{{"Codigo", 1000009}, {"NovoPreco2", 100}, {"RegraPrecoCalculo", true}},
               {{"Codigo", 1000008},
                {"NovoPreco1", 10},
                {"NovoPreco2", 11},
                {"NovoPreco3", 12},
                {"NovoPreco4", 13},
                {"NovoPreco5", 14},
                {"NovoPreco6", 15}},
               {{"Codigo", 1000003},
                {"NovoPreco2", 11},
                {"Quantidade", "7"},
                {"Flag2", "8"},
                {"ABC", "-"}}},
              priceOnly);
    EXPECT_EQ(outcomes(), (QStringList{"NÃO", "NÃO", "NÃO"}));
    // The third line gives a price for slot 2 only, and the reason names slot 1 as the first one
    // missing. Its flags and quantity are written even so.
    EXPECT_EQ(Reasons(written()), (QStringList{"código não encontrado; nada gravado",
                                               "código não encontrado; nada gravado",
                                               "sem o preço 1; gravado só: flags, quantidade 7"}));
    EXPECT_EQ(writes(), QStringList{"Produtos 1000003"});
    EXPECT_EQ(row("Produtos", 1000003)["Quant1"].toInt(), 7);
}

TEST_F(AutomaticRunTest, APriceOnlyLineIsWrittenWholeOrNotAtAll) {
    for (const qint64 code : {1000001, 1000002, 1000003}) product(code, code, 80);
    // The second line's table row fails, after its flags and prices.
    store("VALDOR").execute("CREATE EXCEPTION sem_tabela 'tabela fora do ar'");
    // The trigger fails for 1000002 alone, so the first line can prove that saving works. An
    // exception raised in a trigger makes the insert that fired it fail, and that reaches the run
    // as a database error.
    store("VALDOR").execute(
        "CREATE TRIGGER tabela_falha FOR Tabela BEFORE INSERT AS BEGIN IF (NEW.Codigo = "
        "1000002) THEN EXCEPTION sem_tabela; END");
    // In Firebird a user other than the owner needs this right to raise the exception.
    store("VALDOR").execute("GRANT USAGE ON EXCEPTION sem_tabela TO PUBLIC");
    open("ANA");
    Choices choices;
    choices.priceOnly = true;
    std::vector<BatchLineReport> lines;
    window->automaticRun().onLine = [&](const BatchLineReport& l) { lines.push_back(l); };
    ui.clearBoxes();
    automatic(
        {
            {{"Codigo", 1000001}, {"NovoPreco2", 100}, {"RegraPrecoCalculo", true}, {"Flag1", "1"}},
            {{"Codigo", 1000002},
             {"NovoPreco2", 100},
             {"RegraPrecoCalculo", true},
             {"Flag1", "2"},
             {"Quantidade", "5"},
             {"Tabela", "S"}},
            {{"Codigo", 1000003}, {"NovoPreco2", 100}, {"RegraPrecoCalculo", true}},
        },
        choices);
    // A database failure ends the run, unlike a refused line: the third line is sound but is
    // reported as not executed.
    EXPECT_EQ(outcomes(), (QStringList{"SIM", "NÃO", "NÃO"}));
    const QStringList reasons = Reasons(written());
    EXPECT_EQ(reasons[0], "gravado: preços, flags");
    EXPECT_TRUE(reasons[1].startsWith("falha: ")) << reasons[1].toStdString();
    EXPECT_TRUE(reasons[1].contains("tabela fora do ar")) << reasons[1].toStdString();
    EXPECT_TRUE(reasons[1].endsWith("; nada gravado")) << reasons[1].toStdString();
    EXPECT_EQ(reasons[2], "não executada; nada gravado");
    // Flags, prices and quantity of the second line went in before the table row failed. All of
    // them must be gone again: no flags row, price 80 and quantity 3 instead of 100 and 5.
    EXPECT_EQ(flags(1000002), "none");
    EXPECT_EQ(price(1000002, 2), 80);
    EXPECT_EQ(row("Produtos", 1000002)["Quant1"].toInt(), 3);
    EXPECT_EQ(price(1000001, 2), 100);
    ASSERT_EQ(lines.size(), 3);
    // The report has to follow the rollback too and must not list the flags that were undone.
    EXPECT_TRUE(lines[1].wrote.isEmpty());
    expectMarksRestored();
}

// A calculated line too: its flags and the family its save writes are one
// transaction, so a save that fails takes the line's flags with it.
TEST_F(AutomaticRunTest, ACalculatedLineIsWrittenWholeOrNotAtAll) {
    for (const qint64 code : {1000001, 1000002}) product(code, code, 100);
    store("VALDOR").execute("CREATE EXCEPTION sem_calculo 'calculo fora do ar'");
    // Both insert and update are caught, because product() has already stored a record for 1000002
    // that a save may update. For the same reason the trigger is created after the products;
    // earlier, it would have made the seeding fail.
    store("VALDOR").execute(
        "CREATE TRIGGER calculo_falha FOR Calculo BEFORE INSERT OR UPDATE AS BEGIN IF "
        "(NEW.Codigo = 1000002) THEN EXCEPTION sem_calculo; END");
    store("VALDOR").execute("GRANT USAGE ON EXCEPTION sem_calculo TO PUBLIC");
    open("ANA");
    std::vector<BatchLineReport> lines;
    window->automaticRun().onLine = [&](const BatchLineReport& l) { lines.push_back(l); };
    ui.clearBoxes();
    automatic({
        {{"Codigo", 1000001}, {"NovoPreco2", 150}, {"Flag1", "1"}, {"ABC", "-"}},
        {{"Codigo", 1000002}, {"NovoPreco2", 150}, {"Flag1", "2"}, {"ABC", "-"}},
    });
    EXPECT_EQ(outcomes(), (QStringList{"SIM", "NÃO"}));
    const QStringList reasons = Reasons(written());
    EXPECT_TRUE(reasons[1].contains("calculo fora do ar")) << reasons[1].toStdString();
    EXPECT_TRUE(reasons[1].endsWith("; nada gravado")) << reasons[1].toStdString();
    EXPECT_NE(flags(1000001), "none");
    EXPECT_EQ(flags(1000002), "none");
    EXPECT_EQ(price(1000001, 2), 150);
    // A save writes the product row before its calculation record, so a price still at 100 shows
    // that the finished first write was undone as well.
    EXPECT_EQ(price(1000002, 2), 100);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].wrote.isEmpty());
    expectMarksRestored();
}

// What counts is the promotion the family has after the line's own flags, not the one it had
// before. BETO is not among the users allowed to change promotions 101 and 102, so a line that
// sets 101 locks its own price, and a line that replaces 102 with 5 frees it.
TEST_F(AutomaticRunTest, PricesAreLockedByTheFamilysPromotionAsTheLineLeavesItAlsoInADryRun) {
    for (const qint64 code : {1000001, 1000002, 1000003}) product(code, code, 100);
    {
        db::Database support;
        support.setDatabaseName(path("suporte.fdb"));
        support.connect();
        support.execute(
            "INSERT INTO Propriedade (ID, Nome, Valor) VALUES (4, "
            "'PERMISSAO_CALCULO_PROMOCOES', 'P: \"101;102\", USUARIOS: ANA')");
    }
    store("VALDOR").execute("insert into N_Promocao (Produto, flag2) values (1000002, 102)");
    open("BETO");
    const std::vector<Line> lines = {
        // The line's own flag locks the prices; the other line's frees them.
        {{"Codigo", 1000001}, {"NovoPreco2", 150}, {"Flag2", "101"}},
        {{"Codigo", 1000002}, {"NovoPreco2", 150}, {"Flag2", "5"}},
        {{"Codigo", 1000003}, {"NovoPreco2", 150}},
    };
    // A price field that takes no focus for another cause is not the lock.
    const auto hideThe30DayPrice = [&] {
        // Hides the price field just for the third line, so that it cannot take the focus. The run
        // must then report a field that takes no edit and not blame a promotion.
        if ((*this)["Label8"].text().contains("1000003")) (*this)["VlCalculado2"].setVisible(false);
    };
    AutomaticRun& run = window->automaticRun();
    std::vector<BatchLineReport> dry, real;
    ui.onProcessEvents = hideThe30DayPrice;
    run.dryRun = true;
    window->AIBOrvek().setReadOnly(true);
    run.onLine = [&](const BatchLineReport& l) { dry.push_back(l); };
    automatic(lines);
    (*this)["VlCalculado2"].setVisible(true);
    // Nothing was written by the dry run, so the real one meets the old flags again. Equal
    // outcomes show that the dry run took account of each line's new flag although it never
    // reached the database.
    run.dryRun = false;
    window->AIBOrvek().setReadOnly(false);
    run.onLine = [&](const BatchLineReport& l) { real.push_back(l); };
    automatic(lines);
    ui.onProcessEvents = nullptr;
    (*this)["VlCalculado2"].setVisible(true);

    const QStringList expected = {
        "preços bloqueados pela promoção do produto; gravado só: flags",
        "gravado: preços, flags",
        "o preço de 30 dias não aceita edição; nada gravado",
    };
    ASSERT_EQ(real.size(), 3);
    ASSERT_EQ(dry.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(real[size_t(i)].outcome(false), expected[i]) << i + 1;
        EXPECT_EQ(dry[size_t(i)].outcome(false), expected[i]) << i + 1;
    }
    // The flag 101 of this line was written, but the price behind the lock was not touched.
    EXPECT_EQ(price(1000001, 2), 100);
    EXPECT_EQ(price(1000002, 2), 150);
}

TEST_F(AutomaticRunTest, OutcomesThatCannotBeWrittenAreShownAndTheCommandSaysSo) {
    for (const qint64 code : {1000001, 1000002}) product(code, code, 100);
    open("ANA");
    // Once the run has started, the working list can no longer be replaced.
    const QString working = path("listas/CalcTemp.xml");
    bool blocked = false;
    // A folder with the file's name takes the place of the working list, so the outcomes cannot be
    // saved there at the end. This is done once, after the run has already read its lines.
    ui.onProcessEvents = [&] {
        if (!blocked && (*this)["Label8"].text().endsWith("registro 1/2")) {
            blocked = true;
            QFile::remove(working);
            QDir().mkpath(working);
        }
    };
    std::optional<BatchRunReport> end;
    window->automaticRun().onEnd = [&](const BatchRunReport& r) { end = r; };
    ui.clearBoxes();
    const std::vector<Line> lines = {
        {{"Codigo", 1000001}, {"NovoPreco2", 150}, {"ABC", "-"}},
        {{"Codigo", 1000002}, {"NovoPreco2", 160}, {"ABC", "-"}},
    };
    automatic(lines);
    // The stores are not affected: both prices are saved although the list cannot record it.
    EXPECT_EQ(price(1000001, 2), 150);
    EXPECT_EQ(price(1000002, 2), 160);
    // The outcomes show from the run itself, and the clerk is told.
    EXPECT_EQ(shown, 2);
    // These rows come from the list the run holds in memory, as there is no file to read them
    // from.
    EXPECT_EQ(Reasons(shownList), (QStringList{"gravado: preços", "gravado: preços"}));
    const QStringList boxes = boxTexts();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const QString& b) {
        return b.contains(working) && b.contains("não ficaram gravados na lista");
    })) << boxes.join('\n').toStdString();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->saved, 2);
    EXPECT_EQ(end->listFile, working);
    EXPECT_TRUE(end->listFileFailure.contains(working));
    expectMarksRestored();

    // The same list through the unattended command: the summary, then the
    // failure on standard error, and the status of an output not written.
    QDir(working).removeRecursively();
    blocked = false;
    window->automaticRun().onEnd = nullptr;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    UnattendedBatch batch(ui, outStream, errStream);
    BatchRequest request;
    request.list = listFile(lines);
    const int exit = batch.run(*window, request);
    // The streams may still hold text, so they are flushed before the strings are read.
    outStream.flush();
    errStream.flush();
    EXPECT_EQ(exit, exit_status::kCantCreate);
    // The line breaks at both ends make this match a complete line of the summary, not a part of
    // one.
    EXPECT_TRUE(out.contains("\ngravadas 2, recusadas 0, com falha 0, de 2 linhas\n"))
        << out.toStdString();
    // The command must not point the user to a result list that was not written. The failure goes
    // to the error stream instead, as a single line.
    EXPECT_FALSE(out.contains("lista com os resultados"));
    EXPECT_TRUE(err.startsWith("precifix-batch: os resultados não foram gravados na lista: "))
        << err.toStdString();
    EXPECT_TRUE(err.contains(working)) << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
}

// In SOLIMBAG a line on the substitution path ends its save with the
// out-of-state step; the next line is loaded over that sheet and saves its
// prices as any other.
TEST_F(AutomaticRunTest, AnOutOfStateStepLeavesNoMarkOnTheLinesAfterIt) {
    substitutionFamily(1000031);
    purchase(1000031, "SOLIMBAG");
    product(1000032, 1000032, 100, "SOLIMBAG");
    open("ANA");
    run("select eLojas SOLIMBAG\n");
    // The lines name the store as SOLIMBA, one letter shorter than the SOLIMBAG selected in the
    // window, and the run accepts the two as the same store.
    automatic({{{"Codigo", 1000031}, {"Empresa", "SOLIMBA"}, {"NovoPreco2", 150}, {"ABC", "-"}},
               {{"Codigo", 1000032}, {"Empresa", "SOLIMBA"}, {"NovoPreco2", 160}, {"ABC", "-"}}});
    EXPECT_EQ(outcomes(), (QStringList{"SIM", "SIM"}));
    // Both prices must be in Valdor2, the slot for the 30-day price. The second is the one at
    // risk, as it is saved from a sheet that the out-of-state step has just used.
    EXPECT_EQ(price(1000031, 2, "SOLIMBAG"), 150);
    EXPECT_EQ(price(1000032, 2, "SOLIMBAG"), 160);
    EXPECT_FALSE(window->flags().outOfState);
}
