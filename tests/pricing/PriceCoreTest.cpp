#include "CalculationSheet.h"
#include "FieldReadError.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "PriceCore.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "ScriptedUi.h"
#include "UnattendedDecisions.h"

#include <gtest/gtest.h>

#include <string>

using namespace precifix;

namespace {

using F = NumberField;

// A product as loading keeps it, by its name and manufacturer.
struct Kind {
    const char* name;
    const char* maker;
    int classeId;
    const char* filo;
    int origin;
    const char* cstIcms;
};

const Kind kKinds[] = {
    {"PARAFUSO X", "MARCA", 0, "B", 0, "00"},      {"PNEU 26", "VIPAL", 0, "M", 0, "60"},
    {"PNEU 29", "MARCA", 0, "O", 1, "00"},         {"CAMARA 26", "MARCA", 0, "M", 0, "10"},
    {"OLEO LUB", "MARCA", 0, "M", 1, "00"},        {"BICICLETA ELETRICA", "MARCA", 0, "B", 1, "00"},
    {"TINTA SPRAY", "MARCA", 0, "M", 0, "00"},     {"BIKE USADA", "MARCA", 1016, "B", 0, "00"},
    {"KIT MONTAGEM", "KIT MONT", 0, "O", 1, "60"},
};

const qint64 kCodes[] = {999999, 2000000, 5100000, 6200000, 7000500, 8500000, 9500000};

// The purchase, the loaded exit rates and the 30-day price, as texts.
const std::pair<F, const char*> kInputs[] = {
    {F::eNF, "100,00"},         {F::ePedido, "90,00"},       {F::eIPI_Entrada, "10,00"},
    {F::eSubstituicao, "0,00"}, {F::ePIS_Entrada, "1,65"},   {F::eCofins_Entrada, "7,60"},
    {F::eFrete, "5,00"},        {F::eICMS_Entrada, "12,00"}, {F::ePIS_Saida, "1,65"},
    {F::eCofins_Saida, "7,60"}, {F::eCAT, "80,00"},          {F::VlCalculado2, "137,77"},
};

ProductAttributes ProductOf(const Kind& k) {
    ProductAttributes p;
    p.nome = k.name;
    p.deriveKinds(QString(k.name) + " " + k.maker, k.name, k.classeId);
    p.filo = k.filo;
    p.origin = k.origin;
    p.cstIcms = k.cstIcms;
    p.ipiSaida = 10;
    p.preco1NR = 95.5;
    return p;
}

}  // namespace

// The core called on values alone gives, field by field, the figures the
// sheet's calculation writes on the window for the same input: the run, the
// slots with the rule check and the counter margins, in every store.
TEST(PriceCore, CalledDirectlyItGivesTheFiguresTheSheetsCalculationWrites) {
    for (const QString& store : StoreCodes()) {
        for (const Kind& kind : kKinds) {
            for (const qint64 code : kCodes) {
                SCOPED_TRACE(store.toStdString() + " " + kind.name + " " + std::to_string(code));
                const ProductAttributes product = ProductOf(kind);
                const QString label = QString(kind.name) + " " + kind.maker;
                // A rate typed for the product: it wins over the rules.
                EngineMemory memory;
                memory.icmsEntrada.enter(12);
                memory.icmsEntrada.leave(4.5);

                ScriptedUi ui;
                Form form("TFormPrincipal", ui);
                BuildCalculationSheet(form);
                ModuleFlags flags;
                UnattendedDecisions unattended;
                PricingEngine engine(form, product, flags, unattended);
                engine.wire();
                engine.memory() = memory;
                Control& lojas = form["eLojas"];
                lojas.setItemIndex(static_cast<int>(lojas.items().indexOf(store)));
                form["eCodigo"].setText(QString::number(code));
                form["lblProduto"].setText(label);
                for (const auto& [field, text] : kInputs) form[NameOf(field)].setText(text);
                engine.RunCalculation();
                engine.DerivePriceSlots();

                SheetValues values;
                for (const auto& [field, text] : kInputs) values.load(field, text);
                const CalculationInput input{product, memory, store, code, label};
                FieldMarks marks;
                EXPECT_EQ(Calculate(input, values, marks), CalculationOutcome::Calculated);
                UnattendedDecisions answers;
                EXPECT_EQ(DerivePriceSlots(input, values, answers), code / 1000000 == 7);
                CounterMargins(values);

                for (const NumberField f : kCalculationFields) {
                    const Control& field = form[NameOf(f)];
                    EXPECT_EQ(values.get(f), field.number()) << NameOf(f);
                    if (marks.lockOf(f) != FieldMarks::Lock::Untouched) {
                        EXPECT_EQ(marks.lockOf(f) == FieldMarks::Lock::Locked, field.readOnly())
                            << NameOf(f);
                    }
                }
                ASSERT_TRUE(marks.marginColour);
                EXPECT_EQ(*marks.marginColour, form["eLucro"].fontColor());
            }
        }
    }
}

