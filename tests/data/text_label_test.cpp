// The canvas text label: scale, font and text through creation, activation
// and language changes; the canvas form of a captured layout; and the
// sorting layer of a text's renderer.

#include "game/data/text_label.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/data/string_data.h"
#include "game/data/string_manager.h"
#include "game/data/text_mesh_extensions.h"
#include "game/data/text_sorting_layer.h"
#include "game/economy/text_data.h"
#include "tests/data/label_test_support.h"

namespace {

using data_testing::ExpectScale;

// Labels are assembled while inactive and then activated, so the tests see what the label does on
// creation with its fields already set. The expected scales start from the authored scale of 2.
class TextLabelTest : public data_testing::LabelTest {
protected:
    // A canvas text at scale 2 under a canvas, with a label created as the
    // object activates.
    static TextLabel& MakeTextLabel(const std::function<void(TextLabel&)>& author = {}) {
        engine::GameObject& canvas = engine::GameObject::Create("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& object = engine::GameObject::Create("label");
        object.transform().SetParent(&canvas.transform());
        // Keeps the label from being created until the text, the scale and the author's settings
        // are in place; on an active object, AddComponent would run it before author could set the
        // id.
        object.SetActive(false);
        auto& text = object.AddComponent<engine::Text>();
        text.text = "authored";
        object.transform().SetLocalScale({2, 2, 2});
        auto& label = object.AddComponent<TextLabel>();
        if (author) author(label);
        object.SetActive(true);
        return label;
    }
    static engine::Text& TextOf(const TextLabel& label) { return *label.GetComponent<engine::Text>(); }
};

TEST_F(TextLabelTest, FollowsTheLanguageWithTextFontAndScale) {
    TextLabel& label = MakeTextLabel([](TextLabel& made) {
        made.id = "big";
        made.languageAltFontSizeOvverides.Add("de", 0.8f);
    });
    EXPECT_EQ(TextOf(label).text, "Big");
    EXPECT_EQ(TextOf(label).font->name, "Font-main");
    ExpectScale(label.transform().localScale(), 2.0f * 1.5f);

    StringManager::SwitchTo("de");
    EXPECT_EQ(TextOf(label).text, "Gross");
    EXPECT_EQ(TextOf(label).font->name, "Font-fake");
    // The factors are the authored scale, the fake family's factor, this label's own German factor
    // and the modifier 2 of "Gross". The product starts again from the authored 2, not from the 3
    // reached in English, so switches do not pile up.
    ExpectScale(label.transform().localScale(), 2.0f * kFakeFactor * 0.8f * 2);

    label.gameObject().SetActive(false);
    StringManager::SwitchTo("en");
    EXPECT_EQ(TextOf(label).text, "Gross") << "an inactive label is not refreshed";
    label.gameObject().SetActive(true);
    EXPECT_EQ(TextOf(label).text, "Gross") << "without refreshOnActivation the text waits";
    EXPECT_EQ(TextOf(label).font->name, "Font-main");
    // English, with the modifier of the text still shown.
    ExpectScale(label.transform().localScale(), 2.0f * 2);
}

TEST_F(TextLabelTest, SizesAndTextsOfItsOperations) {
    TextLabel& label = MakeTextLabel();
    EXPECT_EQ(TextOf(label).text, "authored") << "no id, no text";

    label.useOverrideSize = true;
    label.altFontSizeOverride = 40;
    label.RefreshWithParams("rank", {"3"});
    EXPECT_EQ(TextOf(label).text, "Rank 3");
    // With the override in use, its 40 sets the scale outright at 1/8000 per unit, and the
    // authored scale of 2 has no part in it.
    ExpectScale(label.transform().localScale(), 0.005f);

    // The getRefreshWithParams calls only return a text. The form with a colour wraps the argument
    // in a colour tag before it is formatted in; an empty id gives a marker of its own, different
    // from the one for an unknown id.
    EXPECT_EQ(label.getRefreshWithParams("rank", "#FFDC18FF", "25"), "Rank <color=#FFDC18FF>25</color>");
    EXPECT_EQ(label.getRefreshWithParams("", {"1"}), "#ARGH");
    label.RefreshWithParams("broken", {"1"});
    EXPECT_EQ(TextOf(label).text, "#FOARGH");
    // The first argument is shown as it stands and the second is an id used only for its size:
    // "12" appears with the 1.5 of "big".
    label.UpdateTextAndSize("12", "big");
    EXPECT_EQ(TextOf(label).text, "12");
    EXPECT_FLOAT_EQ(label.GetTextSizeMod(), 1.5f);
    label.RefreshWithId("nope");
    EXPECT_EQ(TextOf(label).text, "ARGH%nope%");
    label.Clear();
    EXPECT_EQ(TextOf(label).text, "");
    EXPECT_EQ(label.id, "");
}

TEST_F(TextLabelTest, UsesOnlyMainFontKeepsFontAndScale) {
    auto authoredFont = std::make_shared<engine::Font>("Authored", 32);
    TextLabel& label = MakeTextLabel([&](TextLabel& made) {
        made.id = "big";
        made.usesOnlyMainFont = true;
        // Set before the label is created, so the later comparison covers creation as well as the
        // switch to Japanese.
        made.GetComponent<engine::Text>()->font = authoredFont;
    });
    StringManager::SwitchTo("jp");
    label.UpdateTextAndSize(StringData("x", 3.0f));
    EXPECT_EQ(TextOf(label).font, authoredFont);
    // Neither the Japanese family's factor nor the modifiers of "big" and of the record apply;
    // with the record's 3 the scale would be 6.
    ExpectScale(label.transform().localScale(), 2.0f);
}

TEST_F(TextLabelTest, SetDataAlignsByTheAnchorAndSizesByScale) {
    TextLabel& label = MakeTextLabel();
    TextData data;
    data.text = "not applied";
    // The anchor and the alignment disagree on purpose, to show which of them the canvas text
    // follows.
    data.textAnchor = engine::TextAnchor::MiddleCenter;
    data.aligment = engine::TextAlignment::Left;
    data.position = {1, 2, 0};
    data.color = engine::Color(0, 1, 0, 0.5f);
    data.fontSize = 160;
    data.fontLabelOverride = 60;
    data.languageAltFontSizeOverrides.Add("jp", 0.6f);
    label.SetData(data);

    EXPECT_EQ(TextOf(label).alignment, engine::TextAnchor::MiddleCenter) << "centred, not left";
    EXPECT_EQ(TextOf(label).text, "authored");
    EXPECT_FLOAT_EQ(TextOf(label).color.a, 0.5f);
    EXPECT_FLOAT_EQ(label.transform().localPosition().y, 2.0f);
    // The size becomes scale by the same ratio as the override: 160 / 8000 = 0.02. The override of
    // 60 is only stored on the label here and does not affect this scale.
    ExpectScale(label.transform().localScale(), 0.02f);
    EXPECT_EQ(label.altFontSizeOverride, 60);
    EXPECT_EQ(label.languageAltFontSizeOvverides.Count(), 1);

    // A font size of 0 means that no size was given, so the scale already set must stay at 3
    // instead of collapsing to 0.
    data.fontSize = 0;
    label.transform().SetLocalScale({3, 3, 3});
    TextMeshExtensions::SetData(&TextOf(label), data);
    ExpectScale(label.transform().localScale(), 3.0f);
}

TEST_F(TextLabelTest, RescaleAndAlpha) {
    TextLabel& label = MakeTextLabel();
    TextOf(label).fontSize = 40;
    label.transform().SetLocalScale({1, 1, 1});
    // Moves the font size into the scale: size 40 at scale 1 becomes scale 0.5 with size 0. The
    // zero also makes a second call harmless, as it would otherwise shrink the label again.
    label.Rescale();
    EXPECT_EQ(TextOf(label).fontSize, 0);
    ExpectScale(label.transform().localScale(), 0.5f);
    label.Rescale();  // font size 0 now: nothing changes
    ExpectScale(label.transform().localScale(), 0.5f);

    TextOf(label).color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    label.SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(label.GetAlpha(), 0.3f);
    // Only the alpha may change; the green channel stands for the colour that has to survive.
    EXPECT_FLOAT_EQ(TextOf(label).color.g, 0.4f);
}

TEST_F(TextLabelTest, ASortingLayerAppliesFromCreation) {
    engine::GameObject& object = engine::GameObject::Create("text");
    // While the object is inactive its components are not yet created, which leaves time to set
    // the layer and order and to see that the renderer is still untouched.
    object.SetActive(false);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& layer = object.AddComponent<TextSortingLayer>();
    layer.sortingLayerID = 3;
    layer.sortingOrder = 10;
    EXPECT_EQ(renderer.sortingLayerID, 0) << "not before the component is created";
    object.SetActive(true);
    EXPECT_EQ(renderer.sortingLayerID, 3);
    EXPECT_EQ(renderer.sortingOrder, 10);

    engine::GameObject& bare = engine::GameObject::Create("no renderer");
    // This object is active, so the component is created inside AddComponent, and finding no
    // renderer there must not raise an error.
    EXPECT_NO_THROW(bare.AddComponent<TextSortingLayer>());
}

}  // namespace
