#pragma once

#include <QString>

namespace precifix {

// What loading a product keeps for the engine, the save and the footer,
// besides what it puts on the sheet. Cleared when the focus enters the
// product code field.
struct ProductAttributes {
    qint64 referenceCode = 0;  // Codigo_Referencia, the family's normal product
    int origin = 0;            // Origem; 1 is an imported product
    QString filo;              // product line: "M", "O", ...
    QString cstIcms;
    QString cstPis;
    QString classe;
    QString nome;
    double custoFilial = 0;  // branch cost loaded with the product
    double ipiSaida = 0;     // exit IPI rate of the normal product
    double preco1NR = 0;     // slot-1 price of the normal product

    // Family members in the promotional ranges; empty when absent.
    QString cod50, cod60, cod70, cod80, cod90;

    // Promotion flags of the family.
    int flag1 = 0, flag2 = 0, flag3 = 0;
    QString flagAbc;

    // Kinds, derived from the label "Nome Fabricante" and the name.
    bool isUsedBike = false;
    bool isLubricant = false;
    bool isElectricBike = false;
    bool isBicycle = false;  // a bicycle or a bicycle assembly kit
    bool isPaint = false;
    bool isTyre = false;
    bool isTube = false;
    bool isTyreOrTube() const { return isTyre || isTube; }

    // Sets the kind flags from the product label and name.
    void deriveKinds(const QString& label, const QString& name, int classeId);
};

}  // namespace precifix
