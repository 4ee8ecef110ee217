/*
 * Drives the price sheet through scripted key strokes, saves with F5 and reads back what reached
 * the Calculo record and the log_calculo history. Each test seeds a product family, opens the
 * window as a named user, loads a code, sets the 30-day price and saves. Whatever a test needs
 * from the sheet is captured before F5, because the save clears it. Calculo keeps one record per
 * code while log_calculo gains a line per save, and reloading a product turns that history into
 * the text of Label57.
 */
#include "Margin.h"
#include "SaveFixture.h"

#include <QDateTime>

#include <cmath>

using namespace precifix;
using precifix::test::FixtureProduct;

namespace {

class CalculationRecords : public test::SaveFixture {
protected:
    // The sheet's numbers as F5 finds them (a save clears the sheet).
    std::map<QString, double> numbers(std::initializer_list<const char*> fields) {
        // Narrowed to double because the columns are read back as double, so both sides of a
        // comparison have the same precision.
        std::map<QString, double> out;
        for (const char* f : fields) out[f] = static_cast<double>(number(f));
        return out;
    }
    // Counts the lines whoever wrote them, the database's trigger or the save, and looks only in
    // the VALDOR database.
    int historyLines(qint64 code) {
        return store("VALDOR")
            .query("SELECT COUNT(*) AS N FROM log_calculo WHERE codigo = :C", {{"C", code}})
            .value("N")
            .toInt();
    }
};

}  // namespace

TEST_F(CalculationRecords, TheRecordHoldsTheSheetAndTheDollarQuotesOnlyWhenShown) {
    // Each pass has its own code, so the second record can't be mistaken for the first. An origem
    // of 1 makes the dollar fields visible, 0 hides them.
    for (const bool imported : {true, false}) {
        FixtureProduct normal;
        normal.codigo = imported ? 1000021 : 1000022;
        normal.origem = imported ? 1 : 0;
        family("VALDOR", normal, {});
        open("ANA");
        load(normal.codigo);
        // Input uses a decimal comma and day before month: 02/03/2026 must come back as 2 March.
        run("type eNF 1234,56\ntype ePedido 1300\ntype eFrete 12,5\n"
            "type eDataEntrada 02/03/2026\n");
        if (imported)
            run("type eDolarNegociado 5,12\ntype eDolarPago 5,3\ntype eDtDolarNegociado "
                "10/01/2026\n"
                "type eDtDolarPago 11/01/2026\n");
        price30("150");
        (*this)["eCAT"].setText("45,70");  // the store's rule locks it; CAT is its whole part
        ASSERT_EQ((*this)["eDolar"].visible(), imported);
        // VlCalculado2 has no column in the list of pairs below; it is captured as the 30-day
        // price the margin is worked out from.
        const auto sheet =
            numbers({"eNF", "ePedido", "eFrete", "eIPI_Entrada", "eICMS_Saida", "eDespesas",
                     "eCusto", "vFrete", "vIPI_Entrada", "vICMS_Saida", "vPIS_Saida",
                     "vCofins_Saida", "vSubstituicao", "eFilial", "VlCalculado2"});
        // One millisecond of slack, so that a stored time slightly coarser than the clock does not
        // fall before the start.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        run("key F5\n");
        const QDateTime after = QDateTime::currentDateTime();

        const db::Row r = row("Calculo", normal.codigo);
        EXPECT_EQ(r["Loja"].toString(), "BRAVELO");
        EXPECT_EQ(r["Usuario"].toString(), "ANA");
        EXPECT_EQ(r["Lancado"].toString(), "SIM");
        const QDateTime saved(r["Data"].toDate(), r["Hora"].toTime());
        EXPECT_TRUE(saved >= before && saved <= after) << saved.toString().toStdString();
        EXPECT_EQ(r["Dt_Entrada"].toDate(), QDate(2026, 3, 2));
        // 45,70 gives 45, where rounding would give 46.
        EXPECT_EQ(r["CAT"].toInt(), 45);
        // Column names don't always follow the field names: vSubstituicao lands in Vlr_Financeiro.
        // A field added here must also be in the numbers() list above, as at() throws for one that
        // was not captured.
        for (const auto& [field, column] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {"eNF", "Nota_Fiscal"},
                 {"ePedido", "Pedido"},
                 {"eFrete", "Frete"},
                 {"eIPI_Entrada", "IPI"},
                 {"eICMS_Saida", "ICM_Saida"},
                 {"eDespesas", "Despesa"},
                 {"vFrete", "Vlr_Frete"},
                 {"vIPI_Entrada", "Vlr_IPI"},
                 {"vICMS_Saida", "Vlr_ICMS"},
                 {"vPIS_Saida", "Pis_Saida"},
                 {"vCofins_Saida", "Cofins_Saida"},
                 {"vSubstituicao", "Vlr_Financeiro"},
                 {"eFilial", "Vlr_Filial"},
                 {"eCusto", "Custo_Saida"},
             })
            EXPECT_DOUBLE_EQ(r[column].toDouble(), sheet.at(field)) << column;
        EXPECT_DOUBLE_EQ(r["Lucro"].toDouble(), static_cast<double>(MarginOf(
                                                    sheet.at("VlCalculado2"), sheet.at("eCusto"))));
        EXPECT_DOUBLE_EQ(r["dola_negociado"].toDouble(), imported ? 5.12 : 0);
        EXPECT_DOUBLE_EQ(r["dola_pago"].toDouble(), imported ? 5.3 : 0);
        EXPECT_DOUBLE_EQ(r["dola_calculado"].toDouble(), 0);
        // Without the dollar fields the dates hold a real 1 January 1900. A null column would read
        // as an invalid QDate and fail the comparison.
        EXPECT_EQ(r["dola_dt_negociado"].toDate(),
                  imported ? QDate(2026, 1, 10) : QDate(1900, 1, 1));
        EXPECT_EQ(r["dola_dt_recalculado"].toDate(),
                  imported ? QDate::currentDate() : QDate(1900, 1, 1));
    }
}

