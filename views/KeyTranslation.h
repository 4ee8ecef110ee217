#pragma once

#include <QChar>

#include <optional>

class QKeyEvent;

namespace precifix {

// A Qt key press as the window's key handlers see it: the virtual key code
// of common/Keys.h and the character it types (null for keys that type none).
struct TranslatedKey {
    int key = 0;
    QChar ch;
};

// nullopt for keys the window never hears of: modifiers alone, and keys with
// Ctrl or Alt held (shortcuts, mnemonics).
std::optional<TranslatedKey> TranslateKey(const QKeyEvent& event);

// The key a printable character is typed with, as a key press of it would
// reach the window (pasted text goes in this way).
TranslatedKey TranslateCharacter(QChar ch);

}  // namespace precifix
