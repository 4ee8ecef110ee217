#include "SheetReset.h"

#include "FieldLock.h"
#include "Form.h"

namespace precifix {
namespace {

const char* const kZeroed[] = {"eNF",
                               "ePedido",
                               "eIPI_Entrada",
                               "eSubstituicao",
                               "ePIS_Entrada",
                               "eCofins_Entrada",
                               "eFrete",
                               "eICMS_Entrada",
                               "eValorFabrica",
                               "eFilial",
                               "eCAT",
                               "eICMS_Saida",
                               "eIPI_Saida",
                               "ePIS_Saida",
                               "eCofins_Saida",
                               "eIRPJ",
                               "eCSLL",
                               "eDespesas",
                               "eCusto",
                               "eLucro",
                               "ePREVIDENCIA",
                               "vlAtual1",
                               "vlAtual2",
                               "vlAtual3",
                               "vlAtual4",
                               "VlAtual5",
                               "VlAtual6",
                               "vlValdor1",
                               "vlValdor2",
                               "vlValdor3",
                               "vlValdor4",
                               "VlValdor5",
                               "VlValdor6",
                               "vIPI_Entrada",
                               "vSubstituicao",
                               "vPIS_Entrada",
                               "vCofins_Entrada",
                               "vFrete",
                               "vICMS_Entrada",
                               "vICMS_Saida",
                               "vIPI_Saida",
                               "vPIS_Saida",
                               "vCofins_Saida",
                               "vDespesas",
                               "vCartaoCredito",
                               "vIRPJ",
                               "vCSLL",
                               "vPrevidencia"};

const char* const kPriceSlots[] = {"VlCalculado1", "VlCalculado2", "VlCalculado3",
                                   "VlCalculado4", "VlBalcao5",    "VlBalcao6"};

}  // namespace

void SheetReset(Form& sheet) {
    sheet["eData"].setDate(QDate::currentDate());
    for (const char* name : kZeroed) sheet[name].setNumber(0);
    sheet["eCartaoCredito"].setNumber(12);
    sheet["ePromoNumerica"].setNumber(0);
    for (const char* name : kPriceSlots) sheet[name].setNumber(0.01L);
    for (const char* name : {"eICMS_Saida", "ePIS_Saida", "eCofins_Saida"})
        UnlockField(sheet[name]);
    sheet["eECommerce"].setChecked(false);
}

}  // namespace precifix
