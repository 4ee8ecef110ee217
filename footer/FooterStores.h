#pragma once

#include "SheetCatalogue.h"

#include <QString>

#include <array>
#include <optional>

namespace precifix {

// The footer's store selector: one radio button per store, in the order of
// the store combo, and cTotal ("TOTAL GERAL") last.
struct FooterStore {
    SheetControl radio;
    const char* storeCode;
};

inline constexpr std::array<FooterStore, 13> kFooterStores = {{
    {SheetControl::cValdor, "VALDOR"},
    {SheetControl::cQuelma, "RUVEX"},
    {SheetControl::cTibacuna, "TIBAÇUNA"},
    {SheetControl::cCorvelo, "CORVELO"},
    {SheetControl::cSolimba, "SOLIMBAG"},
    {SheetControl::cArunda, "ARUNDA"},
    {SheetControl::cPedalux, "PEDALUX"},
    {SheetControl::cKxSolimba, "KX-SOLIMBA"},
    {SheetControl::cKxPirava, "KX-PIRAVA"},
    {SheetControl::cKXM1, "KXM-1"},
    {SheetControl::cKxn1, "KXN-1"},
    {SheetControl::cTravona, "TRAVONA"},
    {SheetControl::cMutira, "MUTIRA"},
}};
inline constexpr SheetControl kTotalRadio = SheetControl::cTotal;

// The radio button of a store code; none for an unknown code.
std::optional<SheetControl> FooterRadioOf(const QString& storeCode);

}  // namespace precifix
