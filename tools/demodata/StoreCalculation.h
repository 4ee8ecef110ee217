#pragma once

#include "CalculationSheet.h"
#include "DemoProduct.h"
#include "EngineDecisions.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "ScriptedUi.h"
#include "SheetControls.h"

namespace precifix::demodata {

// The engine answered as a clerk who keeps the prices the generator chose:
// a table-70000 price inside the rule asks nothing, one outside is kept.
class GeneratorAnswers final : public EngineDecisions {
public:
    RuleCheckAnswer answerRuleCheck(bool insideRule) override {
        return insideRule ? RuleCheckAnswer::NotAsked : RuleCheckAnswer::KeepPrice;
    }
    void unknownStore() override {}
    void focusAfterRuleCheck(Control&) override {}
};

// The calculation sheet of one store, filled the way loading fills it and
// priced by the store's own rule, so that what the demo data stores is what
// the window computes again when the product is loaded.
class StoreCalculation {
public:
    explicit StoreCalculation(const QString& store);

    // Puts the product, its purchase and its exit rates on the sheet, runs
    // the calculation at the 30-day price and derives the other price slots,
    // as leaving "30 dias" does. `normalCashPrice` is the slot-1 price of the
    // family's normal product, which the 70000 rule checks against.
    void calculate(const Product& product, double price30, double normalCashPrice);

    // The 30-day price at which the store's calculation leaves `margin`
    // percent of it; the sheet then holds a calculation near that price.
    double priceForMargin(const Product& product, double margin, double normalCashPrice);

    // A field's number after the last calculation.
    double number(NumberField field) const;

private:
    void run(const Product& product, double price30, double normalCashPrice);

    ScriptedUi ui_;
    Form sheet_{"TFormPrincipal", ui_};
    const SheetControls fields_{BuildCalculationSheet(sheet_)};
    ProductAttributes attributes_;
    ModuleFlags flags_;
    GeneratorAnswers answers_;
    PricingEngine engine_{sheet_, attributes_, flags_, answers_};
};

}  // namespace precifix::demodata
