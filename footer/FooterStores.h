#pragma once

#include <QString>

#include <array>

namespace precifix {

// The footer's store selector: one radio button per store, in the order of
// the store combo, and cTotal ("TOTAL GERAL") last.
struct FooterStore {
    const char* radio;
    const char* storeCode;
};

inline constexpr std::array<FooterStore, 13> kFooterStores = {{
    {"cValdor", "VALDOR"},
    {"cQuelma", "RUVEX"},
    {"cTibacuna", "TIBAÇUNA"},
    {"cCorvelo", "CORVELO"},
    {"cSolimba", "SOLIMBAG"},
    {"cArunda", "ARUNDA"},
    {"cPedalux", "PEDALUX"},
    {"cKxSolimba", "KX-SOLIMBA"},
    {"cKxPirava", "KX-PIRAVA"},
    {"cKXM1", "KXM-1"},
    {"cKxn1", "KXN-1"},
    {"cTravona", "TRAVONA"},
    {"cMutira", "MUTIRA"},
}};
inline constexpr const char* kTotalRadio = "cTotal";

// The radio button of a store code; empty for an unknown code.
QString FooterRadioOf(const QString& storeCode);

}  // namespace precifix
