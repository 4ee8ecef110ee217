#include "PriceFieldsExit.h"

#include "Form.h"
#include "ModuleFlags.h"

namespace precifix {
namespace {

const char* const kPriceFields[] = {"vlAtual1",  "vlAtual2",  "vlAtual3",  "vlAtual4",
                                    "VlAtual5",  "VlAtual6",  "vlValdor1", "vlValdor2",
                                    "vlValdor3", "vlValdor4", "VlValdor5", "VlValdor6",
                                    "vlrFora1",  "vlrFora2",  "vlrFora3",  "vlrFora4"};

}  // namespace

void eDataExit(Form& sheet, ModuleFlags& flags, const std::function<void()>& runCalculation) {
    flags.sheetChanged = true;
    if (sheet["chCalculado"].checked()) runCalculation();
}

void BindPriceFieldsExit(Form& sheet, ModuleFlags& flags, std::function<void()> runCalculation) {
    for (const char* name : kPriceFields)
        sheet[name].onExit = [&sheet, &flags, runCalculation] {
            eDataExit(sheet, flags, runCalculation);
        };
}

}  // namespace precifix
