// Layout copies and key-path overrides: each target and operation, the keys
// that name nothing, the last of two keys for one field, the asset left as
// authored, and the malformed keys reported before a request shows anything.

#include "game/ui/popups/popup_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {
namespace {

// Builds a small layout in memory and checks how PopupData applies key-path overrides to a copy of
// it and how it reports the keys it cannot use. Override skips a key that names nothing, while
// MalformedOverrides returns a message for it, so the two must agree on what is well formed. The
// layout has two texts, one icon and two buttons, and these sizes decide which indices are in
// range.
PopupData Authored() {
    PopupData data;
    data.texts.resize(2);
    data.texts[0].position = {0, 1, 0};
    data.icons.resize(1);
    data.icons[0].scale = {1, 1, 1};
    data.buttons.resize(2);
    data.buttons[0].buttonPosition = {1, 0, 0};
    data.buttons[1].buttonPosition = {2, 0, 0};
    data.additionalWindow.isEnabled = true;
    return data;
}

TEST(PopupDataTest, OverridesChangeOnlyTheCopyAndOnlyWhatTheyName) {
    // Three different components, none equal to an authored value, so a swapped or skipped
    // component shows.
    const engine::Vector3 v{5, 6, 7};
    struct Case {
        const char* name;
        Hashtable overrides;
        // Picks the field to compare. Rows whose key must be ignored look at the first button,
        // which has to keep its authored {1, 0, 0}.
        std::function<engine::Vector3(const PopupData&)> field;
        engine::Vector3 expected;
    };
    const auto button0 = [](const PopupData& d) { return d.buttons[0].buttonPosition; };
    // Set replaces and Add sums: the second button starts at {2, 0, 0}, and adding {5, 6, 7} gives
    // {7, 6, 7}. "0" and "00" both read as index 0, so two different keys can meet on one field.
    const std::vector<Case> cases = {
        {"set a button", {{"ButtonPos.0.Set", v}}, button0, v},
        {"add to a button",
         {{"ButtonPos.1.Add", v}},
         [](const PopupData& d) { return d.buttons[1].buttonPosition; },
         {7, 6, 7}},
        {"text position", {{"PopupTextPos.1", v}}, [](const PopupData& d) { return d.texts[1].position; }, v},
        {"button text",
         {{"ButtonTextPos.1", v}},
         [](const PopupData& d) { return d.buttons[1].buttonText.position; },
         v},
        {"badge text",
         {{"SignTextPos.0", v}},
         [](const PopupData& d) { return d.buttons[0].sign.text.position; },
         v},
        {"icon position", {{"PopupIconPos.0", v}}, [](const PopupData& d) { return d.icons[0].position; }, v},
        {"icon scale", {{"PopupIconScale.0", v}}, [](const PopupData& d) { return d.icons[0].scale; }, v},
        {"button key without operation", {{"ButtonPos.0", v}}, button0, {1, 0, 0}},
        {"another operation", {{"ButtonPos.0.Mul", v}}, button0, {1, 0, 0}},
        {"another target", {{"Buttonpos.0.Set", v}}, button0, {1, 0, 0}},
        {"index outside the layout", {{"ButtonPos.5.Set", v}}, button0, {1, 0, 0}},
        {"a value of another type", {{"ButtonPos.0.Set", 3}}, button0, {1, 0, 0}},
        {"index 0 and 00: the later key wins",
         {{"ButtonPos.0.Set", engine::Vector3{9, 9, 9}}, {"ButtonPos.00.Set", v}},
         button0,
         v},
        {"no overrides", {}, button0, {1, 0, 0}},
    };
    const PopupData asset = Authored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each row keeps overrides from adding up, and the asset checks below fail
        // if a copy shares its buttons or icons with the asset.
        PopupData copy(asset);
        copy.Override(c.overrides);
        EXPECT_EQ(c.field(copy), c.expected);
        EXPECT_EQ(asset.buttons[0].buttonPosition, (engine::Vector3{1, 0, 0}));
        EXPECT_EQ(asset.icons[0].scale, (engine::Vector3{1, 1, 1}));
        EXPECT_TRUE(copy.additionalWindow.isEnabled);
    }
}

TEST(PopupDataTest, MalformedKeysAreNamedWellFormedOnesAreNot) {
    const engine::Vector3 v{1, 1, 1};
    // Two keys are well formed; "SignTextPos.1" is one, as the layout has two buttons. The others
    // have an index that is no number, an index 2 with two texts, a float for a vector, and an
    // unknown target.
    const Hashtable overrides = {{"ButtonPos.0.Set", v},     {"ButtonPos.x.Set", v}, {"PopupTextPos.2", v},
                                 {"PopupIconScale.0", 1.0f}, {"Title", v},           {"SignTextPos.1", v}};
    const std::vector<std::string> faults = Authored().MalformedOverrides(overrides);
    ASSERT_EQ(faults.size(), 4U);
    // The messages come in key order, not in the order written above: "PopupIconScale.0" is
    // reported before "PopupTextPos.2".
    EXPECT_NE(faults[0].find("ButtonPos.x.Set"), std::string::npos);
    EXPECT_NE(faults[1].find("PopupIconScale.0"), std::string::npos);
    EXPECT_NE(faults[2].find("PopupTextPos.2"), std::string::npos);
    EXPECT_NE(faults[3].find("Title"), std::string::npos);
}

}  // namespace
}  // namespace uitest
