/*
 * Finds a store's radio button by an exact, case-sensitive match on its code.
 */
#include "FooterStores.h"

namespace precifix {

QString FooterRadioOf(const QString& storeCode) {
    for (const FooterStore& s : kFooterStores)
        if (storeCode == QString::fromUtf8(s.storeCode)) return QString::fromUtf8(s.radio);
    return {};
}

}  // namespace precifix
