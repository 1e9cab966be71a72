/*
 * Checks writing and reading of date-times by pattern, the lenient general reading and the parse
 * that throws. Two kinds of failure are kept apart: a malformed pattern throws FormatError from
 * both the writer and the exact reader, while text that does not fit a valid pattern gives an
 * empty optional. Most calls are handed the date settings of a culture directly. DateTime's own
 * static functions take none and follow the current culture, which the last test replaces for part
 * of its run.
 */
#include "engine/base/date_time_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/format_error.h"
#include "tests/engine/base/scoped_settings.h"

namespace engine {
namespace {

// Handing these settings over explicitly keeps the results independent of the culture that is
// current when a test runs.
const DateTimeFormat& Invariant() {
    return InvariantCulture().dates;
}

TEST(DateTimeFormat, Patterns) {
    struct Case {
        const char* name;
        DateTime value;
        const char* format;
        const char* expected;
    };
    // The one-digit day, month, minute and second tell padded fields from bare ones, and hour 14
    // tells the two clocks apart: HH gives 14 and h gives 2.
    const DateTime afternoon(2024, 3, 5, 14, 5, 9);
    // A pattern of one letter is a standard pattern, so "d" gives the whole short date. The
    // percent sign makes the letter a field, and "%d" gives 5. The count of y is a minimum width
    // from three up: year 5 becomes "005", while 2024 is not cut. An F fraction drops trailing
    // zeros, and the point before it when nothing is left, so a whole second gives "09".
    const Case cases[] = {
        {"three y give the full year", afternoon, "dd.MM.yyy", "05.03.2024"},
        {"three y pad a short year", DateTime(5, 1, 2), "dd.MM.yyy", "02.01.005"},
        {"date line", afternoon, "yyyy/MM/dd", "2024/03/05"},
        {"time line", afternoon, "HH:mm:ss", "14:05:09"},
        {"general by hand", afternoon, "MM/dd/yyyy HH:mm:ss", "03/05/2024 14:05:09"},
        {"day name", afternoon, "dddd", "Tuesday"},
        {"abbreviated day and month", afternoon, "ddd d MMM", "Tue 5 Mar"},
        {"month name", afternoon, "MMMM yyyy", "March 2024"},
        {"short fields", afternoon, "d/M/yy H:m:s", "5/3/24 14:5:9"},
        {"one y is the year in the century", DateTime(2009, 1, 1), "%y", "9"},
        {"twelve-hour clock afternoon", afternoon, "h:mm tt", "2:05 PM"},
        {"twelve-hour clock after midnight", DateTime(2024, 3, 5, 0, 30, 0), "hh:mm t", "12:30 A"},
        {"fraction", afternoon.AddMilliseconds(123), "ss.fff", "09.123"},
        {"optional fraction of a whole second", afternoon, "ss.FFF", "09"},
        {"optional fraction trims zeros", afternoon.AddMilliseconds(500), "ss.FFF", "09.5"},
        {"quoted text", afternoon, "'Day' d", "Day 5"},
        {"escaped letter", afternoon, "\\d d", "d 5"},
        {"lone specifier", afternoon, "%d", "5"},
        {"standard general", afternoon, "G", "03/05/2024 14:05:09"},
        {"empty is general", afternoon, "", "03/05/2024 14:05:09"},
        {"standard short date", afternoon, "d", "03/05/2024"},
        {"standard long date", afternoon, "D", "Tuesday, 05 March 2024"},
        {"standard long time", afternoon, "T", "14:05:09"},
        {"standard short date and time", afternoon, "g", "03/05/2024 14:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatDateTime(c.value, c.format, Invariant()), c.expected);
    }
}

TEST(DateTimeFormat, SeparatorsComeFromTheCulture) {
    // Held as a copy, so it stays valid even if CommaCulture returns a temporary.
    const DateTimeFormat dates = testing::CommaCulture().dates;
    EXPECT_EQ(FormatDateTime(DateTime(2024, 3, 5), "yyyy/MM/dd", dates), "2024.03.05");
    EXPECT_EQ(FormatDateTime(DateTime(2024, 3, 5), "yyyy'/'MM", dates), "2024/03")
        << "quoted slash is literal";
}

TEST(DateTimeFormat, BadPatternsThrow) {
    // Each pattern breaks a rule of its own: an unknown standard letter, the unsupported zzz and
    // K, an unclosed quote, eight fraction digits, a percent sign with nothing after it, and a
    // backslash at the end.
    const char* patterns[] = {"Q", "yyyy zzz", "HH K", "'unclosed", "ss.ffffffff", "%", "dd\\"};
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW((void)FormatDateTime(DateTime(2024, 3, 5), pattern, Invariant()), FormatError);
        // The text "x" would be a mismatch for a valid pattern and give nullopt. The exception
        // shows that a bad pattern is reported as such, whatever the text.
        EXPECT_THROW((void)ParseDateTimeExact("x", pattern, Invariant()), FormatError);
    }
}

TEST(DateTimeFormat, ParseExact) {
    struct Case {
        const char* name;
        const char* text;
        const char* format;
        std::optional<DateTime> expected;
    };
    // Fields that the pattern does not name fall back to 1 January of year 1 at midnight.
    // Two-digit years land between 1950 and 2049, so 49 reads as 2049 and 50 as 1950. Twelve AM is
    // hour 0, hence 12:05 AM becomes 00:05. A day name is checked against the date, not skipped: 5
    // March 2024 is a Tuesday, so "Monday" is refused.
    const Case cases[] = {
        {"dotted", "05.03.2024", "dd.MM.yyyy", DateTime(2024, 3, 5)},
        {"dashed", "05-03-2024", "dd-MM-yyyy", DateTime(2024, 3, 5)},
        {"leap day", "29.02.2024", "dd.MM.yyyy", DateTime(2024, 2, 29)},
        {"one-letter fields take one digit", "5.3.2024", "d.M.yyyy", DateTime(2024, 3, 5)},
        {"one-letter fields take two digits", "15.12.2024", "d.M.yyyy", DateTime(2024, 12, 15)},
        {"general text", "12/31/1999 23:59:59", "MM/dd/yyyy HH:mm:ss", DateTime(1999, 12, 31, 23, 59, 59)},
        {"matching day name", "Tuesday 05.03.2024", "dddd dd.MM.yyyy", DateTime(2024, 3, 5)},
        {"month name in any case", "05 march 2024", "dd MMMM yyyy", DateTime(2024, 3, 5)},
        {"afternoon", "2:05 PM", "h:mm tt", DateTime(1, 1, 1, 14, 5, 0)},
        {"twelve after midnight", "12:05 AM", "hh:mm tt", DateTime(1, 1, 1, 0, 5, 0)},
        {"two-digit year in this century", "24", "yy", DateTime(2024, 1, 1)},
        {"two-digit year window top", "49", "yy", DateTime(2049, 1, 1)},
        {"two-digit year window bottom", "50", "yy", DateTime(1950, 1, 1)},
        {"fraction", "09.123", "ss.fff", DateTime(1, 1, 1, 0, 0, 9).AddMilliseconds(123)},
        {"two-letter field needs two digits", "5.03.2024", "dd.MM.yyyy", std::nullopt},
        {"four-letter year needs four digits", "05.03.24", "dd.MM.yyyy", std::nullopt},
        {"other separator", "05-03-2024", "dd.MM.yyyy", std::nullopt},
        {"no leap day", "29.02.2023", "dd.MM.yyyy", std::nullopt},
        {"day beyond the month", "31.04.2024", "dd.MM.yyyy", std::nullopt},
        {"month thirteen", "05.13.2024", "dd.MM.yyyy", std::nullopt},
        {"hour 24", "24:00", "HH:mm", std::nullopt},
        {"wrong day name", "Monday 05.03.2024", "dddd dd.MM.yyyy", std::nullopt},
        {"leading blank", " 05.03.2024", "dd.MM.yyyy", std::nullopt},
        {"trailing text", "05.03.2024x", "dd.MM.yyyy", std::nullopt},
        {"empty", "", "dd.MM.yyyy", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseDateTimeExact(c.text, c.format, Invariant()), c.expected);
    }
    EXPECT_EQ(DateTime::ParseExact("05.03.2024", "dd.MM.yyyy"), DateTime(2024, 3, 5));
    // The text says nothing about a time zone, so the kind stays Unspecified.
    EXPECT_EQ(DateTime::ParseExact("05.03.2024", "dd.MM.yyyy")->Kind(), DateTimeKind::Unspecified);
}

// Writing and reading walk one grammar: every element a pattern can hold
// reads back what it wrote.
TEST(DateTimeFormat, WhatAPatternWritesItReadsBack) {
    const DateTime moment = DateTime(2024, 3, 5, 14, 7, 9).AddMilliseconds(250);
    // The pattern without separators can be read back because each of its fields takes a fixed
    // number of digits. One-letter fields such as d and M need the separator to show where they
    // end.
    const char* patterns[] = {
        "dd.MM.yyyy HH:mm:ss.fff",
        "dddd, d MMMM yyyy h:mm tt",
        "ddd MMM dd yyyy 'at' HH\\hmm\\:ss",
        "\"day\" d/M/yyyy 'o''clock' HH:mm:ss.FFFF",
        "yyyyMMddHHmmssfff",
        "%d.M.yyyy HH:mm:ss.ff",
    };
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        const std::string text = FormatDateTime(moment, pattern, Invariant());
        const std::optional<DateTime> read = ParseDateTimeExact(text, pattern, Invariant());
        ASSERT_TRUE(read.has_value()) << text;
        // The texts are compared and not the moments, because a pattern may leave fields out:
        // "h:mm tt" loses the 9 seconds and the fraction.
        EXPECT_EQ(FormatDateTime(*read, pattern, Invariant()), text);
        EXPECT_EQ(read->Day(), 5);
        // With "h:mm tt" the text holds 2, so hour 14 comes back only if the PM mark is taken into
        // account.
        EXPECT_EQ(read->Hour(), 14);
    }
}

TEST(DateTimeFormat, GeneralParseIsLenient) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<DateTime> expected;
    };
    // The month comes first, so "13/01/2024" asks for month 13 and is refused instead of being
    // read as 13 January. The seconds or the whole time may be missing, but the date may not.
    const Case cases[] = {
        {"as written", "03/05/2024 14:05:09", DateTime(2024, 3, 5, 14, 5, 9)},
        {"minimum date text", "01/01/0001 00:00:00", DateTime::MinValue},
        {"one-digit fields", "3/5/2024 2:05:09", DateTime(2024, 3, 5, 2, 5, 9)},
        {"blanks around and between", "  03/05/2024   14:05:09 ", DateTime(2024, 3, 5, 14, 5, 9)},
        {"no seconds", "03/05/2024 14:05", DateTime(2024, 3, 5, 14, 5, 0)},
        {"date only is midnight", "03/05/2024", DateTime(2024, 3, 5)},
        {"day and month swapped beyond 12", "13/01/2024 00:00:00", std::nullopt},
        {"other order of fields", "2024-03-05 14:05:09", std::nullopt},
        {"time only", "14:05:09", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseDateTimeGeneral(c.text, Invariant()), c.expected);
    }
}

TEST(DateTimeFormat, StrictParseThrowsTheLibraryMessage) {
    try {
        (void)DateTime::Parse("garbage");
        // Reached when Parse returns normally. Without it the test would pass although nothing was
        // thrown.
        ADD_FAILURE() << "no error";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "String 'garbage' was not recognized as a valid DateTime.");
    }
    EXPECT_EQ(DateTime::TryParse("garbage"), std::nullopt);
    // A text written under one culture may not read under another.
    const testing::ScopedCulture comma(testing::CommaCulture());
    // While comma is alive the current culture separates dates with dots, so the slashes no longer
    // fit. The next line reads the same moment with the day first, as this culture orders it.
    EXPECT_EQ(DateTime::TryParse("03/05/2024 14:05:09"), std::nullopt);
    EXPECT_EQ(DateTime::TryParse("05.03.2024 14:05:09"), DateTime(2024, 3, 5, 14, 5, 9));
}

}  // namespace
}  // namespace engine
