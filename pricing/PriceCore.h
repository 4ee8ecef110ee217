#pragma once

#include "CalculationRun.h"
#include "CounterMargins.h"
#include "FieldMarks.h"
#include "PriceSlots.h"
#include "SheetValues.h"

#include <array>

namespace precifix {

// The price core: from the product, the store, the code, the product label
// and the sheet's values to every figure the calculation derives, without a
// control. Each step rounds what it writes as the field it writes rounds it
// (SheetValues); what the steps do to the fields beyond their values comes
// out in FieldMarks.

// The fields the calculation, the price slots and the counter margins read
// or write; the sheet's other fields are none of the core's business.
inline constexpr std::array<NumberField, 44> kCalculationFields = {NumberField::eNF,
                                                                   NumberField::ePedido,
                                                                   NumberField::eIPI_Entrada,
                                                                   NumberField::vIPI_Entrada,
                                                                   NumberField::eSubstituicao,
                                                                   NumberField::vSubstituicao,
                                                                   NumberField::ePIS_Entrada,
                                                                   NumberField::vPIS_Entrada,
                                                                   NumberField::eCofins_Entrada,
                                                                   NumberField::vCofins_Entrada,
                                                                   NumberField::eFrete,
                                                                   NumberField::vFrete,
                                                                   NumberField::eICMS_Entrada,
                                                                   NumberField::vICMS_Entrada,
                                                                   NumberField::eValorFabrica,
                                                                   NumberField::eFilial,
                                                                   NumberField::eCAT,
                                                                   NumberField::eICMS_Saida,
                                                                   NumberField::vICMS_Saida,
                                                                   NumberField::eIPI_Saida,
                                                                   NumberField::vIPI_Saida,
                                                                   NumberField::ePIS_Saida,
                                                                   NumberField::vPIS_Saida,
                                                                   NumberField::eCofins_Saida,
                                                                   NumberField::vCofins_Saida,
                                                                   NumberField::eCSLL,
                                                                   NumberField::vCSLL,
                                                                   NumberField::eIRPJ,
                                                                   NumberField::vIRPJ,
                                                                   NumberField::ePREVIDENCIA,
                                                                   NumberField::vPrevidencia,
                                                                   NumberField::eDespesas,
                                                                   NumberField::vDespesas,
                                                                   NumberField::eCusto,
                                                                   NumberField::eLucro,
                                                                   NumberField::VlCalculado1,
                                                                   NumberField::VlCalculado2,
                                                                   NumberField::VlCalculado3,
                                                                   NumberField::VlCalculado4,
                                                                   NumberField::VlBalcao5,
                                                                   NumberField::VlBalcao6,
                                                                   NumberField::eDifBalcao1,
                                                                   NumberField::eDifBalcao2,
                                                                   NumberField::ePromoNumerica};

enum class CalculationOutcome {
    NoProduct,     // the code is not above 0: nothing is computed
    UnknownStore,  // the store has no rule: nothing is computed
    Calculated,    // the rule ran, to its end or to the step that failed
};

// The store's rule: entry costs, factory value, exit taxes, expenses, exit
// cost, branch value and margin. A failing step (a value that cannot be
// read, a zero divisor) ends the run there; what was written before stays.
CalculationOutcome Calculate(const CalculationInput& input, SheetValues& values, FieldMarks& marks);

}  // namespace precifix
