#pragma once

#include <QString>

namespace precifix::demodata {

// What kind of goods a family is; decides names, line, taxes and prices.
enum class Kind { Part, Tyre, Tube, Lubricant, Bicycle, ElectricBicycle, UsedBicycle, Imported };

// The last purchase of a family, per unit: what the calculation record keeps
// as the invoice and order values and the entry rates (percent).
struct Purchase {
    double notaFiscal = 0;
    double pedido = 0;
    double ipi = 0;
    double substituicao = 0;
    double pis = 0;
    double cofins = 0;
    double frete = 0;
    double icms = 0;
    double dollar = 0;  // exchange rate of an imported purchase, 0 otherwise
};

// One product of the demo stores: a family's normal product or one of its
// members in the promotional ranges, which share the family's attributes.
struct Product {
    int codigo = 0;
    int referencia = 0;
    QString tabela;  // "NR", "50" .. "90"
    Kind kind = Kind::Part;
    QString nome, tipo, cor, classe, fabricante, embalagem, filo, cstIcms, cstPis;
    int classeId = 0;
    int origem = 0;
    double listPrice = 0;                 // the 30-day price the family's prices are scaled around
    double discount = 0;                  // of a member, off the normal product's 30-day price
    double ipi = 0, pis = 0, cofins = 0;  // exit rates
    int quant = 0;
    Purchase purchase;
};

}  // namespace precifix::demodata
