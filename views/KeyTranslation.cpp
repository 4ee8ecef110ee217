#include "KeyTranslation.h"

#include "Keys.h"

#include <QKeyEvent>

namespace precifix {
namespace {

// Virtual key codes of the punctuation keys a clerk types into number fields.
// They must not be confused with the characters' own codes: "." is 0x2E, the
// code of Delete.
constexpr int kOemComma = 0xBC;
constexpr int kOemMinus = 0xBD;
constexpr int kOemPeriod = 0xBE;
constexpr int kOemOther = 0xDF;

int VirtualKeyOfCharacter(QChar ch) {
    const char16_t c = ch.toUpper().unicode();
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u' ') return c;
    switch (c) {
        case u',':
            return kOemComma;
        case u'-':
            return kOemMinus;
        case u'.':
            return kOemPeriod;
        default:
            return kOemOther;
    }
}

}  // namespace

std::optional<TranslatedKey> TranslateKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TranslatedKey{Key::Return, QChar(KeyChar::Return)};
        case Qt::Key_Escape:
            return TranslatedKey{Key::Escape, QChar(KeyChar::Escape)};
        case Qt::Key_Backspace:
            return TranslatedKey{Key::Back, QChar(KeyChar::Back)};
        case Qt::Key_Tab:
            return TranslatedKey{Key::Tab, QChar(KeyChar::Tab)};
        case Qt::Key_F5:
            return TranslatedKey{Key::F5, QChar()};
        case Qt::Key_F6:
            return TranslatedKey{Key::F6, QChar()};
        case Qt::Key_Left:
            return TranslatedKey{Key::Left, QChar()};
        case Qt::Key_Right:
            return TranslatedKey{Key::Right, QChar()};
        case Qt::Key_Up:
            return TranslatedKey{Key::Up, QChar()};
        case Qt::Key_Down:
            return TranslatedKey{Key::Down, QChar()};
        case Qt::Key_Delete:
            return TranslatedKey{Key::Delete, QChar()};
        default:
            break;
    }
    const QString text = event.text();
    if (text.size() != 1 || !text[0].isPrint()) return std::nullopt;
    return TranslateCharacter(text[0]);
}

TranslatedKey TranslateCharacter(QChar ch) { return TranslatedKey{VirtualKeyOfCharacter(ch), ch}; }

}  // namespace precifix
