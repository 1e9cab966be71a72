/*
 * Checks the string helpers for splitting, joining, trimming, case, UTF-8 counting, searching and
 * replacing, with most weight on empty input and on separators or byte sequences at the edges.
 * Split and Join are also tested against each other, since text stored by one is expected to come
 * back through the other.
 */
#include "engine/base/strings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Pieces = std::vector<std::string>;

TEST(Strings, SplitKeepsEmptyPieces) {
    struct Case {
        const char* name;
        Pieces actual;
        Pieces expected;
    };
    // A text with n separators gives n + 1 pieces, so ";" gives two empty ones and "" gives one.
    // The search goes on behind each match: in "a|||b" the first two bars are the separator and
    // the third belongs to the next piece.
    const Case cases[] = {
        {"plain list", Split("a;b;c", ';'), {"a", "b", "c"}},
        {"empty middle piece", Split("a;;b", ';'), {"a", "", "b"}},
        {"separator only", Split(";", ';'), {"", ""}},
        {"empty text is one empty piece", Split("", ';'), {""}},
        {"no separator", Split("abc", ';'), {"abc"}},
        {"string separator with empty tail", Split("x|===|y|===|", "|===|"), {"x", "y", ""}},
        {"separators do not overlap", Split("a|||b", "||"), {"a", "|b"}},
        {"empty separator leaves the text whole", Split("a;b", ""), {"a;b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(Strings, JoinIsTheInverseOfSplit) {
    // The inverse holds for lists with at least one piece and no separator inside a piece. An
    // empty list joins to "" just as {""} does, so it cannot be told apart afterwards and is
    // checked separately below.
    const Pieces lists[] = {{"a", "", "b"}, {""}, {"", ""}, {"1", "2", "3", ""}};
    for (const Pieces& pieces : lists) {
        const std::string joined = Join(";", pieces);
        EXPECT_EQ(Split(joined, ';'), pieces) << joined;
    }
    EXPECT_EQ(Join("|===|", Pieces{"x", "y"}), "x|===|y");
    EXPECT_EQ(Join(";", Pieces{}), "");
}

TEST(Strings, TrimAndCase) {
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Trim("   "), "");
    // The two bytes are one accented capital letter in UTF-8. Only ASCII letters change case, so a
    // multi-byte character is not damaged.
    EXPECT_EQ(ToLower("AbC-\xC3\x89"), "abc-\xC3\x89") << "bytes beyond ASCII are left alone";
    EXPECT_EQ(ToUpper("rifle_01"), "RIFLE_01");
    EXPECT_TRUE(EqualsIgnoreCase("Rifle_01", "RIFLE_01"));
    EXPECT_FALSE(EqualsIgnoreCase("rifle", "rifles"));
    EXPECT_FALSE(EqualsIgnoreCase("a_b", "a-b"));
}

TEST(Strings, Utf8CharactersOwnEveryByteOnce) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t characters;
        std::size_t firstTwoBytes;  // bytes of the first two characters
    };
    // A broken sequence counts as one character together with the continuation bytes it does have.
    // In "\346\235ab" the lead byte announces three bytes but only two are there, so the
    // characters are that fragment, a and b, and the first two take 2 + 1 = 3 bytes.
    const Case cases[] = {
        {"ASCII", "abc", 3, 2},
        {"two-byte letters", "жёлтый", 6, 4},
        {"three-byte letters", "東京都", 3, 6},
        {"a four-byte character", "\xF0\x9F\x8E\xAFx", 2, 5},
        {"a stray continuation byte", "\200ab", 3, 2},
        {"a sequence cut short by ASCII", "\346\235ab", 3, 3},
        {"a sequence cut short by the end", "a\xE6\x9D", 2, 3},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8CharacterCount(c.text), c.characters);
        EXPECT_EQ(Utf8PrefixBytes(c.text, 2), c.firstTwoBytes);
        // A limit above the character count gives the full size, which shows that no byte is left
        // without a character.
        EXPECT_EQ(Utf8PrefixBytes(c.text, 100), c.text.size());
    }
}

TEST(Strings, SearchAndReplace) {
    EXPECT_TRUE(StartsWith("specialoffer3", "specialoffer"));
    EXPECT_FALSE(StartsWith("special", "specialoffer"));
    EXPECT_TRUE(EndsWith("gun.json", ".json"));
    EXPECT_TRUE(Contains("popup_do_you_want_{0}_x", "{0}"));
    EXPECT_FALSE(Contains("popup", "{0}"));
    EXPECT_EQ(Replace("popup_do_you_want_{0}_x", "{0}", "gold"), "popup_do_you_want_gold_x");
    // The first two letters become one "a" and the search continues at the third letter. Scanning
    // the result again would shrink it to "a".
    EXPECT_EQ(Replace("aaa", "aa", "a"), "aa") << "replaced text is not scanned again";
    EXPECT_EQ(Replace("a.b.c", ".", ""), "abc");
    // An empty search text has no definite match, so it is an error here, whereas Split accepts an
    // empty separator.
    EXPECT_THROW((void)Replace("x", "", "y"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
