#include "LastCalculation.h"

#include "Database.h"
#include "EngineMemory.h"
#include "Form.h"
#include "ProductAttributes.h"
#include "SheetSession.h"
#include "ShowProgress.h"

namespace precifix {
namespace {

const QString kLastCalculationLineStatement = QStringLiteral(
    "Select First 1 usuario, data_hora From log_calculo Where (codigo = :Codigo) Order By "
    "data_hora Desc");

const QString kCalculationRecordStatement =
    QStringLiteral("Select * From Calculo Where (Codigo = :Codigo)");

// Fields of the sheet and the Calculo columns they are read back from.
struct RecordField {
    const char* field;
    const char* column;
};
const RecordField kRecordFields[] = {
    {"eNF", "Nota_Fiscal"},
    {"ePedido", "Pedido"},
    {"eIPI_Entrada", "IPI"},
    {"eSubstituicao", "Substituicao"},
    {"ePIS_Entrada", "PIS"},
    {"eCofins_Entrada", "Cofins"},
    {"eFrete", "Frete"},
    {"eICMS_Entrada", "ICM_Entrada"},
    {"eValorFabrica", "Valor_Fabrica"},
    {"eICMS_Saida", "ICM_Saida"},
    {"vSubstituicao", "Vlr_Financeiro"},
    {"vPIS_Entrada", "Vlr_PIS"},
    {"vPIS_Saida", "Pis_Saida"},
    {"vCofins_Entrada", "Vlr_Cofins"},
    {"vCofins_Saida", "Cofins_Saida"},
    {"vIPI_Entrada", "Vlr_IPI"},
    {"vFrete", "Vlr_Frete"},
    {"vICMS_Entrada", "Vlr_ICME"},
    {"vICMS_Saida", "Vlr_ICMS"},
    {"vIPI_Saida", "Vlr_IPI_Saida"},
};

}  // namespace

void ShowLastCalculationLine(Form& sheet, db::Database& db, qint64 code) {
    ShowProgress(sheet, "Verificando último cálculo do produto");
    const db::Result rows = db.query(kLastCalculationLineStatement, {{"Codigo", code}});
    sheet["Label57"].setText("Último Cálculo: " + rows.value("usuario").toString() + " em " +
                             rows.value("data_hora").toString());
}

bool ShowLastCalculationRecord(const SheetSession& session, EngineMemory& memory,
                               qint64 referenceCode, double defaultIcmsEntrada) {
    Form& sheet = session.sheet;
    ShowProgress(sheet, "Verificando último cálculo do produto");
    const db::Result rows =
        session.db.query(kCalculationRecordStatement, {{"Codigo", referenceCode}});
    if (sheet["eCAT"].integer() < 1) sheet["eCAT"].setNumber(rows.value("CAT").toInt());
    if (rows.empty()) {
        sheet["eICMS_Entrada"].setNumber(defaultIcmsEntrada);
        sheet["eDataEntrada"].setDate(QDate::currentDate());
        return false;
    }
    const db::Row& r = rows[0];
    for (const RecordField& f : kRecordFields) sheet[f.field].setNumber(r[f.column].toDouble());
    memory.pisEntered = static_cast<double>(sheet["ePIS_Entrada"].number());
    memory.cofinsEntered = static_cast<double>(sheet["eCofins_Entrada"].number());
    const double filial = r["Vlr_Filial"].toDouble();
    if (filial == 0) {
        sheet["eFilial"].setNumber(session.product.custoFilial);
    } else {
        sheet["eFilial"].setNumber(filial);
        session.product.custoFilial = filial;
    }
    sheet["vDespesas"].setNumber(0);
    const long double despesas = sheet["eDespesas"].number();
    if (despesas > 0)
        sheet["vDespesas"].setNumber(sheet["VlCalculado2"].number() * (despesas / 100));
    return true;
}

}  // namespace precifix
