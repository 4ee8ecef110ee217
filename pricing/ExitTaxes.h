#pragma once

#include "SheetCatalogue.h"

namespace precifix {

struct CalculationRun;

// The pieces the stores' exit-tax steps are made of. The amounts are on the
// 30-day price, from the rate fields as the step's rules left them; each is
// computed only for a rate above 0, the step having written 0 before.

// Locks ePIS_Saida and eCofins_Saida and writes their rates.
void LockPisCofins(const CalculationRun& run, long double pis, long double cofins);

// PIS and COFINS rates 0, locks untouched: used bikes and other exemptions.
void ClearPisCofins(const CalculationRun& run);

// Exit ICMS locked at the store's rate, without credit; none for a used bike
// or under any substitution rate.
void StoreIcms(const CalculationRun& run, long double rate);

// vICMS_Saida with the entry ICMS as credit (VALDOR).
void IcmsWithCredit(const CalculationRun& run);
// vICMS_Saida with credit, on the CAT share of the price (ARUNDA).
void IcmsWithCreditAndCat(const CalculationRun& run);
// vICMS_Saida without credit.
void IcmsWithoutCredit(const CalculationRun& run);
// vPIS_Saida and vCofins_Saida, less the entry amounts (may come out negative).
void PisCofinsAmounts(const CalculationRun& run);
// vIRPJ, vCSLL, vPrevidencia: the rate of the price, no credit.
void RateOfPrice(const CalculationRun& run, TaxFields tax);

// Steps of the stores without the tax: rate locked at 0, amount 0.
void NoPisCofins(const CalculationRun& run);
void NoIRPJ(const CalculationRun& run);
void NoCSLL(const CalculationRun& run);
void NoPrevidencia(const CalculationRun& run);

}  // namespace precifix
