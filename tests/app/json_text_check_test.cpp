// The start-up's quick look at a JSON file: it may vouch only for texts the
// game's JSON reader accepts, so that a file it passes never fails later and
// every file it cannot vouch for still meets the reader's verdict and message.

#include "app/lib/json_text_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/base/json_fields.h"

namespace {

TEST(JsonTextCheckTest, VouchesOnlyForTextsTheReaderAccepts) {
    struct Case {
        const char* text;
        bool vouched;  // what the quick look answers; the reader decides the rest
    };
    const std::vector<Case> cases = {
        {R"({"a": [1, -2.5, 3e+10, 0, -0.0e-12, true, false, null], "b": {}, "c": []})", true},
        {" \t\r\n[ \"x\\\"y\\\\z\\/\\b\\f\\n\\r\\t\" ] \n", true},
        {R"({"nested": [[[{"k": [{}]}]]]})", true},
        {"", false},
        {"   ", false},
        {"{", false},
        {"[1,]", false},
        {R"({"a": 1,})", false},
        {R"({"a" 1})", false},
        {R"({1: 2})", false},
        {"[1] [2]", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[-]", false},
        {"[+1]", false},
        {"[tru]", false},
        {"[nul]", false},
        {"[True]", false},
        {"[\"a\nb\"]", false},
        {"[\"open]", false},
        {"[\"\\x\"]", false},
        {"[1e400]", false},            // beyond a double: the reader's range error
        {"[\"\\u00e9\"]", false},      // a code point: the reader decides
        {"[\"caf\xc3\xa9\"]", false},  // bytes beyond ASCII: the reader decides
        {"[\"\xff\"]", false},
        {"// a comment\n{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hunt::IsPlainJson(c.text), c.vouched);
        if (c.vouched) {
            EXPECT_TRUE(engine::Json::accept(c.text));
        }
    }
    const std::string withNul("[1]\0", 4);
    EXPECT_FALSE(hunt::IsPlainJson(withNul)) << "a NUL is left to the reader";
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(hunt::IsPlainJson(deep)) << "depth costs no call stack";
    EXPECT_FALSE(hunt::IsPlainJson(std::string(100000, '[') + std::string(99999, ']')));
}

// Long strings are looked at in blocks: a character
// that ends a string or a run counts wherever it falls, a block's edge or the
// text's last bytes alike.
TEST(JsonTextCheckTest, FindsAStringsOrABlankRunsEndAtEveryOffset) {
    struct Case {
        const char* name;
        char filler;           // a string's plain character, or a blank
        std::string inserted;  // what stands at the offset
        bool inString;
        bool vouched;
        bool accepted;              // the reader's verdict
        const char* indented = "";  // a line break before the run, which holds a list's second element
    };
    const std::vector<Case> cases = {
        {"a control character in a string", 'a', "\n", true, false, false},
        {"a byte beyond ASCII in a string", 'a', "\xc3\xa9", true, false, true},
        {"a quote that ends the string early", 'a', "\"", true, false, false},
        {"an escaped quote inside a string", 'a', "\\\"", true, true, true},
        {"an unknown escape in a string", 'a', "\\x", true, false, false},
        {"a stray letter among blanks", ' ', "x", false, false, false},
        {"a tab and a return among blanks", ' ', "\t\r", false, true, true},
        {"a second value among blanks", '\n', "1", false, false, false},
        {"an indent's end", ' ', "2", false, true, true, "\n"},
        {"a form feed in an indent", ' ', "\f2", false, false, false, "\r\n"},
        {"a tab and a line break in an indent", ' ', "\t\n2", false, true, true, "\n"},
    };
    for (const Case& c : cases) {
        for (std::size_t offset = 0; offset < 40; ++offset) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(offset));
            const std::string run =
                std::string(offset, c.filler) + c.inserted + std::string(39 - offset, c.filler);
            const std::string text = c.inString            ? "[\"" + run + "\"]"
                                     : *c.indented != '\0' ? "[1," + std::string(c.indented) + run + "]"
                                                           : "[1]" + run;
            EXPECT_EQ(hunt::IsPlainJson(text), c.vouched);
            EXPECT_EQ(engine::Json::accept(text), c.accepted);
        }
    }
}

// The shipped files are what the look is for: it vouches for each of them, and
// the reader agrees.
TEST(JsonTextCheckTest, VouchesForEveryShippedJsonFile) {
    const std::filesystem::path root = content::DefaultContentFolder();
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        if (entry.path().lexically_relative(root).begin()->string() == "code") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(hunt::IsPlainJson(text));
        EXPECT_TRUE(engine::Json::accept(text));
        ++files;
    }
    EXPECT_GT(files, 20);
}

}  // namespace
