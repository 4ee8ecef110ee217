#pragma once

#include <QString>
#include <QStringList>

namespace precifix {

struct ProductAttributes;

// The texts of the information boxes that remind the user of the ICMS rates
// of the product's origin, in the order they are shown: for the store, the
// product line, the kinds and the product label (name and manufacturer).
// Each text is "ORIGEM DO PRODUTO", an empty line, then the rate lines,
// joined by carriage returns.
QStringList OriginNotes(const QString& store, const ProductAttributes& product,
                        const QString& label);

}  // namespace precifix
