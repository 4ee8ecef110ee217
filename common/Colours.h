#pragma once

#include <QtGlobal>

namespace precifix {

// Colours as 0xRRGGBB.
using Rgb = quint32;

inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kGrey = 0xDDDDDD;  // locked fields
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kRed = 0xFF0000;
inline constexpr Rgb kBlue = 0x0000FF;

}  // namespace precifix
