/*
 * Feeds the price core's table calculations from the sheet's controls and adds their one effect on
 * the sheet, the lock on eDespesas. TableCost loads the fields it needs and hands the core a
 * callback for the expense rate; that callback goes through the sheet overload of
 * TableExpenseRate, which locks before it asks the core.
 */
#include "TableCosts.h"

#include "ExpenseRates.h"
#include "FieldLock.h"
#include "Form.h"
#include "SheetControls.h"
#include "SheetValues.h"
#include "TableExitCost.h"

namespace precifix {
namespace {

using F = NumberField;

// What a table cost reads of the sheet.
constexpr std::array kTableCostFields = {
    F::eCAT,          F::eNF,        F::ePedido,      F::vIPI_Saida,    F::eICMS_Saida,
    F::vICMS_Entrada, F::ePIS_Saida, F::vPIS_Entrada, F::eCofins_Saida, F::vCofins_Entrada,
    F::eIRPJ,         F::eCSLL,      F::ePREVIDENCIA, F::eValorFabrica};

void LockExpenses(Form& sheet) { LockField(ControlOf(sheet, F::eDespesas)); }

}  // namespace

double TableCost(Form& sheet, const ProductAttributes& product, const QString& tableCode,
                 long double price30) {
    SheetValues values;
    const std::span<Control* const> fields = ControlsOf<kTableCostFields>(sheet);
    // Control i belongs to field i of kTableCostFields, so both must keep the same order.
    for (std::size_t i = 0; i < fields.size(); ++i)
        values.load(kTableCostFields[i], fields[i]->text());
    // Passed as a callback so that eDespesas is locked only if the core asks for the rate.
    return TableExitCost(values, price30,
                         [&] { return TableExpenseRate(sheet, product, tableCode); });
}

double TableExpenseRate(Form& sheet, const ProductAttributes& product, const QString& tableCode) {
    LockExpenses(sheet);
    return TableExpenseRate(product, tableCode);
}

}  // namespace precifix
