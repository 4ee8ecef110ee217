#pragma once

namespace precifix {

struct CalculationRun;

// A store's tax situation: its factory value and its five exit-tax steps.
// Every rule runs them inside the same fixed order of shared steps.
struct StoreRule {
    using Step = void (*)(const CalculationRun&);
    Step factoryValue;
    Step exitICMS;
    Step exitPisCofins;
    Step exitIRPJ;
    Step exitCSLL;
    Step exitPrevidencia;
};

extern const StoreRule CalcValdor;
extern const StoreRule CalcRuvex;
extern const StoreRule CalcSolimbag;
extern const StoreRule CalcKxSolimba;
extern const StoreRule CalcTibacuna;
extern const StoreRule CalcArunda;
extern const StoreRule CalcCorvelo;
extern const StoreRule CalcKx;
extern const StoreRule CalcMutira;

// Entry steps, factory value, exit taxes, expenses, exit cost, branch value
// and margin, in that order. A failing step throws and ends the run there.
void RunStoreRule(const StoreRule& rule, const CalculationRun& run);

}  // namespace precifix
