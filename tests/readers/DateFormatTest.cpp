/*
 * Checks the three steps from a number format to a readable date: whether a format code shows a
 * date, which built-in ids do, and how a serial number is written out.
 */
#include "DateFormat.h"
#include "DateSerial.h"

#include <gtest/gtest.h>

using namespace precifix;

TEST(DateFormat, AFormatCodeShowsADateWhenADateOrTimePartIsLeftOutsideQuotesAndBrackets) {
    // The d in [Red] and the one in " dias" would turn both number formats into dates if brackets
    // and quotes were not skipped.
    const struct {
        const char* code;
        bool date;
    } cases[] = {
        {"dd/mm/yyyy", true},
        {"DD/MM/YYYY", true},
        {"mmm-yy", true},
        {"h:mm AM/PM", true},
        {"[h]:mm:ss", true},
        {"[mm]:ss", true},
        {"[$-416]dddd, d \"de\" mmmm", true},
        {"yyyy-mm-dd\\ hh:mm", true},
        {"General", false},
        {"0.00", false},
        {"#,##0.00;[Red]-#,##0.00", false},
        {"0.00E+00", false},
        {"0.00\" dias\"", false},
        {"#,##0\\d", false},  // an escaped letter is shown as it is
        {"_-* #,##0.00_-", false},
        {"[$R$-416] #,##0.00", false},
        {"@", false},
        {"\"sem fim", false},  // an unclosed quote hides the rest
    };
    for (const auto& c : cases) EXPECT_EQ(IsDateFormatCode(c.code), c.date) << c.code;
}

TEST(DateFormat, BuiltInDateFormatsAreKnownByTheirId) {
    // Going through every id up to 199 also proves the gaps between the ranges, such as 23 to 26.
    for (int id = 0; id < 200; ++id) {
        const bool date = (id >= 14 && id <= 22) || (id >= 27 && id <= 36) ||
                          (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
        EXPECT_EQ(IsBuiltInDateFormat(id), date) << id;
    }
}

TEST(DateFormat, ASerialReadsBackAsTheDateOrTimeItStandsFor) {
    // A whole serial shows no time, one below 1 shows no date, and seconds appear just when they
    // are not zero. 46053.9999999999 is about nine microseconds short of midnight, so the rounding
    // has to carry into the day.
    const struct {
        double serial;
        const char* text;
    } cases[] = {
        {46053, "31/01/2026"},
        {46053.5, "31/01/2026 12:00"},
        {46053 + (12 * 3600 + 30 * 60 + 15) / 86400.0, "31/01/2026 12:30:15"},
        {12.5 / 24, "12:30"},
        {46053.9999999999, "01/02/2026"},  // rounds up to midnight of the next day
        {1, "31/12/1899"},
        {1e308, "1e+308"},  // no calendar has it: the number
    };
    for (const auto& c : cases) EXPECT_EQ(DateSerialText(c.serial), c.text) << c.serial;
}
