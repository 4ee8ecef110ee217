/*
 * Joins a product's eight values, each after its label, into one line; an empty value still leaves
 * its label and separator.
 */
#include "ItemsCaption.h"

namespace precifix {

QString ItemsCaption(const ProductItems& i) {
    const QString sep = QStringLiteral("  -  ");
    return "ESTOQUE: " + i.estoque + sep + "EMBALAGEM: " + i.embalagem + sep + "COR: " + i.cor +
           sep + "FILO: " + i.filo + sep + "TIPO: " + i.tipo + sep + "ORIGEM: " + i.origem + sep +
           "CST ICMS: " + i.cstIcms + sep + "CST PIS/COFINS: " + i.cstPis + "  ";
}

}  // namespace precifix
