#include "BatchList.h"
#include "ListLineCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace precifix {
namespace {

using Fields = std::map<QString, QVariant>;

// A good line of VALDOR with the given fields changed.
BatchList OneLine(const Fields& changed) {
    BatchList list;
    const int row = list.append();
    list.setValue(row, "Codigo", 1000001);
    list.setValue(row, "Empresa", "VALDOR");
    list.setValue(row, "NovoPreco2", 150);
    for (const auto& [field, value] : changed) list.setValue(row, field, value);
    return list;
}

const LineCheckRun kCalculating{"VALDOR", false, true};
const LineCheckRun kPriceOnly{"VALDOR", true, true};
const LineCheckRun kFlagsOnly{"VALDOR", false, false};

TEST(ListLineCheck, ALineWithAValueNoStoreTakesIsRefusedWithItsReason) {
    struct Case {
        Fields fields;
        LineCheckRun run;
        const char* problem;
    } cases[] = {
        {{{"Flag1", "S"}}, kCalculating, "Flag 1 'S' não é um número inteiro"},
        {{{"Flag2", "1,5"}}, kFlagsOnly, "Flag 2 '1,5' não é um número inteiro"},
        {{{"Flag3", "-1"}}, kPriceOnly, "Flag 3 '-1' é negativa"},
        {{{"ABC", "a"}}, kCalculating, "ABC 'a' não é uma letra de A a Z"},
        {{{"ABC", "5"}}, kFlagsOnly, "ABC '5' não é uma letra de A a Z"},
        {{{"Codigo", 999999}},
         kCalculating,
         "Código 999999 não é de produto (de 1000000 a 9999999)"},
        {{{"Codigo", 10000000}},
         kFlagsOnly,
         "Código 10000000 não é de produto (de 1000000 a 9999999)"},
        {{{"Codigo", QVariant()}}, kCalculating, "a linha não tem código"},
        {{{"Empresa", "RUVEX"}},
         kCalculating,
         "a linha é da loja RUVEX, e o cálculo é na loja VALDOR"},
        {{{"Empresa", ""}},
         kFlagsOnly,
         "a linha não diz de que loja é, e o cálculo é na loja VALDOR"},
        // The quantity a price-only run writes into the product, and the one a
        // calculation writes into the fields of a promotional table.
        {{{"Quantidade", "dez"}}, kPriceOnly, "Quantidade 'dez' não é um número inteiro"},
        {{{"Codigo", 7000001}, {"Quantidade", "dez"}},
         kCalculating,
         "Quantidade 'dez' não é um número inteiro"},
        {{{"Codigo", 5000001}, {"Quantidade", "-4"}}, kCalculating, "Quantidade '-4' é negativa"},
        {{{"NovoPreco2", -5}}, kCalculating, "Novo Preço 2 -5 não é maior que 0"},
        {{{"NovoPreco2", 1e-300}}, kPriceOnly, "Novo Preço 2 1e-300 é menor que 0,01"},
        {{{"NovoPreco2", 1e308}}, kCalculating, "Novo Preço 2 1e+308 não é menor que 1.000.000,00"},
        {{{"NovoPreco4", 0.004}}, kCalculating, "Novo Preço 4 0,004 é menor que 0,01"},
        {{{"NovoPreco6", -1}}, kPriceOnly, "Novo Preço 6 -1 não é maior que 0"},
        // A current price the run falls back on is written as well.
        {{{"NovoPreco2", 0}, {"Preco2", 1e300}},
         kCalculating,
         "Preço 2 1e+300 não é menor que 1.000.000,00"},
        {{{"Preco5", 2e6}}, kPriceOnly, "Preço 5 2000000 não é menor que 1.000.000,00"},
        {{{"Tabela", "S"}, {"CodRef", -1}}, kPriceOnly, "Cod Ref '-1' é negativa"},
    };
    for (const Case& c : cases) {
        const CheckedLine checked = CheckListLine(OneLine(c.fields), 0, c.run);
        EXPECT_EQ(checked.problem.toStdString(), c.problem) << c.problem;
    }
}

TEST(ListLineCheck, OnlyTheValuesTheRunWritesAreChecked) {
    struct Case {
        Fields fields;
        LineCheckRun run;
    } cases[] = {
        // No prices to calculate: the prices are not the run's business.
        {{{"NovoPreco2", -5}, {"Preco3", 1e308}}, kFlagsOnly},
        // By rule only the 30-day price is the line's.
        {{{"NovoPreco1", -5}, {"RegraPrecoCalculo", true}}, kPriceOnly},
        // Calculating, the current prices of the other slots are the sheet's.
        {{{"Preco3", 1e308}}, kCalculating},
        // A normal code has no promotional quantity to calculate with.
        {{{"Quantidade", "dez"}}, kCalculating},
        {{{"Quantidade", "dez"}}, kFlagsOnly},
        // A current price not above 0 is a missing one, as the run treats it.
        {{{"NovoPreco3", 0}, {"Preco3", -2}}, kPriceOnly},
        {{{"CodRef", -1}}, kPriceOnly},
    };
    for (const Case& c : cases) {
        const CheckedLine checked = CheckListLine(OneLine(c.fields), 0, c.run);
        EXPECT_EQ(checked.problem, "") << c.fields.begin()->first.toStdString();
    }
}

TEST(ListLineCheck, AGoodLineIsReadAsTheRunWritesIt) {
    const CheckedLine checked = CheckListLine(OneLine({{"Codigo", 5000001},
                                                       {"CodRef", 1000001},
                                                       {"Flag1", " 07"},
                                                       {"Flag3", "0"},
                                                       {"ABC", ""},
                                                       {"Tabela", "S"},
                                                       {"Quantidade", "12"},
                                                       {"NovoPreco1", 0},
                                                       {"NovoPreco3", 99.9},
                                                       {"Preco1", 80},
                                                       {"Preco2", 90}}),
                                              0, kPriceOnly);
    ASSERT_EQ(checked.problem, "");
    const ListLine& line = checked.line;
    EXPECT_EQ(line.code, 5000001);
    EXPECT_EQ(line.referenceCode, 1000001);
    EXPECT_EQ(line.flags[0], "7");
    EXPECT_EQ(line.flags[1], "");
    EXPECT_EQ(line.flags[2], "0");
    EXPECT_EQ(line.abc, "-");  // an empty class leaves the family's own
    EXPECT_TRUE(line.writesFlags());
    EXPECT_EQ(line.quantity, 12);
    EXPECT_EQ(line.newPrices, (std::array<double, 6>{0, 150, 99.9, 0, 0, 0}));
    // The current price of each slot without a new one.
    EXPECT_EQ(line.currentPrices, (std::array<double, 6>{80, 0, 0, 0, 0, 0}));

    // A list file may declare any field as text, or lack it.
    BatchList text({{"Codigo", FieldType::String, 10},
                    {"Empresa", FieldType::String, 10},
                    {"NovoPreco2", FieldType::String, 10}});
    text.setValue(text.append(), "Codigo", "1000002");
    text.setValue(0, "Empresa", "VALDOR");
    text.setValue(0, "NovoPreco2", "12,5");
    const CheckedLine fromText = CheckListLine(text, 0, kCalculating);
    EXPECT_EQ(fromText.problem, "");
    EXPECT_EQ(fromText.line.code, 1000002);
    EXPECT_EQ(fromText.line.newPrices[1], 12.5);
    EXPECT_FALSE(fromText.line.writesFlags());
    text.setValue(0, "Codigo", "1000006.5");
    EXPECT_EQ(CheckListLine(text, 0, kCalculating).problem,
              "Código 1000006,5 não é um número inteiro");
    text.setValue(0, "Codigo", "1000006");
    text.setValue(0, "NovoPreco2", "doze");
    EXPECT_EQ(CheckListLine(text, 0, kCalculating).problem, "Novo Preço 2 'doze' não é um número");
}

}  // namespace
}  // namespace precifix