TEST_F(CalculationRecords, SavingTwiceKeepsOneRecordWithTheSecondSave) {
    FixtureProduct normal;
    normal.codigo = 1000023;
    family("VALDOR", normal, {});
    open("ANA");
    load(1000023);
    price30("150");
    run("key F5\n");
    // A second user and a second price tell the two saves apart: the record must hold 155 and
    // BETO, while the history keeps both lines.
    open("BETO");
    load(1000023);
    price30("155");
    run("key F5\n");
    const db::Result records =
        store("VALDOR").query("SELECT * FROM Calculo WHERE Codigo = 1000023");
    ASSERT_EQ(records.size(), 1);
    EXPECT_DOUBLE_EQ(records[0]["Vlr_30dd"].toDouble(), 155);
    EXPECT_EQ(records[0]["Usuario"].toString(), "BETO");
    EXPECT_EQ(historyLines(1000023), 2);
}

// The line loading shows comes from log_calculo: a database whose own trigger
// writes it gets no second line from the save, one without gets it from the
// save.
TEST_F(CalculationRecords, AReloadShowsWhoSavedAndWhenWhetherOrNotTheDatabaseKeepsTheHistory) {
    // The order matters: the trigger is dropped for the second pass and stays dropped, so the pass
    // that relies on it has to run first.
    for (const bool databaseTrigger : {true, false}) {
        if (!databaseTrigger) store("VALDOR").execute("DROP TRIGGER Calculo_Log");
        FixtureProduct normal;
        normal.codigo = databaseTrigger ? 1000024 : 1000025;
        family("VALDOR", normal, {"50"});
        // The 50000 sibling shares the last six digits: 1000024 gives 5000024. It is saved along
        // with the normal product and must get exactly one line too.
        const qint64 sibling = 5000000 + normal.codigo % 1000000;
        open("ANA");
        load(normal.codigo);
        price30("150");
        // A full second either side lets a data_hora kept to whole seconds pass.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        run("key F5\n");
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        EXPECT_EQ(historyLines(normal.codigo), 1) << databaseTrigger;
        EXPECT_EQ(historyLines(sibling), 1) << databaseTrigger;

        const db::Result line = store("VALDOR").query(
            "SELECT usuario, data_hora FROM log_calculo WHERE codigo = :C", {{"C", normal.codigo}});
        EXPECT_EQ(line.value("usuario").toString(), "ANA");
        const QDateTime when = line.value("data_hora").toDateTime();
        EXPECT_TRUE(when >= before && when <= after) << when.toString().toStdString();
        // The expected label is built from the stored time, not from the test's clock, so it has
        // to match to the second.
        load(normal.codigo);
        EXPECT_EQ(run("print Label57\n"),
                  "Label57=Último Cálculo: ANA em " + when.toString("dd/MM/yyyy HH:mm:ss") + "\n");
    }
}

TEST_F(CalculationRecords, AThirtyDayPriceOfZeroSavesFiniteCostsAndNoProfit) {
    FixtureProduct normal;
    normal.codigo = 1000026;
    family("VALDOR", normal, {"50", "60", "70", "80", "90"});
    open("ANA");
    load(1000026);
    // With a price of zero, the invoice over the price would be a division by zero; the checks
    // below show that no infinity or NaN reaches either table.
    price30("0");
    // The cost on a share of the price: the invoice over the price.
    (*this)["eCAT"].setText("50,00");
    (*this)["eNF"].setText("20,00");
    (*this)["ePedido"].setText("10,00");
    run("key F5\n");
    // The normal product and its five siblings, since each sibling's cost is worked out from a
    // price derived from the same zero.
    for (const qint64 code : {1000026, 5000026, 6000026, 7000026, 8000026, 9000026}) {
        const db::Row r = row("Calculo", code);
        EXPECT_EQ(r["Lucro"].toDouble(), 0) << code;
        EXPECT_TRUE(std::isfinite(r["Custo_Saida"].toDouble())) << code;
        EXPECT_TRUE(std::isfinite(row("Produtos", code)["Custo_Saida"].toDouble())) << code;
    }
    // Focus back on eCodigo shows that the save ran to its end.
    EXPECT_EQ(run("print focus\n"), "focus=eCodigo\n");
}
