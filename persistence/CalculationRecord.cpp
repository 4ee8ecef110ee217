/*
 * Writes a product's row in Calculo and its line in log_calculo, in two stages. ReadSheet takes
 * the time, user and sheet values once into a parameter list; SaveCalculationRecord then copies
 * that list for each code and adds what differs: code, cost, margin and the six prices. All codes
 * of one save therefore share the same time and purchase data, and ReadSheet has to run before the
 * first record is written.
 */
#include "CalculationRecord.h"

#include "Control.h"
#include "Margin.h"
#include "NumberText.h"
#include "SheetControls.h"

namespace precifix {

namespace {

// MATCHING (codigo) updates the row that has this code or inserts one, so a product's new
// calculation replaces its last. Each named parameter must be supplied by either ReadSheet or
// SaveCalculationRecord.
const QString kRecordStatement = QStringLiteral(
    "Update or Insert Into Calculo ( Loja, Data, Hora, Usuario, Dt_Entrada, Nota_Fiscal, IPI, "
    "Frete, Pedido, Vlr_Frete, ICM_Entrada, CAT, ICM_Saida, Despesa, Custo_Saida, Lucro, "
    "Vlr_AVista, Vlr_30dd, Vlr_3060dd, Vlr_306090dd, Vlr_BALCAO1, Vlr_BALCAO2, Lancado, Vlr_IPI, "
    "Vlr_ICME, Substituicao, Pis, Cofins, Valor_Fabrica, Vlr_Filial, Vlr_ICMS, Vlr_PIS, "
    "Vlr_Cofins, Codigo, Pis_Saida, Vlr_Financeiro, Cofins_Saida, IPI_Saida, Vlr_IPI_Saida, "
    "dola_negociado, dola_calculado, dola_pago, dola_recalculado, dola_dt_negociado, "
    "dola_dt_calculado, dola_dt_pago, dola_dt_recalculado ) Values ( :Loja, :Data, :Hora, "
    ":Usuario, :Dt_Entrada, :Nota_Fiscal, :IPI, :Frete, :Pedido, :Vlr_Frete, :ICM_Entrada, :CAT, "
    ":ICM_Saida, :Despesa, :Custo_Saida, :Lucro, :Vlr_AVista, :Vlr_30dd, :Vlr_3060dd, "
    ":Vlr_306090dd, :Vlr_Balcao1, :Vlr_Balcao2, :Lancado, :Vlr_IPI, :Vlr_ICME, :Substituicao, "
    ":Pis, :Cofins, :Valor_Fabrica, :Vlr_Filial, :Vlr_ICMS, :Vlr_PIS, :Vlr_Cofins, :Codigo, "
    ":Pis_Saida, :Vlr_Financeiro, :Cofins_Saida, :IPI_Saida, :Vlr_IPI_Saida, :dola_negociado, "
    ":dola_calculado, :dola_pago, :dola_recalculado, :dola_dt_negociado, :dola_dt_calculado, "
    ":dola_dt_pago, :dola_dt_recalculado ) MATCHING (codigo) ");

const QString kHistoryStatement = QStringLiteral(
    "Insert Into log_calculo (codigo, usuario, data_hora) Values (:codigo, :usuario, :data_hora)");

// An active trigger on Calculo whose body uses log_calculo.
const QString kHistoryTriggerStatement = QStringLiteral(
    "Select Count(*) as N From RDB$TRIGGERS t Join RDB$DEPENDENCIES d on "
    "(d.RDB$DEPENDENT_NAME = t.RDB$TRIGGER_NAME and d.RDB$DEPENDENT_TYPE = 2) Where "
    "t.RDB$RELATION_NAME = 'CALCULO' and d.RDB$DEPENDED_ON_NAME = 'LOG_CALCULO' and "
    "Coalesce(t.RDB$TRIGGER_INACTIVE, 0) = 0");

// In slot order: index 0 is the parameter of slot 1, index 5 that of slot 6.
const char* const kPriceParameters[] = {"Vlr_AVista",   "Vlr_30dd",    "Vlr_3060dd",
                                        "Vlr_306090dd", "Vlr_Balcao1", "Vlr_Balcao2"};

// What the dollar quotes are written as while their group is hidden.
const QDate kNoQuoteDate(1900, 1, 1);

}  // namespace

CalculationRecord::CalculationRecord(db::Database& db, const SheetControls& fields,
                                     const QString& userName)
    : db_(db), fields_(fields), userName_(userName) {}

// The answer is kept by database name because the connection can switch stores between saves. It
// lasts as long as this object, so a trigger added or deactivated meanwhile goes unnoticed until
// then.
bool CalculationRecord::historyKeptByDatabase() {
    auto it = keptByDatabase_.find(db_.databaseName());
    if (it == keptByDatabase_.end()) {
        const bool kept = db_.query(kHistoryTriggerStatement).value("N").toInt() > 0;
        it = keptByDatabase_.emplace(db_.databaseName(), kept).first;
    }
    return it->second;
}

void CalculationRecord::ReadSheet() {
    using enum NumberField;
    const auto value = [this](NumberField field) {
        return static_cast<double>(fields_[field].number());
    };
    // One reading of the clock serves Data, Hora and the history line's data_hora, so they agree
    // for every code of the save.
    when_ = QDateTime::currentDateTime();
    db::Params& params = sheetValues_;
    // Without this a second save would append its values behind those of the first.
    params.clear();
    // 47 is the number of parameters in kRecordStatement, counting those SaveCalculationRecord
    // adds.
    params.reserve(47);
    params.emplace_back("Loja", QStringLiteral("BRAVELO"));
    params.emplace_back("Data", when_.date());
    params.emplace_back("Hora", when_.time());
    params.emplace_back("Usuario", userName_);
    params.emplace_back("Dt_Entrada", fields_[SheetControl::eDataEntrada].date());
    for (const CalculationRecordColumn& c : kCalculationRecordColumns)
        if (c.written) params.emplace_back(c.column, value(c.field));
    params.emplace_back("CAT", fields_[eCAT].integer());
    params.emplace_back("Lancado", QStringLiteral("SIM"));
    params.emplace_back("Cofins_Saida",
                        static_cast<double>(RoundDecimal(fields_[vCofins_Saida].number(), 4)));
    // With the group hidden the record gets 0 and the placeholder date, which also overwrites
    // quotes an earlier calculation had stored.
    const bool quotes = fields_[SheetControl::eDolar].visible();
    for (const DollarQuoteField& q : kDollarQuoteFields) {
        params.emplace_back(QString("dola_") + q.column, quotes ? value(q.quote) : 0.0);
        params.emplace_back(QString("dola_dt_") + q.column,
                            quotes ? fields_[q.datePicker].date() : kNoQuoteDate);
    }
}

void CalculationRecord::SaveCalculationRecord(qint64 code, const PriceSet& prices) {
    // LinkedCode gives 0 for a link that is empty or not a number, so such a sibling is passed
    // over here.
    if (code == 0) return;
    // A copy, so that the next code starts again from the shared values alone.
    db::Params params = sheetValues_;
    params.emplace_back("Codigo", code);
    params.emplace_back("Custo_Saida", prices.cost);
    // The margin is measured on slot 2, the 30-day price, against the cost of this price set.
    params.emplace_back("Lucro", static_cast<double>(MarginOf(prices.price(2), prices.cost)));
    for (int slot = 1; slot <= 6; ++slot)
        params.emplace_back(kPriceParameters[slot - 1], prices.price(slot));

    const bool historyKept = historyKeptByDatabase();
    db_.inTransaction([&] {
        db_.execute(kRecordStatement, params);
        // Where a trigger already writes the line, an insert here would log the same calculation
        // twice.
        if (!historyKept)
            db_.execute(kHistoryStatement,
                        {{"codigo", code}, {"usuario", userName_}, {"data_hora", when_}});
    });
}

}  // namespace precifix
