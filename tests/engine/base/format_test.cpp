/*
 * Checks how a pattern with numbered items, each with an optional width and format, turns into
 * text. Well-formed patterns are compared with their expected text and malformed ones with the
 * message of the error they throw. Later tests show which culture a call follows, the current one
 * or one passed in front of the pattern, and that a ready-made argument list works like arguments
 * written out in the call.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/base/scoped_settings.h"

namespace engine {
namespace {

TEST(Format, ItemsAndEscapes) {
    struct Case {
        const char* name;
        // Filled while the table is being built, so a pattern that throws ends the test before the
        // loop can name its case.
        std::string actual;
        const char* expected;
    };
    const DateTime march5(2024, 3, 5, 14, 5, 9);
    // Doubled braces are read from the left: in {{{0}}} the first pair gives a brace, then comes
    // the item, then the last pair gives the closing brace. Width is applied after the format:
    // 2.25 becomes 2.3, a half rounding away from zero, and three blanks fill it to six. The é
    // takes two bytes in UTF-8 but counts as one character, so width 3 adds two blanks.
    const Case cases[] = {
        {"plain index", Format("{0}", 5), "5"},
        {"second argument two digits", Format("{0} {1:00}", "x", 5), "x 05"},
        {"an argument used twice", Format("{0}-{0}", 1), "1-1"},
        {"clock fields", Format("{0:00}:{1:00}:{2:00}", 1, 2, 30), "01:02:30"},
        {"byte count", Format("{0:0.00}{1}B", 1.5f, "K"), "1.50KB"},
        {"trailing blank kept", Format("Downloading {0}/{1} ", 3, 10), "Downloading 3/10 "},
        {"doubled braces", Format("{{0}}", 5), "{0}"},
        {"doubled braces around an item", Format("{{{0}}}", 5), "{5}"},
        {"no items", Format("plain"), "plain"},
        {"empty pattern", Format(""), ""},
        {"width pads on the left", Format("[{0,5}]", 42), "[   42]"},
        {"negative width pads on the right", Format("[{0,-5}]", 42), "[42   ]"},
        {"width with a format", Format("[{0,6:0.0}]", 2.25), "[   2.3]"},
        {"width counts characters, not bytes", Format("[{0,3}]", "é"), "[  é]"},
        {"booleans", Format("{0}/{1}", true, false), "True/False"},
        {"a text ignores the format", Format("{0:N2}", "abc"), "abc"},
        {"float default text", Format("{0}", 2.5f), "2.5"},
        {"int64 and uint32", Format("{0} {1}", std::int64_t{-9000000000}, std::uint32_t{4000000000}),
         "-9000000000 4000000000"},
        {"N0", Format("{0:N0}", 1234567), "1,234,567"},
        {"percent", Format("{0:0.00%}", 0.1234), "12.34%"},
        {"currency", Format("{0:C}", 1234.5), "$1,234.50"},
        {"shortest float", Format("{0:0.##}", 12.5f), "12.5"},
        {"date with three y", Format("{0:dd.MM.yyy}", march5), "05.03.2024"},
        {"date line and time line", Format("{0:yyyy/MM/dd}\n{0:HH:mm:ss}", march5), "2024/03/05\n14:05:09"},
        {"date default text", Format("{0}", march5), "03/05/2024 14:05:09"},
        {"std::string argument", Format("{0}", std::string("held")), "held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(Format, MalformedPatternsThrow) {
    struct Case {
        const char* name;
        const char* pattern;
        const char* message;
    };
    // Each pattern is called with two arguments, so {2} is the first index out of range. That case
    // and the unknown specifier are well-formed items and have messages of their own.
    const Case cases[] = {{"unclosed item", "{0", kBadFormatMessage},
                          {"lone closing brace", "a}b", kBadFormatMessage},
                          {"item then lone brace", "{0}}", kBadFormatMessage},
                          {"lone opening brace at the end", "a{", kBadFormatMessage},
                          {"not an index", "{a}", kBadFormatMessage},
                          {"negative index", "{-1}", kBadFormatMessage},
                          {"blank before the index", "{ 0}", kBadFormatMessage},
                          {"width without digits", "{0,}", kBadFormatMessage},
                          {"brace inside the format", "{0:N{}", kBadFormatMessage},
                          {"index beyond the arguments", "{0} {2}", kBadIndexMessage},
                          {"bad specifier", "{0:Z}", kBadSpecifierMessage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The error is caught by hand because the message matters as well as the type;
        // EXPECT_THROW would check the type alone.
        try {
            (void)Format(c.pattern, 1, 2);
            ADD_FAILURE() << "no error for " << c.pattern;
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(Format, CultureOfTheCall) {
    NumberFormat amounts;  // the game's number format: invariant, blank group separator
    // Only the group separator changes, so the decimal separator stays a point even once the comma
    // culture is in force below.
    amounts.groupSeparator = " ";
    EXPECT_EQ(Format(amounts, "{0:N0} gold", 1234567), "1 234 567 gold");

    // Placed after the first check on purpose: from here on, a call that names no culture writes
    // decimal commas and dates with the day first.
    const testing::ScopedCulture comma(testing::CommaCulture());
    const DateTime march5(2024, 3, 5, 14, 5, 9);
    EXPECT_EQ(Format("{0:0.00}{1}B", 1.5f, "K"), "1,50KB") << "current culture's decimal separator";
    EXPECT_EQ(Format("{0}", march5), "05.03.2024 14:05:09") << "current culture's general date";
    // A number format alone leaves dates to the current culture.
    EXPECT_EQ(Format(amounts, "{0:N2} {1:d}", 1234.5, march5), "1 234.50 05.03.2024");
    // A whole culture, unlike a number format, also decides how the date is written, so nothing
    // here comes from the current culture.
    EXPECT_EQ(Format(InvariantCulture(), "{0:N2} {1}", 1234.5, march5), "1,234.50 03/05/2024 14:05:09");
}

TEST(Format, ArgumentListFromTexts) {
    // The game's translated texts arrive as a list of strings.
    const std::vector<std::string> texts{"gold", "5"};
    // The range constructor turns each string into one argument in order, so {0} is gold and {1}
    // is 5.
    const std::vector<FormatArg> args(texts.begin(), texts.end());
    EXPECT_EQ(FormatList("popup_you_dont_have_{0}_to_buy_{1}", args), "popup_you_dont_have_gold_to_buy_5");
    // Two arguments have indexes 0 and 1, so 2 is one past the end and throws just as it does in
    // Format.
    EXPECT_THROW((void)FormatList("{2}", args), FormatError);
}

}  // namespace
}  // namespace engine