// A field's value in the core is what the field shows after the same write,
// for every format of the sheet: rounded at the field's places, halves away
// from zero after the 18-digit step, thousands only in the text.
TEST(SheetValues, AWriteRoundsAsTheFieldItStandsFor) {
    ScriptedUi ui;
    Form form("TFormPrincipal", ui);
    BuildCalculationSheet(form);
    const long double values[] = {0,
                                  -0.0L,
                                  0.005L,
                                  0.015L,
                                  1.005L,
                                  2.675L,
                                  -2.675L,
                                  0.125L,
                                  0.00005L,
                                  0.12345L,
                                  1234567.5L,
                                  99.995L,
                                  1e15L,
                                  -1e-7L,
                                  1.0L / 3,
                                  2.0L / 3,
                                  123456789.123456789L,
                                  0.0005L,
                                  9.99995L,
                                  -0.00049L};
    for (std::size_t i = 0; i < kNumberFieldCount; ++i) {
        const auto f = static_cast<NumberField>(i);
        Control& field = form[NameOf(f)];
        for (const long double v : values) {
            SheetValues sheet;
            sheet.set(f, v);
            field.setNumber(v);
            EXPECT_EQ(sheet.get(f), field.number()) << NameOf(f) << " " << static_cast<double>(v);
            EXPECT_EQ(QString::fromStdString(sheet.writtenText(f)), field.text()) << NameOf(f);
        }
    }
}

// A text that is no number reads as the field reads it: the same failure,
// in the same words; a text with thousands dots or typed decimals reads as
// its number until written.
TEST(SheetValues, ALoadedTextReadsAsTheFieldReadsIt) {
    ScriptedUi ui;
    Form form("TFormPrincipal", ui);
    BuildCalculationSheet(form);
    Control& field = form["eNF"];
    for (const char* text : {"1.234,567", "12,", "-", "", " 7 "}) {
        SheetValues sheet;
        sheet.load(F::eNF, text);
        field.setText(text);
        EXPECT_EQ(sheet.get(F::eNF), field.number()) << text;
        EXPECT_FALSE(sheet.written(F::eNF));
    }
    for (const char* text : {",", "1,2,", "12a"}) {
        SheetValues sheet;
        sheet.load(F::eNF, text);
        field.setText(text);
        std::string core, window;
        try {
            sheet.get(F::eNF);
        } catch (const FieldReadError& e) {
            core = e.what();
        }
        try {
            field.number();
        } catch (const FieldReadError& e) {
            window = e.what();
        }
        EXPECT_FALSE(core.empty()) << text;
        EXPECT_EQ(core, window);
        sheet.set(F::eNF, 3);
        EXPECT_EQ(sheet.get(F::eNF), 3);
    }
    // A field never loaded nor written holds 0, as on a new sheet.
    EXPECT_EQ(SheetValues().get(F::VlBalcao6), 0);
}
