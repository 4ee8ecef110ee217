/*
 * Checks the translation of Qt key events into the key code and character that the window's
 * handlers expect. Keyboard events and single pasted characters take separate functions, and the
 * last test holds the two to the same result.
 */
#include "KeyTranslation.h"
#include "Keys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace precifix;

TEST(KeyTranslation, QtKeysBecomeTheWindowsKeyCodesAndCharacters) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int key;
        QChar ch;
    };
    // The code names the key and the character what it types: "a" gives the code 'A' but the
    // character 'a'. Keys that type nothing, such as F5 or Delete, carry a null character.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", Key::Return, u'\r'},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", Key::Return, u'\r'},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", Key::Escape, u'\x1b'},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", Key::Back, u'\b'},
        {Qt::Key_Tab, Qt::NoModifier, "\t", Key::Tab, u'\t'},
        {Qt::Key_F5, Qt::NoModifier, "", Key::F5, QChar()},
        {Qt::Key_F6, Qt::NoModifier, "", Key::F6, QChar()},
        {Qt::Key_Delete, Qt::NoModifier, "", Key::Delete, QChar()},
        {Qt::Key_A, Qt::NoModifier, "a", 'A', u'a'},
        {Qt::Key_5, Qt::NoModifier, "5", '5', u'5'},
        // A dot is not Delete, whose code is the dot's character code.
        {Qt::Key_Period, Qt::NoModifier, ".", 0xBE, u'.'},
        {Qt::Key_Comma, Qt::NoModifier, ",", 0xBC, u','},
        {Qt::Key_Ccedilla, Qt::NoModifier, "ç", 0xDF, u'ç'},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, c.text);
        const auto key = TranslateKey(event);
        // The result is empty for events that are no window key, so it must be checked before it
        // is read.
        ASSERT_TRUE(key) << c.qtKey;
        EXPECT_EQ(key->key, c.key) << c.qtKey;
        EXPECT_EQ(key->ch, c.ch) << c.qtKey;
    }
}

// Ctrl+V and Alt+N carry a text in their events and must still come back empty: the modifiers
// decide, not the presence of a text.
TEST(KeyTranslation, ModifiersAloneAndShortcutsAreNotWindowKeys) {
    EXPECT_FALSE(TranslateKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier)));
    EXPECT_FALSE(TranslateKey(QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16")));
    EXPECT_FALSE(TranslateKey(QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::AltModifier, "n")));
}

TEST(KeyTranslation, APastedCharacterComesAsTheKeyThatTypesIt) {
    for (const QChar ch : QStringLiteral("a5.,-ç ")) {
        // The key is 0, so the translation has only the text to go by, and it must still give the
        // same code as the direct call.
        const QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        const auto typed = TranslateKey(event);
        ASSERT_TRUE(typed) << int(ch.unicode());
        const TranslatedKey pasted = TranslateCharacter(ch);
        EXPECT_EQ(pasted.key, typed->key) << int(ch.unicode());
        EXPECT_EQ(pasted.ch, typed->ch) << int(ch.unicode());
    }
}
