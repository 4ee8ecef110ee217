#pragma once

#include <QString>

namespace precifix {

// What lblItens shows of a product, each value as text.
struct ProductItems {
    QString estoque;
    QString embalagem;
    QString cor;
    QString filo;
    QString tipo;
    QString origem;
    QString cstIcms;
    QString cstPis;
};

// "ESTOQUE: 12  -  EMBALAGEM: CX  -  ... CST PIS/COFINS: 01  ".
QString ItemsCaption(const ProductItems& items);

}  // namespace precifix
