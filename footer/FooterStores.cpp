/*
 * Finds a store's radio button by an exact, case-sensitive match of its code.
 */
#include "FooterStores.h"

namespace precifix {

std::optional<SheetControl> FooterRadioOf(const QString& storeCode) {
    for (const FooterStore& s : kFooterStores)
        if (storeCode == QString::fromUtf8(s.storeCode)) return s.radio;
    return std::nullopt;
}

}  // namespace precifix
