#pragma once

#include "CalculationSheet.h"
#include "EngineDecisions.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace precifix {

// The engine answered as the window answers it, with boxes on a ScriptedUi.
class WindowAnswers final : public EngineDecisions {
public:
    WindowAnswers(Form& sheet, UiPort& ui) : sheet_(sheet), ui_(ui) {}

    RuleCheckAnswer answerRuleCheck(bool insideRule) override {
        if (insideRule) return RuleCheckAnswer::NotAsked;
        return ui_.question(kOutOfRuleQuestion) ? RuleCheckAnswer::KeepPrice
                                                : RuleCheckAnswer::BackToRule;
    }
    void unknownStore() override { ui_.information(kUnknownStore); }
    void focusAfterRuleCheck(Control& cashSlot) override {
        sheet_.setFocus(cashSlot);
        cashSlot.selectAll();
    }

private:
    Form& sheet_;
    UiPort& ui_;
};

// The calculation sheet as the window builds it, with the engine wired to it.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        BuildCalculationSheet(form);
        engine.wire();
        setStore("VALDOR");
        put("eCodigo", "2000000");
        put("VlCalculado2", "100,00");
        // "Calcular" is there while "Exibir calculado" is unticked.
        form["btCalcular"].setVisible(true);
    }

    void setStore(const QString& store) {
        Control& lojas = form["eLojas"];
        lojas.setItemIndex(static_cast<int>(lojas.items().indexOf(store)));
    }

    // Name and manufacturer as loading shows them, with the kinds they give.
    void setProduct(const QString& name, const QString& maker = "MARCA", int classeId = 0) {
        product.nome = name;
        const QString label = name + " " + maker;
        form["lblProduto"].setText(label);
        product.deriveKinds(label, name, classeId);
    }

    QString text(const char* name) const { return form[name].text(); }
    // Writes a number as loading does, formatted with the field's decimals;
    // a text that is no number goes in as it stands.
    void put(const char* name, const QString& text) {
        Control& c = form[name];
        const auto v = ParseNumber(text);
        if (c.kind() == ControlKind::NumberEdit && v)
            c.setNumber(*v);
        else
            c.setText(text);
    }

    // The clerk types a value into a field and moves on to `next`.
    void typeAndLeave(const char* name, const QString& value, const char* next = "eQuantMaxima") {
        form.setFocus(name);
        form.type(form[name], value);
        form.setFocus(next);
    }

    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
    ProductAttributes product;
    ModuleFlags flags;
    WindowAnswers window{form, ui};
    PricingEngine engine{form, product, flags, window};
};

}  // namespace precifix
