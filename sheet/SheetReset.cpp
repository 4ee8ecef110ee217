/*
 * Puts the sheet back to its starting values between two products. Constant lists of handles say
 * which fields are cleared, and SheetReset walks each list through ControlsOf, then sets the few
 * exceptions one by one. The product code, store and label are not set here.
 */
#include "SheetReset.h"

#include "FieldLock.h"
#include "Form.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"

namespace precifix {
namespace {

using F = NumberField;

// Costs and rates, then their amounts: zeroed on reset, around the prices
// beside the slots.
constexpr std::array kZeroedRates = {F::eNF,           F::ePedido,       F::eIPI_Entrada,
                                     F::eSubstituicao, F::ePIS_Entrada,  F::eCofins_Entrada,
                                     F::eFrete,        F::eICMS_Entrada, F::eValorFabrica,
                                     F::eFilial,       F::eCAT,          F::eICMS_Saida,
                                     F::eIPI_Saida,    F::ePIS_Saida,    F::eCofins_Saida,
                                     F::eIRPJ,         F::eCSLL,         F::eDespesas,
                                     F::eCusto,        F::eLucro,        F::ePREVIDENCIA};

// The array takes its size from its entries, so a new amount only has to be added here to be
// zeroed with the rest.
constexpr std::array kZeroedAmounts = {
    F::vIPI_Entrada,  F::vSubstituicao,  F::vPIS_Entrada, F::vCofins_Entrada, F::vFrete,
    F::vICMS_Entrada, F::vICMS_Saida,    F::vIPI_Saida,   F::vPIS_Saida,      F::vCofins_Saida,
    F::vDespesas,     F::vCartaoCredito, F::vIRPJ,        F::vCSLL,           F::vPrevidencia};

// Cleared with every product: the rule steps lock them for some products.
constexpr std::array kUnlockedRates = {F::eICMS_Saida, F::ePIS_Saida, F::eCofins_Saida};

}  // namespace

void SheetReset(Form& sheet) {
    // The day comes from this computer's clock, in local time.
    ControlOf(sheet, SheetControl::eData).setDate(QDate::currentDate());
    for (Control* field : ControlsOf<kZeroedRates>(sheet)) field->setNumber(0);
    for (Control* field : ControlsOf<kCurrentPriceFields>(sheet)) field->setNumber(0);
    for (Control* field : ControlsOf<kHeadStorePriceFields>(sheet)) field->setNumber(0);
    for (Control* field : ControlsOf<kZeroedAmounts>(sheet)) field->setNumber(0);
    // Left out of kZeroedRates because it restarts at 12 rather than 0; its amount vCartaoCredito
    // is zeroed with the others.
    ControlOf(sheet, F::eCartaoCredito).setNumber(12);
    ControlOf(sheet, F::ePromoNumerica).setNumber(0);
    // 0.01 has no exact binary form; the long double literal keeps the error smaller wherever that
    // type is wider than double.
    for (Control* field : ControlsOf<kSlotFields>(sheet)) field->setNumber(0.01L);
    // These rates are also in kZeroedRates, so the next product starts with them both at 0 and
    // unlocked, whatever the last one left.
    for (Control* field : ControlsOf<kUnlockedRates>(sheet)) UnlockField(*field);
    ControlOf(sheet, CheckBox::eECommerce).setChecked(false);
}

}  // namespace precifix
