/*
 * Puts the sheet's values back to their starting state between products. Fields are reached
 * through name lists, so a new cost or amount field is reset only once it is listed. The product's
 * name, stock line and out-of-state prices are left to ProductDisplayReset.
 */
#include "SheetReset.h"

#include "FieldLock.h"
#include "Form.h"
#include "PriceFields.h"

namespace precifix {
namespace {

// Costs and rates, then their amounts: zeroed on reset, around the prices
// beside the slots.
const char* const kZeroedRates[] = {"eNF",           "ePedido",       "eIPI_Entrada",
                                    "eSubstituicao", "ePIS_Entrada",  "eCofins_Entrada",
                                    "eFrete",        "eICMS_Entrada", "eValorFabrica",
                                    "eFilial",       "eCAT",          "eICMS_Saida",
                                    "eIPI_Saida",    "ePIS_Saida",    "eCofins_Saida",
                                    "eIRPJ",         "eCSLL",         "eDespesas",
                                    "eCusto",        "eLucro",        "ePREVIDENCIA"};

const char* const kZeroedAmounts[] = {
    "vIPI_Entrada",  "vSubstituicao",  "vPIS_Entrada", "vCofins_Entrada", "vFrete",
    "vICMS_Entrada", "vICMS_Saida",    "vIPI_Saida",   "vPIS_Saida",      "vCofins_Saida",
    "vDespesas",     "vCartaoCredito", "vIRPJ",        "vCSLL",           "vPrevidencia"};

}  // namespace

// The three exit rates are first zeroed with the other rates and later unlocked, so a lock set for
// one product does not carry over to the next.
void SheetReset(Form& sheet) {
    sheet["eData"].setDate(QDate::currentDate());
    for (Control* field : sheet.controls(kZeroedRates)) field->setNumber(0);
    for (Control* field : sheet.controls(kCurrentPrices)) field->setNumber(0);
    for (Control* field : sheet.controls(kHeadStorePrices)) field->setNumber(0);
    for (Control* field : sheet.controls(kZeroedAmounts)) field->setNumber(0);
    // This rate is in none of the zeroed lists; its amount, vCartaoCredito, is, and starts at
    // zero.
    sheet["eCartaoCredito"].setNumber(12);
    sheet["ePromoNumerica"].setNumber(0);
    // The slots are left out of the zeroed lists because they must stay above zero.
    for (Control* field : sheet.controls(kPriceSlots)) field->setNumber(0.01L);
    for (const char* name : {"eICMS_Saida", "ePIS_Saida", "eCofins_Saida"})
        UnlockField(sheet[name]);
    sheet["eECommerce"].setChecked(false);
}

}  // namespace precifix
