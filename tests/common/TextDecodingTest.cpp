/*
 * Feeds DecodeText byte strings on both sides of the UTF-8 rules. Well-formed input must decode as
 * UTF-8, while a single malformed sequence sends the whole text to cp1252, even after a long plain
 * run.
 */
#include "TextDecoding.h"

#include <gtest/gtest.h>

using namespace precifix;

TEST(TextDecoding, OnlyWellFormedUtf8IsTakenAsUtf8) {
    struct Case {
        const char* bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"", true},
        {"C\xC3\xA1lculo \xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last code point
        {"\xEF\xBF\xBE", true},      // U+FFFE, a noncharacter but well formed
        {"caf\xE9", false},          // cp1252
        {"\xC3", false},             // cut short
        {"\xE2\x82", false},
        {"\xF0\x9F\x98", false},
        {"\x80", false},      // a continuation byte alone
        {"\xC0\xAF", false},  // overlong forms
        {"\xC1\xBF", false},
        {"\xE0\x80\xAF", false},
        {"\xF0\x80\x80\xAF", false},
        {"\xED\xA0\x80", false},  // surrogates
        {"\xED\xBF\xBF", false},
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xF8\x88\x80\x80\x80", false},
        {"\xFF", false},
        {"a long run of plain text before the cut \xC3", false},
    };
    for (const Case& c : cases) {
        // Built from a C string, so the array ends at the first NUL and no case can hold a zero
        // byte.
        const QByteArray bytes(c.bytes);
        // For caf\xE9 the expected text comes from DecodeCp1252, which reads E9 as é.
        EXPECT_EQ(DecodeText(bytes), c.utf8 ? QString::fromUtf8(bytes) : DecodeCp1252(bytes))
            << bytes.toHex().toStdString();
    }
}
