// A looked-up text's record: composite formatting with the "#FOARGH" marker
// for every pattern that does not fit, and the debug text-size factor applied
// once to the size modifier.

#include "game/data/string_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tools/debug_menu.h"

namespace {

// A format either fits completely or yields the marker alone: "{0} {2}" with two arguments gives
// "#FOARGH", not "a " followed by a marker. Too many arguments are no error, too few are.
TEST(StringDataTest, CompositeFormattingMarksPatternsThatDoNotFit) {
    struct Case {
        const char* name;
        const char* format;
        std::vector<std::string> args;
        const char* text;
    };
    const Case cases[] = {
        {"numbered placeholders in any order", "{1} of {0}", {"5", "3"}, "3 of 5"},
        {"a placeholder used twice", "{0}-{0}", {"a"}, "a-a"},
        {"doubled braces are one brace", "{{0}} is {0}", {"x"}, "{0} is x"},
        {"unused arguments", "plain", {"a", "b"}, "plain"},
        {"an empty format", "", {"a"}, ""},
        {"a width pads the text", "[{0,3}]", {"a"}, "[  a]"},
        {"a placeholder beyond the arguments", "{0} {2}", {"a", "b"}, "#FOARGH"},
        {"no arguments at all", "{0}", {}, "#FOARGH"},
        {"an unclosed placeholder", "{0", {"a"}, "#FOARGH"},
        {"a lone closing brace", "a}", {"a"}, "#FOARGH"},
        {"a placeholder that is not a number", "{x}", {"a"}, "#FOARGH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringData::GetFormatedText(c.format, c.args), c.text);
    }
}

// The factor is applied when sizeMod() is read, not when the record is built: own exists before
// the factor is set, yet answers 0.8 * 1.5 = 1.2 afterwards. A copy that took over the multiplied
// value would answer 1.8.
TEST(StringDataTest, TheDebugTextSizeAppliesOnceThroughCopies) {
    DebugMenu::ResetForTesting();
    const StringData own("Hallo", 0.8f);
    EXPECT_FLOAT_EQ(own.sizeMod(), 0.8f);

    // This is static state, so it acts on records that already exist and would reach later tests
    // without the reset at the end.
    DebugMenu::forceTextSize = 1.5f;
    const StringData copy(own);
    // The text has no placeholder, so the argument goes unused and only the size modifier is of
    // interest.
    const StringData formatted(own, {"unused"});
    EXPECT_FLOAT_EQ(own.sizeMod(), 1.2f);
    EXPECT_FLOAT_EQ(copy.sizeMod(), 1.2f);
    EXPECT_FLOAT_EQ(formatted.sizeMod(), 1.2f);
    EXPECT_EQ(formatted.text, "Hallo");
    DebugMenu::ResetForTesting();
}

}  // namespace
