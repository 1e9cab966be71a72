/*
 * Checks the parsers for integers, floating-point numbers and booleans in both forms: the Try
 * functions answer a refusal with an empty optional, the others throw FormatError. Tables pair a
 * text with an optional result, so accepted values and refusals go through the same comparison.
 * The results must not depend on the current culture, which one test proves by installing a
 * culture with a decimal comma.
 */
#include "engine/base/parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/base/format_error.h"
#include "tests/engine/base/scoped_settings.h"

namespace engine {
namespace {

TEST(Parse, Integers) {
    struct Case {
        const char* name;
        const char* text;
        // An empty optional means the text is refused, which keeps a refusal apart from a parsed
        // 0.
        std::optional<int> expected;
    };
    // Nine digits always fit an int, while ten may not: 2147483647 is accepted and 2147483648 is
    // refused, so the cases sit on both sides of that length. Blanks, tabs and line breaks are
    // allowed around the number but not after the sign or between digits.
    const Case cases[] = {{"digits", "42", 42},
                          {"zero", "0", 0},
                          {"nine digits", "999999999", 999999999},
                          {"ten digits", "1000000000", 1000000000},
                          {"a letter after short digits", "12a", std::nullopt},
                          {"a blank after short digits", "12 ", 12},
                          {"negative with blanks", " -7 ", -7},
                          {"plus sign", "+5", 5},
                          {"tab and line break around", "\t12\n", 12},
                          {"leading zeros", "00012", 12},
                          {"maximum", "2147483647", std::numeric_limits<int>::max()},
                          {"minimum", "-2147483648", std::numeric_limits<int>::min()},
                          {"one past the maximum", "2147483648", std::nullopt},
                          {"empty", "", std::nullopt},
                          {"blanks only", "  ", std::nullopt},
                          {"sign only", "-", std::nullopt},
                          {"blank after the sign", "- 5", std::nullopt},
                          {"trailing sign", "5-", std::nullopt},
                          {"decimal point", "1.0", std::nullopt},
                          {"group separator", "1,000", std::nullopt},
                          {"hexadecimal", "0x10", std::nullopt},
                          {"inner blank", "1 2", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TryParseInt(c.text), c.expected);
    }
}

TEST(Parse, Int64Limits) {
    EXPECT_EQ(TryParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // The minimum has a magnitude one above the maximum, so it cannot be built as a positive int64
    // and then negated.
    EXPECT_EQ(TryParseInt64(" -9223372036854775808 "), std::numeric_limits<std::int64_t>::min());
    // The same digits without the minus sign are one too many.
    EXPECT_EQ(TryParseInt64("9223372036854775808"), std::nullopt);
    // With more digits than any 64-bit number has, the value must be refused and not wrap around
    // to something that looks valid.
    EXPECT_EQ(TryParseInt64("99999999999999999999999"), std::nullopt);
}

TEST(Parse, ThrowingFormsUseTheLibraryMessages) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // A malformed text outranks a range error. "99999999999x" is already too large before the x,
    // yet it reports the format, so the parser has to look at the rest of the text before it
    // settles on the message.
    const Case cases[] = {
        {"not a number", "abc", kBadFormatMessage},
        {"empty", "", kBadFormatMessage},
        {"too large", "99999999999", "Value was either too large or too small for an Int32."},
        {"too large and malformed reports the format", "99999999999x", kBadFormatMessage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)ParseInt(c.text);
            // Without this line a call that does not throw would skip the handler and the case
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const FormatError& error) {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(ParseInt(" 17 "), 17);
    EXPECT_FLOAT_EQ(ParseFloat("2.5"), 2.5f);
    EXPECT_THROW((void)ParseFloat("2.5.0"), FormatError);
    // An exponent is float syntax only, even where the value is a whole number.
    EXPECT_THROW((void)ParseInt64("1e3"), FormatError);
}

TEST(Parse, Floats) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<float> expected;
    };
    // Commas are skipped as group separators wherever they stand between integer digits, so "1,5"
    // is 15, but a leading comma or one in the fraction is refused. Unlike integers, a value out
    // of range is accepted: 1e39 becomes infinity and 1e-50 becomes zero. 16777217 is 2^24 + 1,
    // halfway between two floats, and goes to the even one, 16777216.
    const Case cases[] = {
        {"fraction", "1.5", 1.5f},
        {"sign and exponent", "-2.5e3", -2500.0f},
        {"exponent with plus", "1E+05", 1e5f},
        {"negative exponent", "25e-1", 2.5f},
        {"no integer digits", ".5", 0.5f},
        {"no fraction digits", "5.", 5.0f},
        {"plus sign", "+1.5", 1.5f},
        {"blanks around", " 3.25 ", 3.25f},
        {"a tenth is the nearest float", "0.1", 0.1f},
        {"largest float", "3.4028235e38", std::numeric_limits<float>::max()},
        {"group separators are skipped", "1,000.5", 1000.5f},
        {"a comma is never a decimal point", "1,5", 15.0f},
        {"beyond the range is infinity", "1e39", std::numeric_limits<float>::infinity()},
        {"below the range is zero", "1e-50", 0.0f},
        {"infinity by name", "Infinity", std::numeric_limits<float>::infinity()},
        {"negative infinity in any case", "-INFINITY", -std::numeric_limits<float>::infinity()},
        {"leading comma", ",5", std::nullopt},
        {"comma in the fraction", "1.5,0", std::nullopt},
        {"exponent without digits", "1e", std::nullopt},
        {"exponent only", "e5", std::nullopt},
        {"point only", ".", std::nullopt},
        {"suffix", "1.5f", std::nullopt},
        {"two signs", "--1", std::nullopt},
        {"empty", "", std::nullopt},
        {"word", "abc", std::nullopt},
        {"two points", "1.2.3", std::nullopt},
        {"sign only", "-", std::nullopt},
        {"sign then point", "-.", std::nullopt},
        {"blank after the sign", "- 1", std::nullopt},
        {"leading zeros", "-007.250", -7.25f},
        {"rounds to the nearest float", "16777217", 16777216.0f},
        {"thirty digits", "123456789012345678901234567890", 1.2345679e29f},
        {"longer than thirty digits", "0.0000000000000000000000000000015", 1.5e-30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact equality on purpose: the parser must return the nearest float, not merely a close
        // one.
        EXPECT_EQ(TryParseFloat(c.text), c.expected);
    }
    // A negative zero keeps its sign, as the sign of any other number.
    EXPECT_TRUE(std::signbit(TryParseFloat("-0.0").value_or(1)));
    // The fallback has the opposite sign, so a refused text fails this check as well.
    EXPECT_FALSE(std::signbit(TryParseFloat("0").value_or(-1)));
    EXPECT_EQ(TryParseDouble("-12.125"), -12.125);
    EXPECT_EQ(TryParseDouble("0.3"), 0.3);
    // NaN is not equal to itself, so it cannot be a row in the table. The fallback 0 makes a
    // refusal fail.
    EXPECT_TRUE(std::isnan(TryParseFloat("NaN").value_or(0)));
    EXPECT_EQ(TryParseDouble("0.1"), 0.1);
    EXPECT_EQ(TryParseDouble("1e309"), std::numeric_limits<double>::infinity());
}

TEST(Parse, FloatsIgnoreTheCurrentCulture) {
    const testing::ScopedCulture comma(testing::CommaCulture());
    EXPECT_EQ(TryParseFloat("2.5"), 2.5f);
    // The comma is this culture's decimal separator, yet it is still skipped as a group separator
    // and gives 25, not 2.5.
    EXPECT_EQ(TryParseFloat("2,5"), 25.0f);
}

TEST(Parse, Booleans) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<bool> expected;
    };
    // Letter case and surrounding blanks do not matter, but only the two words count: "1" and
    // "yes" are refused.
    const Case cases[] = {
        {"True", "True", true},       {"lower false", "false", false}, {"upper with blanks", " TRUE ", true},
        {"digit", "1", std::nullopt}, {"yes", "yes", std::nullopt},    {"empty", "", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TryParseBool(c.text), c.expected);
    }
    EXPECT_THROW((void)ParseBool("maybe"), FormatError);
}

}  // namespace
}  // namespace engine
