/*
 * Compares whole output strings of the number formatter and of the default number text with
 * expected ones. Most tests hand tables of cases to ExpectAll, which passes an explicit
 * NumberFormat, so their results do not depend on the current culture. One test installs another
 * culture through a scoped guard to cover the calls that take no record. The last test feeds
 * default texts back to the invariant parser, which ties the two directions together.
 */
#include "engine/base/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/base/format_error.h"
#include "engine/base/parse.h"
#include "tests/engine/base/scoped_settings.h"

namespace engine {
namespace {

NumberFormat BlankGroups() {
    NumberFormat numbers;  // the game's amount format: invariant with a blank between groups
    numbers.groupSeparator = " ";
    return numbers;
}

// The C++ type of the initializer is part of the case, because it decides what NumberValue holds.
// -1 and std::int64_t{-1} are the same number but give 8 and 16 hexadecimal digits, and 2.675f is
// rounded from fewer digits than a double. Changing a literal's suffix changes what is tested.
struct Case {
    const char* name;
    NumberValue value;
    const char* format;
    const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases, const NumberFormat& numbers) {
    for (const Case& c : cases) {
        // Adds the case name to a failure message. The check below is an EXPECT, so one bad case
        // does not hide the ones after it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatNumber(c.value, c.format, numbers), c.expected);
    }
}

TEST(NumberText, StandardFormats) {
    // Halves go away from zero: 0.125 with N2 gives 0.13, where rounding to even would give 0.12.
    // The value is first cut to its reliable decimal digits, 15 for a double and 7 for a float.
    // The double 1.005 is stored slightly below 1.005, so rounding its exact binary value would
    // give 1.00; at 15 digits it is 1.005 again and F2 gives 1.01. The sign is decided after
    // rounding, so -0.001 becomes 0.00.
    ExpectAll(
        {{"N0 groups thousands", 1234567, "N0", "1,234,567"},
         {"N0 negative", -1234567, "N0", "-1,234,567"},
         {"N0 of a small number", 999, "N0", "999"},
         {"N0 rounds a double half away", 2.5, "N0", "3"},
         {"N2 pads and rounds", 1234.5678, "N2", "1,234.57"},
         {"N2 half away from zero, not to even", 0.125, "N2", "0.13"},
         {"N without precision has two places", 1234, "N", "1,234.00"},
         {"N0 of int64 minimum", std::numeric_limits<std::int64_t>::min(), "N0",
          "-9,223,372,036,854,775,808"},
         {"F0 of a half rounds away", 2.5, "F0", "3"},
         {"F0 of a negative half rounds away", -2.5, "F0", "-3"},
         {"F1 exact binary half", 2.25, "F1", "2.3"},
         {"F2 sees 15 digits of 1.005", 1.005, "F2", "1.01"},
         {"F2 of a float sees 7 digits", 2.675f, "F2", "2.68"},
         {"F2 rounding to zero drops the sign", -0.001, "F2", "0.00"},
         {"F3 of an integer", 7, "F3", "7.000"},
         {"D2 pads", 5, "D2", "05"},
         {"D2 negative", -5, "D2", "-05"},
         {"D2 never cuts", 123, "D2", "123"},
         {"D of uint64 maximum", std::numeric_limits<std::uint64_t>::max(), "D", "18446744073709551615"},
         {"P of a half", 0.5, "P", "50.00 %"},
         {"P0 rounds 12.5 away", 0.125, "P0", "13 %"},
         {"P1 negative", -0.25, "P1", "-25.0 %"},
         {"C groups with two places", 1234.5, "C", "$1,234.50"},
         {"C negative in brackets", -1234.5, "C", "($1,234.50)"},
         {"C0 rounds", 0.5, "C0", "$1"},
         {"X", 255, "X", "FF"},
         {"x4 pads lower case", 255, "x4", "00ff"},
         {"X of -1 uses 32 bits", -1, "X", "FFFFFFFF"},
         {"X of int64 -1 uses 64 bits", std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
         {"G of a double is the round trip", 1234.5, "G", "1234.5"},
         {"G3 switches to exponent", 1234.5, "G3", "1.23E+03"},
         {"g3 lower-case exponent", 1234.5, "g3", "1.23e+03"},
         {"G2 of an integer", 12345, "G2", "1.2E+04"},
         {"empty format is general", -42, "", "-42"}},
        InvariantCulture().numbers);
}

TEST(NumberText, CustomPatterns) {
    // Digit places fill from the right, so 1234 in "00-00" puts the literal between 12 and 34, and
    // digits beyond the pattern are kept. Scaling comes before rounding: 0.12345 becomes 12.345
    // and then 12.35%, and two trailing commas turn 1234567890 into 1234.56789 and then 1235. The
    // last case is above 2^53, so an integer sent through a double would lose its final digit.
    ExpectAll({{"00 pads", 5, "00", "05"},
               {"00 keeps extra digits", 123, "00", "123"},
               {"00 negative", -5, "00", "-05"},
               {"0.00 pads a float", 1.5f, "0.00", "1.50"},
               {"0.00 rounds away", 0.125, "0.00", "0.13"},
               {"0.## drops a zero fraction", 2.0, "0.##", "2"},
               {"0.## keeps one place", 2.5, "0.##", "2.5"},
               {"0.## rounds", 2.456, "0.##", "2.46"},
               {"0.## of a tiny value", 0.004, "0.##", "0"},
               {"#.## has no leading zero", 0.5, "#.##", ".5"},
               {"# of zero writes nothing", 0, "#", ""},
               {"0.00% scales by 100", 0.1234, "0.00%", "12.34%"},
               {"0.00% rounds the scaled value", 0.12345, "0.00%", "12.35%"},
               {"#,##0 groups", 1234567, "#,##0", "1,234,567"},
               {"#,##0.00 groups and pads", 1234.5, "#,##0.00", "1,234.50"},
               {"0,, divides by a million", 1234567890, "0,,", "1235"},
               {"literal between digit places", 1234, "00-00", "12-34"},
               {"quoted literal", 5, "'#'0", "#5"},
               {"escaped literal", 5, "\\#0", "#5"},
               {"text after the number", 3, "0 'pts'", "3 pts"},
               {"integers keep every digit", std::int64_t{12345678901234567}, "0.0", "12345678901234567.0"}},
              InvariantCulture().numbers);
}

TEST(NumberText, GroupAndDecimalSeparatorsComeFromTheRecord) {
    // Only the separator differs from the invariant record. The comma in "#,##0.00" asks for
    // grouping and is not itself written, so the blank appears in its place.
    ExpectAll({{"N0 with blank groups", 1234567, "N0", "1 234 567"},
               {"N0 negative with blank groups", -1234567, "N0", "-1 234 567"},
               {"custom groups with blanks", 1234.5, "#,##0.00", "1 234.50"}},
              BlankGroups());
    NumberFormat indian;
    // Sizes apply from the decimal point leftwards and the last one repeats: 123456789 splits into
    // 789, then 56, 34 and 12.
    indian.groupSizes = {3, 2};
    ExpectAll({{"sizes 3 then 2 repeating", 123456789, "N0", "12,34,56,789"},
               {"custom pattern with sizes 3 then 2", 123456789, "#,##0", "12,34,56,789"}},
              indian);
    // Pattern characters keep their meaning while the output changes: the point in "0.00" is
    // written as a comma. The currency layout "n $" puts the number first and the symbol where the
    // dollar sign stands, hence the trailing euro sign.
    ExpectAll({{"comma decimal", 1234.5, "N2", "1.234,50"},
               {"comma decimal, custom", 1.5f, "0.00", "1,50"},
               {"currency layout", 1234.5, "C", "1.234,50 €"}},
              testing::CommaCulture().numbers);
}

TEST(NumberText, NotFiniteValuesUseTheSymbols) {
    // The format has no effect here: neither N2 nor "0.00" adds decimals to a symbol.
    ExpectAll({{"NaN", std::numeric_limits<double>::quiet_NaN(), "N2", "NaN"},
               {"infinity", std::numeric_limits<float>::infinity(), "0.00", "Infinity"},
               {"negative infinity", -std::numeric_limits<double>::infinity(), "", "-Infinity"}},
              InvariantCulture().numbers);
}

TEST(NumberText, BadFormatsThrow) {
    struct Bad {
        const char* name;
        NumberValue value;
        const char* format;
    };
    // D and X take integers only and look at the type, not the value, so 1.0 is refused although
    // it is whole. The other rows are syntax that must raise an error instead of being copied to
    // the output as literal text.
    const Bad cases[] = {{"D of a float", 2.5, "D"},
                         {"X of a double", 1.0, "X2"},
                         {"unknown letter", 5, "Z"},
                         {"exponent format is not supported", 5.0, "E2"},
                         {"sections are not supported", 5, "0.00;(0.00)"},
                         {"custom exponent is not supported", 5, "0.0E+0"},
                         {"unterminated quote", 5, "0 'pts"}};
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast to void drops the returned text, since only the exception matters.
        EXPECT_THROW((void)FormatNumber(c.value, c.format, InvariantCulture().numbers), FormatError);
    }
}

TEST(NumberText, DefaultTextIsTheShortestRoundTrip) {
    struct FloatCase {
        const char* name;
        float value;
        const char* expected;
    };
    // The number of integer digits alone does not choose between fixed and exponent form. 1e7f and
    // 12345678.0f both have eight, but the first has a single significant digit and switches to
    // 1E+07, while the second needs all eight and stays fixed. Small values switch between 0.0001
    // and 0.00001.
    const FloatCase floats[] = {{"half", 2.5f, "2.5"},
                                {"whole", 7.0f, "7"},
                                {"negative whole", -1.0f, "-1"},
                                {"rate", 66.0f, "66"},
                                {"one and a half", 1.5f, "1.5"},
                                {"tenth, not its binary digits", 0.1f, "0.1"},
                                {"seven digits stay fixed", 1234567.0f, "1234567"},
                                {"ten million goes to exponent", 1e7f, "1E+07"},
                                {"ten billion", 1e10f, "1E+10"},
                                {"eight digits stay fixed", 12345678.0f, "12345678"},
                                {"ten thousandth stays fixed", 0.0001f, "0.0001"},
                                {"below that goes to exponent", 0.00001f, "1E-05"},
                                {"negative zero has no sign", -0.0f, "0"},
                                {"largest float", std::numeric_limits<float>::max(), "3.4028235E+38"}};
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToString(c.value, InvariantCulture().numbers), c.expected);
    }
    struct DoubleCase {
        const char* name;
        double value;
        const char* expected;
    };
    // Doubles follow the same idea with a higher limit: 1e14 is fixed and 1e15 is not. The last
    // value has 18 integer digits but only 17 significant ones, so it takes an exponent too.
    const DoubleCase doubles[] = {
        {"tenth", 0.1, "0.1"},
        {"third", 1.0 / 3.0, "0.3333333333333333"},
        {"fifteen digits stay fixed", 1e14, "100000000000000"},
        {"sixteen go to exponent", 1e15, "1E+15"},
        {"seventeen significant digits", 123456789012345680.0, "1.2345678901234568E+17"}};
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToString(c.value, InvariantCulture().numbers), c.expected);
    }
}

