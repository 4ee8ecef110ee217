/*
 * Checks, with no database involved, how a Value converts its QVariant and how a Result finds
 * columns. Texts follow Brazilian habits, with a decimal comma and the day first in dates. NULL
 * and empty texts read as defaults, while text that is not a number throws.
 */
#include "DatabaseError.h"
#include "Result.h"

#include <gtest/gtest.h>

using precifix::db::ConversionError;
using precifix::db::DatabaseError;
using precifix::db::Result;
using precifix::db::Value;

TEST(Value, NullReadsAsZeroEmptyOrInvalid) {
    const Value v;
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(v.toInt(), 0);
    EXPECT_EQ(v.toInt64(), 0);
    EXPECT_EQ(v.toDouble(), 0.0);
    EXPECT_EQ(v.toString(), QString());
    EXPECT_FALSE(v.toDate().isValid());
    EXPECT_FALSE(v.toDateTime().isValid());
}

TEST(Value, ConvertsBetweenNumbersAndTexts) {
    EXPECT_EQ(Value(QVariant(QStringLiteral(" 42 "))).toInt(), 42);
    EXPECT_EQ(Value(QVariant(QStringLiteral("1,5"))).toDouble(), 1.5);
    // With both separators present the dot groups thousands, giving 1234.5; a dot alone, as in the
    // next case, is the decimal point.
    EXPECT_EQ(Value(QVariant(QStringLiteral("1.234,5"))).toDouble(), 1234.5);
    EXPECT_EQ(Value(QVariant(QStringLiteral("2.25"))).toDouble(), 2.25);
    // An empty text counts as zero, unlike "abc" below, which throws.
    EXPECT_EQ(Value(QVariant(QStringLiteral(""))).toDouble(), 0.0);
    EXPECT_EQ(Value(QVariant(2.5)).toInt(), 2);  // ties to even
    EXPECT_EQ(Value(QVariant(3.5)).toInt(), 4);
    EXPECT_EQ(Value(QVariant(12.5)).toString(), QStringLiteral("12,5"));
    // The sum is really 0.30000000000000004, so the text must be rounded to hide the binary error.
    EXPECT_EQ(Value(QVariant(0.1 + 0.2)).toString(), QStringLiteral("0,3"));
    EXPECT_EQ(Value(QVariant::fromValue<qint64>(1000001)).toString(), QStringLiteral("1000001"));
    EXPECT_EQ(Value(QVariant::fromValue<qint64>(7)).toDouble(), 7.0);
    EXPECT_EQ(Value(QVariant(7)).toInt(), 7);
    EXPECT_EQ(Value(QVariant(true)).toDouble(), 1.0);
    EXPECT_EQ(Value(QVariant(QDate(2026, 3, 4))).toString(), QStringLiteral("04/03/2026"));
    EXPECT_EQ(Value(QVariant(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)))).toString(),
              QStringLiteral("04/03/2026 09:05:07"));
    EXPECT_EQ(Value(QVariant(QStringLiteral("04/03/2026"))).toDate(), QDate(2026, 3, 4));
    EXPECT_THROW(Value(QVariant(QStringLiteral("abc"))).toInt(), ConversionError);
    // A valid start is not enough: the trailing x makes the whole text fail.
    EXPECT_THROW(Value(QVariant(QStringLiteral("1,2x"))).toDouble(), ConversionError);
    // 2^40 does not fit an int, and plain truncation to 32 bits would silently give 0.
    EXPECT_THROW(Value(QVariant::fromValue<qint64>(1LL << 40)).toInt(), ConversionError);
}

TEST(Result, ColumnsByNameIgnoreCaseAndEmptyResultReadsNull) {
    Result r(QStringList{"ID", "VALOR"});
    // With no rows a known column reads as NULL, but an unknown name still throws, so a
    // misspelling shows up even on an empty result.
    EXPECT_TRUE(r.value("id").isNull());
    EXPECT_EQ(r.value("Id").toInt(), 0);
    EXPECT_THROW(r.value("nada"), DatabaseError);
    r.append({QVariant::fromValue<qint64>(7), QVariant(QStringLiteral("x"))});
    // value() on the result reads from the first row.
    EXPECT_EQ(r.value("id").toInt(), 7);
    EXPECT_EQ(r[0]["Valor"].toString(), "x");
    EXPECT_EQ(r[0][1].toString(), "x");
    EXPECT_THROW(r[0][2], DatabaseError);
}

TEST(Result, NamesFoldOnlyLettersAndBeyondAsciiAsQtDoes) {
    Result r(QStringList{"ESTOQUE_ATUAL", "A@", QString::fromUtf8("AÇÃO")});
    r.append({QVariant::fromValue<qint64>(1), QVariant::fromValue<qint64>(2),
              QVariant::fromValue<qint64>(3)});
    EXPECT_EQ(r[0]["Estoque_Atual"].toInt(), 1);
    EXPECT_EQ(r[0]["a@"].toInt(), 2);
    // Setting the case bit on any character would turn '@' (0x40) into '`' (0x60) and match the
    // column A@.
    EXPECT_THROW(r[0]["A`"], DatabaseError);  // '@' and '`' differ by the case bit only
    // '_' and DEL differ by the case bit only too.
    EXPECT_THROW(r[0][QStringLiteral("ESTOQUE") + QChar(0x7f) + QStringLiteral("ATUAL")],
                 DatabaseError);
    EXPECT_EQ(r[0][QString::fromUtf8("ação")].toInt(), 3);
    // Names written in the code are found without a QString; the same rules hold.
    EXPECT_EQ(r[0][QStringLiteral("estoque_atual")].toInt(), 1);
    EXPECT_EQ(r[0]["ação"].toInt(), 3);
    // The beginning of a column name, here of ESTOQUE_ATUAL, is not a match.
    EXPECT_THROW(r[0]["ESTOQUE"], DatabaseError);
    EXPECT_THROW(r[0][""], DatabaseError);
    EXPECT_EQ(r.columnIndex(QString::fromUtf8("aÇÃo")), 2);
    // columnIndex reports a missing name as -1 where the row lookup throws. Accents count, so ACAO
    // does not find AÇÃO.
    EXPECT_EQ(r.columnIndex("ACAO"), -1);
}
