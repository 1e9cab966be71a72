// A label's formatting: the pattern filled from the arguments, or none where
// the composite format refuses it. Without arguments the check is made before
// any formatting, so it must agree with the format's own verdict.

#include "game/data/label_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/format.h"

namespace {

std::optional<std::string> EngineVerdict(const std::string& pattern, const std::vector<std::string>& args) {
    const std::vector<engine::FormatArg> list(args.begin(), args.end());
    try {
        return engine::FormatList(pattern, list);
    } catch (const engine::FormatError&) {
        return std::nullopt;
    }
}

TEST(LabelTextTest, TryFormatFillsOrRefusesAsTheFormatDoes) {
    struct Case {
        const char* name;
        std::string pattern;
        std::vector<std::string> args;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain text", "Best value", {}, "Best value"},
        {"an item without its argument", "+{0} <icon_gold>", {}, std::nullopt},
        {"an item filled", "+{0} <icon_gold>", {"250"}, "+250 <icon_gold>"},
        {"an index past the arguments", "You have <color={0}>{1}</color>", {"red"}, std::nullopt},
        {"doubled braces only", "{{0}} and }}", {}, "{0} and }"},
        {"a lone closing brace", "Most popular}", {}, std::nullopt},
        {"a lone opening brace at the end", "Most popular{", {}, std::nullopt},
        {"a doubled brace then an item", "{{{0}", {}, std::nullopt},
        {"an empty pattern", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(label_text::TryFormat(c.pattern, c.args), c.expected);
        EXPECT_EQ(label_text::TryFormat(c.pattern, c.args), EngineVerdict(c.pattern, c.args));
    }
}

}  // namespace
