/*
 * Brings back what the last calculation left in the database: a line of text telling who ran it
 * and when, from log_calculo, and the stored record from Calculo. ShowLastCalculationRecord copies
 * the record's columns to the fields first, then sets the engine's memory, the branch value and
 * the expense amount.
 */
#include "LastCalculation.h"

#include "Database.h"
#include "EngineMemory.h"
#include "Form.h"
#include "ProductAttributes.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"
#include "SheetSession.h"
#include "ShowProgress.h"

namespace precifix {
namespace {

// Newest first and cut to one row, so this is the latest entry of the code.
const QString kLastCalculationLineStatement = QStringLiteral(
    "Select First 1 usuario, data_hora From log_calculo Where (codigo = :Codigo) Order By "
    "data_hora Desc");

const QString kCalculationRecordStatement =
    QStringLiteral("Select * From Calculo Where (Codigo = :Codigo)");

}  // namespace

using enum NumberField;
using enum SheetControl;

void ShowLastCalculationLine(const SheetSession& session, qint64 code) {
    ShowProgress(session.sheet, "Verificando último cálculo do produto");
    const db::Result rows = session.db.query(kLastCalculationLineStatement, {{"Codigo", code}});
    session.fields[Label57].setText("Último Cálculo: " + rows.value("usuario").toString() + " em " +
                                    rows.value("data_hora").toString());
}

bool ShowLastCalculationRecord(const SheetSession& session, EngineMemory& memory,
                               qint64 referenceCode, double defaultIcmsEntrada) {
    const SheetControls& f = session.fields;
    ShowProgress(session.sheet, "Verificando último cálculo do produto");
    const db::Result rows =
        session.db.query(kCalculationRecordStatement, {{"Codigo", referenceCode}});
    // A CAT of 1 or more already on the sheet wins over the stored one.
    if (f[eCAT].integer() < 1) f[eCAT].setNumber(rows.value("CAT").toInt());
    if (rows.empty()) {
        f[eICMS_Entrada].setNumber(defaultIcmsEntrada);
        f[eDataEntrada].setDate(QDate::currentDate());
        return false;
    }
    const db::Row& r = rows[0];
    for (const CalculationRecordColumn& c : kCalculationRecordColumns)
        if (c.readBack) f[c.field].setNumber(r[c.column].toDouble());
    // Read from the fields, so the loop above must have filled them.
    memory.pisEntered = static_cast<double>(f[ePIS_Entrada].number());
    memory.cofinsEntered = static_cast<double>(f[eCofins_Entrada].number());
    const double filial = r["Vlr_Filial"].toDouble();
    // Zero counts as no branch value: the product's own custoFilial is shown. Any other value
    // replaces custoFilial too, so field and product agree.
    if (filial == 0) {
        f[eFilial].setNumber(session.product.custoFilial);
    } else {
        f[eFilial].setNumber(filial);
        session.product.custoFilial = filial;
    }
    f[vDespesas].setNumber(0);
    const long double despesas = f[eDespesas].number();
    // Expenses are a percentage: 5 on a VlCalculado2 of 200 gives 10.
    if (despesas > 0) f[vDespesas].setNumber(f[VlCalculado2].number() * (despesas / 100));
    return true;
}

}  // namespace precifix
