// The translated text-mesh labels: the scale rules, the font and text they
// take on creation, on activation and after a language change, the texts of
// their operations, and the captured layouts and transparency of
// TextMeshExtensions.

#include "game/data/string_label.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "game/data/font_label.h"
#include "game/data/string_data.h"
#include "game/data/string_manager.h"
#include "game/data/text_mesh_extensions.h"
#include "game/economy/text_data.h"
#include "tests/data/label_test_support.h"

namespace {

using data_testing::ExpectScale;

// Adds nothing to the base, which supplies the texts, languages and the MakeLabel and MeshOf
// helpers; it gives this suite a name of its own.
class StringLabelTest : public data_testing::LabelTest {};

// The scale is a product: base, font family factor, the label's own factor for the current
// language, and the modifier of the text. For German "big" that is 2 * kFakeFactor * 0.8 * 2. With
// an override size the base is replaced by size / 8000, so 40 gives 0.005 and 160 gives 0.02, and
// the family factor still applies.
TEST_F(StringLabelTest, ScaleIsBaseOrOverrideTimesFamilyLanguageAndTextFactors) {
    struct Case {
        const char* name;
        bool isStringLabel;
        const char* language;
        const char* textId;
        float germanFactor;  // the label's entry for "de"; 0: none
        bool useOverrideSize;
        int altFontSizeOverride;
        float expected;  // of a base scale of 2
    };
    const Case cases[] = {
        {"English, no factors", true, "en", "button_buy", 0, false, -1, 2.0f},
        {"the family factor of German", true, "de", "button_buy", 0, false, -1, 2.0f * kFakeFactor},
        {"German with its own factor", true, "de", "button_buy", 0.8f, false, -1, 2.0f * kFakeFactor * 0.8f},
        {"the German factor is not used in English", true, "en", "button_buy", 0.8f, false, -1, 2.0f},
        {"the text's size modifier", true, "en", "big", 0, false, -1, 2.0f * 1.5f},
        {"German text modifier and factors", true, "de", "big", 0.8f, false, -1,
         2.0f * kFakeFactor * 0.8f * 2},
        {"override size 40, whatever the base", true, "en", "button_buy", 0, true, 40, 0.005f},
        {"override size in Japanese", true, "jp", "button_buy", 0, true, 160, 0.02f * kFakeJpFactor},
        {"a font label never uses the override size", false, "de", "", 0.8f, true, 40,
         2.0f * kFakeFactor * 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is set before the label is made, so the scale checked is the one taken on
        // creation and not one from a later refresh.
        StringManager::SwitchTo(c.language);
        // One callback serves both kinds, since a StringLabel can be passed as a FontLabel; the
        // text id is set separately because it belongs to the StringLabel.
        const auto author = [&c](FontLabel& label) {
            // A germanFactor of 0 adds no entry at all, as a stored 0 would be a factor and not
            // the absence of one.
            if (c.germanFactor != 0) label.languageAltFontSizeOvverides.Add("de", c.germanFactor);
            label.useOverrideSize = c.useOverrideSize;
            label.altFontSizeOverride = c.altFontSizeOverride;
        };
        FontLabel* label = nullptr;
        if (c.isStringLabel) {
            label = &MakeLabel<StringLabel>([&](StringLabel& made) {
                author(made);
                made.id = c.textId;
            });
        } else {
            label = &MakeLabel<FontLabel>(author);
        }
        ExpectScale(label->transform().localScale(), c.expected);
        // The base stays as authored while the shown scale changes. Repeated refreshes start from
        // it again, so factors do not pile up.
        ExpectScale(label->baseSize, 2.0f);
    }
}

// The switch alone has to reach the label, as the test calls nothing on it afterwards. The German
// scale starts from the base 2 again, not from the 3 shown in English: 2 * kFakeFactor * 2.
TEST_F(StringLabelTest, ALanguageChangeGivesRegisteredLabelsTheNewTextFontAndScale) {
    StringLabel& label = MakeLabel<StringLabel>([](StringLabel& made) { made.id = "big"; });
    EXPECT_EQ(MeshOf(label).text, "Big") << "a label with an id loads its text when it is created";
    EXPECT_EQ(MeshOf(label).font->name, "Font-main");
    ExpectScale(label.transform().localScale(), 2.0f * 1.5f);

    StringManager::SwitchTo("de");
    EXPECT_EQ(MeshOf(label).text, "Gross");
    EXPECT_EQ(MeshOf(label).font->name, "Font-fake");
    ExpectScale(label.transform().localScale(), 2.0f * kFakeFactor * 2);
    EXPECT_EQ(label.GetTextSizeMod(), 2.0f);
}

// A language change passes an inactive label by. On activation it takes font and scale in any
// case, but its text only with refreshOnActivation, so without the flag an old text can stand in
// the new language's font.
TEST_F(StringLabelTest, AnInactiveLabelCatchesUpWhenItBecomesActive) {
    struct Case {
        const char* name;
        bool refreshOnActivation;
        const char* textAfter;
    };
    const Case cases[] = {{"without refreshOnActivation the old text stays", false, "Buy"},
                          {"with refreshOnActivation the new text shows", true, "Kaufen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended in German, and the label must be created in English to show
        // "Buy" first.
        StringManager::SwitchTo("en");
        StringLabel& label = MakeLabel<StringLabel>([&c](StringLabel& made) {
            made.id = "button_buy";
            made.refreshOnActivation = c.refreshOnActivation;
        });
        label.gameObject().SetActive(false);
        StringManager::SwitchTo("de");
        EXPECT_EQ(MeshOf(label).text, "Buy") << "an inactive label is not refreshed";
        label.gameObject().SetActive(true);
        EXPECT_EQ(MeshOf(label).text, c.textAfter);
        EXPECT_EQ(MeshOf(label).font->name, "Font-fake") << "font and scale apply in any case";
        ExpectScale(label.transform().localScale(), 2.0f * kFakeFactor);
    }
}

TEST_F(StringLabelTest, ALabelThatUsesOnlyTheMainFontKeepsFontAndScale) {
    auto authoredFont = std::make_shared<engine::Font>("Authored", 32);
    StringLabel& label = MakeLabel<StringLabel>([&](StringLabel& made) {
        made.id = "big";
        made.usesOnlyMainFont = true;
        made.languageAltFontSizeOvverides.Add("de", 0.8f);
        // The font is set before the label finishes creation, so the test also covers the moment
        // at which other labels take theirs.
        made.GetComponent<engine::TextMesh>()->font = authoredFont;
    });
    EXPECT_EQ(MeshOf(label).text, "Big") << "the text still follows the id";
    StringManager::SwitchTo("de");
    label.UpdateTextAndSize(StringData("x", 3.0f));
    label.RefreshWithParams("rank", {"1"});
    // The pointers are compared, so even another font of the same name would fail.
    EXPECT_EQ(MeshOf(label).font, authoredFont);
    ExpectScale(label.transform().localScale(), 2.0f);
    EXPECT_FALSE(label.refreshed);
}

// Without an id the authored text stays, but font and scale are still applied. Later an empty id
// keeps what is shown, while an unknown id replaces it with a visible marker that contains the id.
TEST_F(StringLabelTest, ALabelWithoutAnIdLoadsNoTextUntilGivenOne) {
    StringManager::SwitchTo("de");
    StringLabel& label = MakeLabel<StringLabel>();
    EXPECT_EQ(MeshOf(label).text, "authored");
    EXPECT_TRUE(label.initialized) << "becoming active initialised it";
    ExpectScale(label.baseSize, 2.0f);
    ExpectScale(label.transform().localScale(), 2.0f * kFakeFactor);

    label.RefreshWithId("button_buy");
    EXPECT_EQ(MeshOf(label).text, "Kaufen");
    label.RefreshWithId("");
    EXPECT_EQ(MeshOf(label).text, "Kaufen") << "an empty id keeps the shown text";
    label.RefreshWithId("nope");
    EXPECT_EQ(MeshOf(label).text, "ARGH%nope%");
}

// Runs the text operations on one label and checks what each does to the answer, the mesh text,
// the id and the size modifier. The getRefreshWithParams calls are not plain queries: they leave
// the mesh text alone but set the id, and with a text that fits also the modifier and thereby the
// scale.
TEST_F(StringLabelTest, TextOperationsShowOrAnswerTheirTexts) {
    StringLabel& label = MakeLabel<StringLabel>([](StringLabel& made) { made.id = "big"; });
    struct Case {
        const char* name;
        std::function<std::string(StringLabel&)> operation;  // the answer, or "" for none
        const char* answer;
        const char* shown;
        const char* id;
        float sizeMod;
    };
    // "#ARGH" answers an empty id and "#FOARGH" a pattern that does not fit. In both cases the
    // modifier 1.5 of "big" remains, because no new text was taken.
    const Case cases[] = {
        {"RefreshWithParams formats the text",
         [](StringLabel& l) {
             l.RefreshWithParams("rank", {"25"});
             return std::string();
         },
         "", "Rank 25", "rank", 1.0f},
        {"a pattern that does not fit shows the marker and keeps the size modifier",
         [](StringLabel& l) {
             l.RefreshWithParams("broken", {"25"});
             return std::string();
         },
         "", "#FOARGH", "broken", 1.5f},
        {"an empty id only applies font and scale",
         [](StringLabel& l) {
             l.RefreshWithParams("", {"25"});
             return std::string();
         },
         "", "Big", "", 1.5f},
        {"getRefreshWithParams answers and leaves the mesh",
         [](StringLabel& l) { return l.getRefreshWithParams("rank", {"7"}); }, "Rank 7", "Big", "rank", 1.0f},
        {"getRefreshWithParams in a colour",
         [](StringLabel& l) { return l.getRefreshWithParams("rank", "#FFDC18FF", "25"); },
         "Rank <color=#FFDC18FF>25</color>", "Big", "rank", 1.0f},
        {"getRefreshWithParams of an empty id",
         [](StringLabel& l) { return l.getRefreshWithParams("", {"7"}); }, "#ARGH", "Big", "", 1.5f},
        {"getRefreshWithParams of a pattern that does not fit",
         [](StringLabel& l) { return l.getRefreshWithParams("broken", {"7"}); }, "#FOARGH", "Big", "broken",
         1.5f},
        {"UpdateTextAndSize with an empty id keeps the size modifier",
         [](StringLabel& l) {
             // The second argument is the id from which the size is taken; the first is shown as
             // it is.
             l.UpdateTextAndSize("12", "");
             return std::string();
         },
         "", "12", "", 1.5f},
        {"UpdateTextAndSize takes the size modifier of the id, not its text",
         [](StringLabel& l) {
             // "button_buy" has the modifier 1, so the scale falls from 3 to 2 although its text
             // "Buy" is never shown.
             l.UpdateTextAndSize("12", "button_buy");
             return std::string();
         },
         "", "12", "button_buy", 1.0f},
        {"UpdateText shows a literal at modifier 1 and keeps the id",
         [](StringLabel& l) {
             // The text is not run through formatting, otherwise a placeholder without arguments
             // would give the marker.
             l.UpdateText("{0}");
             return std::string();
         },
         "", "{0}", "big", 1.0f},
        {"UpdateTextAndSize of a record",
         [](StringLabel& l) {
             l.UpdateTextAndSize(StringData("rec", 0.5f));
             return std::string();
         },
         "", "rec", "big", 0.5f},
        {"Clear empties id and text",
         [](StringLabel& l) {
             // The modifier survives the clearing, so the scale of the empty label stays at 2 *
             // 1.5.
             l.Clear();
             return std::string();
         },
         "", "", "", 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one label, so each starts by going back to "Big" with modifier 1.5; the
        // assertion stops the test if that start is not reached.
        label.RefreshWithId("big");
        ASSERT_EQ(MeshOf(label).text, "Big");
        // The operation runs inside this check, so it has to stand before the checks of mesh, id
        // and scale.
        EXPECT_EQ(c.operation(label), c.answer);
        EXPECT_EQ(MeshOf(label).text, c.shown);
        EXPECT_EQ(label.id, c.id);
        EXPECT_FLOAT_EQ(label.GetTextSizeMod(), c.sizeMod);
        ExpectScale(label.transform().localScale(), 2.0f * c.sizeMod);  // the scale follows the modifier
    }
}

// A layout gives position, anchor, alignment, colour and sizes, but never its text.
TEST_F(StringLabelTest, SetDataAppliesALayoutAndTakesItsSizes) {
    StringLabel& label = MakeLabel<StringLabel>();
    TextData data;
    data.text = "not applied";
    data.position = {1, 2, 3};
    data.textAnchor = engine::TextAnchor::LowerRight;
    data.aligment = engine::TextAlignment::Center;
    data.color = engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
    data.fontSize = 160;
    data.fontLabelOverride = 44;
    data.languageAltFontSizeOverrides.Add("de", 0.7f);
    data.languageAltFontSizeOverrides.Add("jp", 0.6f);
    label.SetData(data);

    const engine::TextMesh& mesh = MeshOf(label);
    EXPECT_EQ(mesh.text, "authored");
    EXPECT_EQ(mesh.anchor, engine::TextAnchor::LowerRight);
    EXPECT_EQ(mesh.alignment, engine::TextAlignment::Center);
    EXPECT_FLOAT_EQ(mesh.color.b, 0.3f);
    EXPECT_FLOAT_EQ(label.transform().localPosition().z, 3.0f);
    // Font size 160 becomes 160 / 8000 = 0.02 and replaces the scale of 2 instead of multiplying
    // it.
    ExpectScale(label.transform().localScale(), 0.02f);
    EXPECT_EQ(label.altFontSizeOverride, 44);
    // The entries are carried over in the order in which the layout holds them.
    EXPECT_EQ(label.languageAltFontSizeOvverides.Keys(), (std::vector<std::string>{"de", "jp"}));
}

// Here the layout is applied to the mesh directly, not through the label. No font size is set in
// it, so the scale of 2 must stay while the other values are taken.
TEST_F(StringLabelTest, ALayoutWithoutAFontSizeKeepsTheScale) {
    StringLabel& label = MakeLabel<StringLabel>();
    TextData data;
    data.position = {4, 5, 6};
    data.textAnchor = engine::TextAnchor::MiddleCenter;
    data.aligment = engine::TextAlignment::Right;
    data.color = engine::Color(1, 0, 0, 1);
    TextMeshExtensions::SetData(&MeshOf(label), data);
    EXPECT_EQ(MeshOf(label).anchor, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(MeshOf(label).alignment, engine::TextAlignment::Right);
    EXPECT_FLOAT_EQ(MeshOf(label).color.g, 0.0f);
    EXPECT_FLOAT_EQ(label.transform().localPosition().x, 4.0f);
    ExpectScale(label.transform().localScale(), 2.0f);
    // The cast gives the null a type, so the call means the version for a mesh pointer; that
    // version refuses null with an exception.
    EXPECT_THROW(TextMeshExtensions::SetData(static_cast<engine::TextMesh*>(nullptr), data),
                 std::invalid_argument);
}

// SetData empties the label's factors and then adds the layout's one by one. The second "de" is
// refused with an exception, so "ko" is never reached and "ru" is already gone.
TEST_F(StringLabelTest, ALanguageNamedTwiceInALayoutStopsAtItsSecondEntry) {
    StringLabel& label =
        MakeLabel<StringLabel>([](StringLabel& made) { made.languageAltFontSizeOvverides.Add("ru", 0.9f); });
    TextData data;
    // Authored data may hold a key twice; Add would refuse the second.
    auto& pairs = data.languageAltFontSizeOverrides.GetKeyValuePairs();
    for (const auto& [language, factor] :
         {std::pair{"de", 0.7f}, std::pair{"jp", 0.6f}, std::pair{"de", 0.5f}, std::pair{"ko", 0.4f}})
        pairs.Add(std::make_shared<StringFloatKeyValuePair>(language, factor));
    // A caller that catches this must not expect the old factors: the label is left with those
    // copied up to the repeat.
    EXPECT_THROW(label.SetData(data), std::invalid_argument);
    EXPECT_EQ(label.languageAltFontSizeOvverides.Keys(), (std::vector<std::string>{"de", "jp"}))
        << "the old factors are gone and those before the repeat stay";
}

// The font size is divided by 80 and multiplied into the scale: 40 at scale 1 gives 0.5, and 160
// at scale 0.5 gives 1. It is then set to 0, which the last case shows to be left alone, so
// calling Rescale twice does not shrink or grow the label again.
TEST_F(StringLabelTest, RescaleTurnsAFontSizeIntoScale) {
    struct Case {
        const char* name;
        int fontSize;
        float scale;
        float expectedScale;
    };
    const Case cases[] = {{"font size 40 at scale 1", 40, 1.0f, 0.5f},
                          {"font size 160 at scale 0.5", 160, 0.5f, 1.0f},
                          {"font size 0 changes nothing", 0, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The braces stand for no authoring callback, and the second argument replaces the usual
        // base scale of 2.
        StringLabel& label = MakeLabel<StringLabel>({}, c.scale);
        MeshOf(label).fontSize = c.fontSize;
        label.Rescale();
        EXPECT_EQ(MeshOf(label).fontSize, 0);
        ExpectScale(label.transform().localScale(), c.expectedScale);
    }
}

// The three colour channels have different values, so a channel that was swapped or overwritten
// along with the alpha would show.
TEST_F(StringLabelTest, SetAlphaKeepsTheColour) {
    StringLabel& label = MakeLabel<StringLabel>();
    MeshOf(label).color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    label.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(label.GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(MeshOf(label).color.r, 0.2f);
    EXPECT_FLOAT_EQ(MeshOf(label).color.g, 0.4f);
    EXPECT_FLOAT_EQ(MeshOf(label).color.b, 0.6f);
}

}  // namespace
