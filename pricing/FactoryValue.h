#pragma once

namespace precifix {

struct CalculationRun;

// eValorFabrica: the order price plus the entry amounts the store pays.
void ValdorFactoryValue(const CalculationRun& run);
void SolimbagFactoryValue(const CalculationRun& run);
void PlainFactoryValue(const CalculationRun& run);

}  // namespace precifix
