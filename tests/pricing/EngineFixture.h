#pragma once

#include "CalculationSheet.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

namespace precifix {

// The calculation sheet as the window builds it, with the engine wired to it.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        BuildCalculationSheet(form);
        engine.wire();
        setStore("VALDOR");
        form["eCodigo"].setText("2000000");
        VlCalculado2 = "100,00";
    }

    Control& operator[](const char* name) { return form[name]; }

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

    // Field texts, set or read; `field = "1,00"` writes like a load does.
    struct Field {
        Form& form;
        const char* name;
        Field& operator=(const QString& text) {
            form[name].setText(text);
            return *this;
        }
        operator QString() const { return form[name].text(); }
    };
    Field field(const char* name) { return {form, name}; }
    QString text(const char* name) const { return form[name].text(); }
    void put(const char* name, const QString& text) { form[name].setText(text); }

    // The clerk types a value into a field and moves on to `next`.
    void typeAndLeave(const char* name, const QString& value, const char* next = "btCalcular") {
        form.setFocus(name);
        form.type(form[name], value);
        form.setFocus(next);
    }

    ScriptedUi ui;
    Form form{"TFormPrincipal", ui};
    ProductAttributes product;
    ModuleFlags flags;
    PricingEngine engine{form, product, flags};
    Field VlCalculado2{form, "VlCalculado2"};
};

}  // namespace precifix
