/*
 * Makes control characters readable in a text and leaves line breaks as they are.
 */
#include "VisibleText.h"

namespace precifix {

QString WithVisibleControls(const QString& text) {
    const auto hidden = [](char16_t c) {
        return (c < 0x20 && c != u'\r' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
    };
    qsizetype i = 0;
    while (i < text.size() && !hidden(text[i].unicode())) ++i;
    // A text with nothing to replace is returned unchanged.
    if (i == text.size()) return text;
    QString out = text.left(i);
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A tab, 0x09, becomes "<U+0009>"; toUpper affects the hex letters.
        if (hidden(c))
            out += QStringLiteral("<U+%1>").arg(int(c), 4, 16, QLatin1Char('0')).toUpper();
        else
            out += QChar(c);
    }
    return out;
}

}  // namespace precifix