TEST(NumberText, DefaultTextUsesTheCurrentCulture) {
    EXPECT_EQ(ToString(2.5f), "2.5");
    // Held across the change of culture, to show that a reader keeps the record it started with.
    const auto snapshot = CurrentCulture();
    // Puts the former culture back when the test ends, so later tests in the process still see the
    // one they expect.
    const testing::ScopedCulture comma(testing::CommaCulture());
    EXPECT_EQ(ToString(2.5f), "2,5");
    EXPECT_EQ(snapshot->numbers.decimalSeparator, ".") << "a snapshot taken before is not changed";
    // The two-argument form also reads the current culture, here with a point between groups.
    EXPECT_EQ(FormatNumber(1234567, "N0"), "1.234.567");
}

// Oracle: the invariant parser reads every default text back to the same bits.
TEST(NumberText, DefaultTextReadsBackExactly) {
    // The fixed seed gives the same patterns in each run, so a failure can be repeated.
    std::mt19937 random(20240305);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random values, spread the cases over the whole exponent range, from
        // subnormals to the largest numbers. Some patterns are NaN or infinity, which the finite
        // checks below leave out.
        const auto floatValue = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        const auto doubleValue = std::bit_cast<double>((static_cast<std::uint64_t>(random()) << 32) |
                                                       static_cast<std::uint64_t>(random()));
        if (std::isfinite(floatValue)) {
            const std::string text = ToString(floatValue, InvariantCulture().numbers);
            const auto back = TryParseFloat(text);
            // Has to stop the test, because the next line dereferences the optional.
            ASSERT_TRUE(back.has_value()) << text;
            // This compares values, so a negative zero, written as "0", would still count as
            // equal.
            ASSERT_EQ(*back, floatValue) << text;
        }
        if (std::isfinite(doubleValue)) {
            const std::string text = ToString(doubleValue, InvariantCulture().numbers);
            const auto back = TryParseDouble(text);
            ASSERT_TRUE(back.has_value()) << text;
            ASSERT_EQ(*back, doubleValue) << text;
        }
    }
}

}  // namespace
}  // namespace engine
