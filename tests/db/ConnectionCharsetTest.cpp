#include "ConnectionCharset.h"

#include <gtest/gtest.h>

using precifix::db::ConnectionCharset;

namespace {

// Characters of cp1252's bytes 0x80..0x9F; every other byte is its Latin-1
// character. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the C1 controls of the same number, as on Windows.
const char16_t kHighBytes[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar Cp1252Char(int byte) {
    return QChar(byte >= 0x80 && byte < 0xA0 ? kHighBytes[byte - 0x80] : char16_t(byte));
}

}  // namespace

TEST(ConnectionCharset, Win1252DecodesEveryByteAndEncodesItsCharacterBack) {
    const ConnectionCharset cs("win1252");
    QByteArray all;
    QString expected;
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        EXPECT_EQ(cs.decode(byte.constData(), 1), QString(Cp1252Char(b))) << b;
        EXPECT_EQ(cs.encode(QString(Cp1252Char(b))), byte) << b;
        all += byte;
        expected += Cp1252Char(b);
    }
    EXPECT_EQ(cs.decode(all.constData(), all.size()), expected);
    EXPECT_EQ(cs.encode(expected), all);
}

TEST(ConnectionCharset, Win1252WritesAQuestionMarkForEachUnitItCannotEncode) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QString(QChar(0x0080)), "?"},  // a C1 control whose byte holds the euro sign
        {QString(QChar(0x009F)), "?"},
        {QString(QChar(0x0100)), "?"},
        {QString(QChar(0x4E2D)), "?"},
        {QString(QChar(0xFFFD)), "?"},
        {QString(QChar(0xD800)), "?"},                  // a lone surrogate
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "??"},  // one character, two units
        {QString::fromUtf8("a\xE2\x82\xAC\xC4\x80z"), "a\x80?z"},
    };
    const ConnectionCharset cs("WIN1252");
    for (const Case& c : cases) EXPECT_EQ(cs.encode(c.text), c.bytes) << c.text.toStdString();
}
