// Text helpers, the number, hit-zone and epoch helpers.

#include "game/core/string_extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/culture.h"
#include "engine/base/date_time.h"
#include "engine/base/date_time_offset.h"
#include "engine/base/specific_cultures.h"
#include "engine/base/wall_clock.h"
#include "game/core/decimal_extensions.h"
#include "game/core/enum_extensions.h"
#include "game/core/epoch_extensions.h"
#include "game/core/int_extensions.h"

namespace {

// The three dots count towards the limit, so a limit of 5 keeps two letters. DeleteString uses
// only the length of its search text: "zz" removes two characters from index 2, "cd", though they
// do not match. ReplaceAt cuts a length that runs past the end, and accepts a start equal to the
// text's length, where it appends.
TEST(StringExtensions, CuttingAndReplacing) {
    // The results are computed while the table is built, so an exception from one of those calls
    // ends the test before any row is compared.
    struct Case {
        const char* name;
        std::string result;
        const char* expected;
    };
    const Case cases[] = {
        {"shortened", StringExtensions::ShortenTo("abcdefgh", 5), "ab..."},
        {"fits", StringExtensions::ShortenTo("abcde", 5), "abcde"},
        {"shortened to nothing but dots", StringExtensions::ShortenTo("abcd", 3), "..."},
        {"delete by the search's length", StringExtensions::DeleteString("abcdef", "zz", 2), "abef"},
        {"replace past the end", StringExtensions::ReplaceAt("abcdef", 4, 10, "XYZ"), "abcdXYZ"},
        {"replace inside", StringExtensions::ReplaceAt("abcdef", 1, 2, "-"), "a-def"},
        {"replace nothing", StringExtensions::ReplaceAt("abc", 3, 5, "!"), "abc!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
    // The text is too long and a limit of 2 cannot hold three dots: 2 - 3 would leave -1 letters.
    EXPECT_THROW((void)StringExtensions::ShortenTo("abcdef", 2), std::out_of_range);
    // Index 3 is the end of "abc" and still valid, as the last row shows; 4 is the first index
    // refused.
    EXPECT_THROW((void)StringExtensions::ReplaceAt("abc", 4, 1, "x"), std::out_of_range);
}

// The separator is matched as a whole, so "<>" is one mark and not two. A separator at the very
// end yields a last empty piece, and callers that index the result can count on it.
TEST(StringExtensions, SplitKeepsEmptyPieces) {
    EXPECT_EQ(StringExtensions::Split("a;;b", ";"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(StringExtensions::Split("a<>b<>", "<>"), (std::vector<std::string>{"a", "b", ""}));
}

// Each pair of digits, in either case, is one character code: e9 is U+00E9, which takes the bytes
// C3 A9 in UTF-8. One bad pair or a leftover digit discards everything, so "414" does not return
// the "A" of its first two digits.
TEST(StringExtensions, ConvertHexGivesNothingForBadDigits) {
    struct Case {
        const char* name;
        const char* hex;
        std::string text;
        // Empty input and bad input both return an empty text; the message on standard output is
        // what tells them apart.
        bool printsFailure;
    };
    const Case cases[] = {{"ascii", "48656C6c6F", "Hello", false},
                          {"above 127 becomes two UTF-8 bytes", "e9", "\xC3\xA9", false},
                          {"empty", "", "", false},
                          {"odd number of digits", "414", "", true},
                          {"not a digit", "4G", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is opened and closed once in each row, because gtest allows just one capture
        // of standard output at a time.
        testing::internal::CaptureStdout();
        EXPECT_EQ(StringExtensions::ConvertHex(c.hex), c.text);
        EXPECT_EQ(!testing::internal::GetCapturedStdout().empty(), c.printsFailure);
    }
}

// The hyphen of a cut word counts in the width: at 10, the first line is nine letters and a
// hyphen. Later lines get one character less, since the break before them counts too: "jklmnopq-"
// is 9 long, and "jumps over", exactly 10, is split.
TEST(StringExtensions, FitInBreaksAtSpacesAndCutsLongWords) {
    struct Case {
        const char* name;
        const char* text;
        int fit;
        // Decides whether a newline already in the text starts a new count. Without it, the
        // newline is an ordinary character: "abc", the newline, "defgh" and the hyphen make up the
        // 10.
        bool checkForNewlines;
        const char* wrapped;
    };
    const Case cases[] = {
        {"no spaces: cut twice, the last line may run over", "abcdefghijklmnopqrstuvwxy", 10, false,
         "abcdefghi-\njklmnopq-\nrstuvwxy"},
        {"spaces become breaks", "the quick brown fox jumps over", 10, false,
         "the quick\nbrown fox\njumps\nover"},
        {"a newline within reach is taken first", "abc\ndefghij klmno", 10, true, "abc\ndefghij\nklmno"},
        {"without the newline test the word is cut", "abc\ndefghij klmno", 10, false,
         "abc\ndefgh-\nij klmno"},
        {"fits", "short", 10, false, "short"},
        {"empty text at any width", "", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringExtensions::FitIn(c.text, c.fit, c.checkForNewlines), c.wrapped);
    }
    // A width of 0 is refused only when there is text to place; the table's last row returns an
    // empty text at the same width.
    EXPECT_THROW((void)StringExtensions::FitIn("abc", 0), std::out_of_range);
    EXPECT_THROW((void)StringExtensions::FitIn("abc", -2), std::out_of_range);
}

// Translations are cut and wrapped by the letters a player sees: a cut
// counted in bytes fell inside a letter and left broken text on screen.
TEST(StringExtensions, CuttingAndWrappingCountCharactersOfAnyScript) {
    // The unit is the code point, not the byte and not the drawn letter. "Привет, мир" is 11 code
    // points but 20 bytes, so it fits in 11. The Thai cut at 6 keeps three code points, the third
    // of them a vowel sign drawn above its consonant.
    struct Case {
        const char* name;
        std::string result;
        const char* expected;
    };
    // In the Japanese text without spaces, width 3 gives two letters and a hyphen, then one letter
    // and a hyphen. The rest stays on the last line, four letters long and over the width.
    const Case cases[] = {
        {"Cyrillic that fits by letters though not by bytes", StringExtensions::ShortenTo("Привет, мир", 11),
         "Привет, мир"},
        {"Cyrillic cut", StringExtensions::ShortenTo("Привет, мир", 6), "При..."},
        {"Japanese cut", StringExtensions::ShortenTo("こんにちは世界", 5), "こん..."},
        {"Japanese that fits", StringExtensions::ShortenTo("こんにちは世界", 7), "こんにちは世界"},
        {"Thai cut between code points", StringExtensions::ShortenTo("สวัสดีครับ", 6), "สวั..."},
        {"Cyrillic without spaces: cut twice", StringExtensions::FitIn("абвгдежзийклмнопрстуфхцчш", 10),
         "абвгдежзи-\nйклмнопр-\nстуфхцчш"},
        {"Japanese words", StringExtensions::FitIn("東京 大阪 名古屋 札幌", 5), "東京 大阪\n名古屋\n札幌"},
        {"Japanese without spaces", StringExtensions::FitIn("こんにちは世界", 3), "こん-\nに-\nちは世界"},
        {"Thai words", StringExtensions::FitIn("สวัสดี ครับ", 8), "สวัสดี\nครับ"},
        {"Thai that fits", StringExtensions::FitIn("สวัสดี ครับ", 11), "สวัสดี ครับ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

// Digits are grouped in threes from the right and the sign is left out of the count, so -1234 gets
// one separator, after the 1.
TEST(ValueExtensions, CurrencyTextUsesTheGivenGroupSeparator) {
    engine::NumberFormat spaced;
    spaced.groupSeparator = " ";
    EXPECT_EQ(IntExtensions::ToStringCurrency(1234567, spaced), "1 234 567");
    EXPECT_EQ(IntExtensions::ToStringCurrency(-1234, spaced), "-1 234");
    EXPECT_EQ(IntExtensions::ToStringCurrency(999, spaced), "999");
}

// A hit on the head or body as a whole is not an organ hit; the table fixes the answer for each
// zone it lists.
TEST(ValueExtensions, OnlyBrainHeartAndLungAreOrgans) {
    struct Case {
        HitBoxType zone;
        bool organ;
    };
    const Case cases[] = {{HitBoxType::Any, false},      {HitBoxType::BodyShot, false},
                          {HitBoxType::HeadShot, false}, {HitBoxType::BrainShot, true},
                          {HitBoxType::HeartShot, true}, {HitBoxType::LungShot, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.zone));
        EXPECT_EQ(EnumExtensions::IsOrgan(c.zone), c.organ);
    }
}

// Times of kind Local or unspecified are moved to UTC before counting, while Utc times are taken
// as they are. The fraction is dropped, not rounded: 1900 ms gives 1.
TEST(ValueExtensions, EpochSecondsDropTheFractionAndCountFromUtc) {
    const engine::DateTime epoch(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(EpochExtensions::ToEpochTime(epoch.AddMilliseconds(1900)), 1);

    const engine::DateTime back = EpochExtensions::ToDateTimeFromEpoch(0);
    EXPECT_EQ(back, epoch);
    EXPECT_EQ(back.Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(EpochExtensions::ToEpochTime(EpochExtensions::ToDateTimeFromEpoch(1'700'000'000)),
              1'700'000'000);

    // A fixed offset of two hours makes the result independent of the machine: 03:00 local is
    // 01:00 UTC, which is 3600 seconds.
    engine::WallClock::SetLocalOffsetMinutes(120);
    EXPECT_EQ(
        EpochExtensions::ToEpochTime(engine::DateTime(1970, 1, 1, 3, 0, 0, engine::DateTimeKind::Local)),
        3600);
    EXPECT_EQ(EpochExtensions::ToEpochTime(engine::DateTime(1970, 1, 1, 3, 0, 0)),
              3600);  // unspecified is local
    // The offset is shared by the whole process, so it must be given back before other tests run.
    // The checks above are EXPECTs, which do not leave the test early and skip this line.
    engine::WallClock::UseSystemLocalOffset();
}

TEST(ValueExtensions, EpochSecondsOfAnOffsetTimeCountItsInstant) {
    const engine::DateTimeOffset epoch = EpochExtensions::ToDateTimeOffsetFromEpoch(0);
    EXPECT_EQ(epoch.Offset().Ticks(), 0);
    EXPECT_EQ(epoch.UtcDateTime(), engine::DateTime(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));

    // 03:00 at two hours east of UTC is 01:00 UTC, whatever the phone's zone.
    engine::WallClock::SetLocalOffsetMinutes(-300);
    const engine::DateTimeOffset east(engine::DateTime(1970, 1, 1, 3, 0, 0), engine::TimeSpan(2, 0, 0));
    EXPECT_EQ(EpochExtensions::ToEpochTime(east), 3600);
    // The two values carry offsets of two hours and of zero, so equality has to compare instants
    // and not the clock time written in them.
    EXPECT_EQ(east, EpochExtensions::ToDateTimeOffsetFromEpoch(3600)) << "equal instants compare equal";
    engine::WallClock::UseSystemLocalOffset();

    EXPECT_EQ(EpochExtensions::ToEpochTime(EpochExtensions::ToDateTimeOffsetFromEpoch(-62'135'596'800)),
              -62'135'596'800)
        << "the calendar's first second";
    // One second earlier would fall before year 1, which the calendar cannot hold, so it throws
    // instead of wrapping.
    EXPECT_THROW((void)EpochExtensions::ToDateTimeOffsetFromEpoch(-62'135'596'801), std::out_of_range);
    EXPECT_THROW(engine::DateTimeOffset(engine::DateTime(2026, 1, 1), engine::TimeSpan(15, 0, 0)),
                 std::out_of_range);
}

// The code picks symbol, layout, separators, group sizes and number of decimals together. Halves
// round away from zero: 1234.5 yen become 1,235 and 0.125 becomes 0.13, where rounding to even
// would give 1,234 and 0.12.
TEST(ValueExtensions, AmountsOfMoneyTakeTheCultureOfTheirCurrency) {
    struct Case {
        const char* name;
        double amount;
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"dollars", 1234.5, "USD", "$1,234.50"},
        {"a code in any case", 1234.5, "usd", "$1,234.50"},
        {"euros take the first culture that pays in them", 1234.5, "EUR", "\u20AC 1.234,50"},
        {"a negative amount in its layout", -3, "eur", "-\u20AC 3,00"},
        {"yen have no cents, halves away from zero", 1234.5, "JPY", "\uFFE51,235"},
        {"rupees group by two above the thousands", 1234567.5, "INR", "\u20B912,34,567.50"},
        {"an unknown code in the current culture", 1234.5, "XYZ", "1234.50"},
        {"no code at all", 0.125, "", "0.13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecimalExtensions::FormatCurrency(c.amount, c.code), c.expected);
    }

    engine::Culture commaCulture;
    commaCulture.numbers.decimalSeparator = ",";
    // The current culture is process-wide. It is changed only after the table, whose last two rows
    // expect a decimal point from it, and the invariant culture is put back at the end.
    engine::SetCurrentCulture(commaCulture);
    EXPECT_EQ(DecimalExtensions::FormatCurrency(2.5, "ABC"), "2,50");
    EXPECT_EQ(DecimalExtensions::FormatCurrency(2.5, "USD"), "$2.50")
        << "a known code ignores the current culture";
    engine::SetCurrentCulture(engine::InvariantCulture());
}

// Many cultures can share a currency, so the order of SpecificCultures() decides the winner.
// Adding or moving an entry there can change how a currency is written.
TEST(ValueExtensions, EachCurrencyMapsToTheFirstCultureOfItsRegion) {
    const DecimalExtensions::CultureMap& map = DecimalExtensions::ISOCurrenciesToACultureMap();
    for (const engine::SpecificCulture& specific : engine::SpecificCultures()) {
        SCOPED_TRACE(specific.culture.name);
        const auto found = map.find(specific.isoCurrencySymbol);
        // This has to be an ASSERT, because found is dereferenced below.
        ASSERT_NE(found, map.end());
        // The first culture of the group is the one the map keeps.
        const engine::SpecificCulture* first = nullptr;
        for (const engine::SpecificCulture& other : engine::SpecificCultures()) {
            if (other.isoCurrencySymbol == specific.isoCurrencySymbol) {
                first = &other;
                break;
            }
        }
        // Addresses are compared, not contents: the map points into the culture list, so that list
        // has to stay in place for as long as the map is used.
        EXPECT_EQ(found->second, &first->culture);
    }
    EXPECT_EQ(map.at("EUR")->name, "de-AT");
    // The lookup ignores case here too, as FormatCurrency needs for codes such as "usd".
    EXPECT_EQ(map.at("cad")->name, "en-CA");
    EXPECT_EQ(map.count("XYZ"), 0u);
}

}  // namespace
