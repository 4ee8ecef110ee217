#pragma once

#include <QChar>

namespace precifix {

// Virtual key codes as the key-down handlers see them (Windows values, so the
// handlers read like the window they model), and the characters of key press.
namespace Key {
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Delete = 0x2E;
inline constexpr int F5 = 0x74;
inline constexpr int F6 = 0x75;
}  // namespace Key

namespace KeyChar {
inline constexpr char16_t Back = u'\b';
inline constexpr char16_t Return = u'\r';
inline constexpr char16_t Escape = u'\x1b';
inline constexpr char16_t Tab = u'\t';
}  // namespace KeyChar

}  // namespace precifix
