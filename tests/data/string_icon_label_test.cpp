// Inline text icons: the registry's string-id suffixes and quad tags, and a
// label that turns icon tags into quads while its renderer carries the icon
// material exactly as long as an icon is shown. Rich-text tags that name no
// icon, such as <b>, are left alone, and only the icon material itself is
// ever taken off a renderer.

#include "game/data/string_icon_label.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/data/string_data.h"
#include "game/data/text_icon_manager.h"
#include "game/data/text_mesh_extensions.h"
#include "tests/data/label_test_support.h"
#include "tests/engine/base/scoped_settings.h"

namespace {

using data_testing::ExpectScale;
using Type = TextIconManager::TextIconType;

// The quad of icon_gold in the test atlas at material slot `slot`.
std::string GoldQuad(int slot) {
    // The numbers are those of the first Gold entry registered by the fixture, written as x, y,
    // width and height; changing that entry means changing this text too.
    return "<quad material=" + std::to_string(slot) + " size=0 x=0.25 y=0 width=0.25 height=0.5/>";
}
// The Diamond entry of the fixture at slot 1, the slot the icon material gets behind a single font
// material.
const std::string kDiamondQuad1 = "<quad material=1 size=0 x=0 y=0.5 width=0.125 height=0.5/>";

// Gives each test a registry with two known icons and two materials to put on renderers. The
// registry itself is built from the registered template when Instance() is called, so a test can
// still replace the template after a reset.
class StringIconLabelTest : public data_testing::LabelTest {
protected:
    // The reset comes first because a living registry would be returned as it is, and the template
    // registered here would never be used.
    StringIconLabelTest() {
        TextIconManager::ResetForTesting();
        iconMaterial->name = "Icons";
        fontMaterial->name = "Font";
        // The template function gets its own share of the material instead of the fixture's this
        // pointer, so it stays valid for as long as it is registered.
        const std::shared_ptr<engine::Material> icons = iconMaterial;
        engine::Resources::RegisterTemplate("TextIconManager", [icons](engine::GameObject& root) {
            auto& manager = root.AddComponent<TextIconManager>();
            manager.iconMaterial = icons;
            // The second Gold entry has coordinates that no expected tag contains, so a lookup by
            // kind that took the last match would show 9 in the quad.
            manager.textIcons = {{Type::Gold, 0.25f, 0, 0.25f, 0.5f},
                                 {Type::Diamond, 0, 0.5f, 0.125f, 0.5f},
                                 {Type::Gold, 9, 9, 9, 9}};  // a later entry of a kind does not count
            // Lookup by name uses this dictionary, while lookup by kind goes through the list
            // above; a new icon has to be entered in both to be found both ways.
            manager.textIconsDict.Add("icon_gold", std::make_shared<TextIconData>(manager.textIcons[0]));
            manager.textIconsDict.Add("icon_diamond", std::make_shared<TextIconData>(manager.textIcons[1]));
        });
    }
    // Registry and scene registrations are static and would otherwise reach the next test, among
    // them the scene "Other" that one test registers.
    ~StringIconLabelTest() override {
        TextIconManager::ResetForTesting();
        engine::SceneManager::ClearRegistrations();
    }

    // A label whose renderer starts with `materials`.
    StringIconLabel& MakeIconLabel(std::vector<std::shared_ptr<engine::Material>> materials,
                                   const char* id = "") {
        // The id and the materials are set inside the callback because a label with an id loads
        // its text while it is being created, and at that moment the renderer must already carry
        // its starting materials.
        return MakeLabel<StringIconLabel>([&](StringIconLabel& made) {
            made.id = id;
            made.meshRenderer = made.GetComponent<engine::MeshRenderer>();
            // The list is moved out of the captured parameter, so this callback can furnish one
            // label only.
            made.meshRenderer->SetSharedMaterials(std::move(materials));
        });
    }
    static const std::vector<std::shared_ptr<engine::Material>>& MaterialsOf(const StringIconLabel& label) {
        return label.meshRenderer->sharedMaterials();
    }
    // The slots by material name, for failures that read; every material of
    // these tests has a name of its own.
    static std::vector<std::string> SlotsOf(const StringIconLabel& label) {
        std::vector<std::string> names;
        for (const auto& material : MaterialsOf(label)) names.push_back(material ? material->name : "none");
        // An empty slot is listed as "none" and not skipped, so the positions in the list stay the
        // slot numbers.
        return names;
    }

    // Both materials exist before the constructor body runs, which names them and hands the icon
    // material to the template. The label recognises the icon material by identity, so a test must
    // pass this very object and not an equal one.
    std::shared_ptr<engine::Material> iconMaterial =
        std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    std::shared_ptr<engine::Material> fontMaterial =
        std::make_shared<engine::Material>(engine::Shader::Find("GUI/Text Shader"));
};

// The two functions use different keys: a price takes its id as text, a description the item
// number. Description suffixes are not simply the number, since item 3 gives "2" and item 7 gives
// "3", and an id without a suffix gives "#ARGH".
TEST_F(StringIconLabelTest, SuffixesOfPriceAndDescriptionIds) {
    EXPECT_EQ(TextIconManager::GetPriceIconTag("1"), "diamonds");
    EXPECT_EQ(TextIconManager::GetPriceIconTag("3"), "gold");
    EXPECT_EQ(TextIconManager::GetPriceIconTag("2"), "#ARGH");
    EXPECT_EQ(TextIconManager::GetPriceIconTag(""), "#ARGH");
    const std::vector<std::pair<int, std::string>> descriptions{
        {1, "1"}, {3, "2"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "3"}, {2, "#ARGH"}, {0, "#ARGH"}, {8, "#ARGH"}};
    for (const auto& [item, suffix] : descriptions)
        EXPECT_EQ(TextIconManager::GetDescriptionIconTag(item), suffix) << "item " << item;
}

TEST_F(StringIconLabelTest, QuadTagsOfKindsAndNames) {
    // Whatever the player's culture, the tag is written with decimal points.
    const engine::testing::ScopedCulture comma(engine::testing::CommaCulture());
    const TextIconManager& icons = TextIconManager::Instance();
    // An empty mesh is enough, as the extension functions are expected to give the same tags as
    // the registry.
    const engine::TextMesh mesh;
    struct Case {
        const char* name;
        std::string tag;
        std::string expected;
    };
    // The arguments are the kind or name, then size, then slot. A miss differs by lookup: a kind
    // without an icon gives an empty text, an unknown name comes back unchanged. The tags are made
    // while this table is built, so the culture set above must already be in force here.
    const Case cases[] = {
        {"the first icon of a kind", icons.GetIcon(Type::Gold, 0, 2), GoldQuad(2)},
        {"a kind by its number", icons.GetIcon(1, 0, 1), kDiamondQuad1},
        {"size and slot as given", icons.GetIcon(Type::Gold, 12, 0),
         "<quad material=0 size=12 x=0.25 y=0 width=0.25 height=0.5/>"},
        {"a kind without an icon", icons.GetIcon(Type::Recharger, 0, 1), ""},
        {"an icon by name", icons.GetIconText("icon_gold", 0, 1), GoldQuad(1)},
        {"an unknown name is itself", icons.GetIconText("icon_silver", 0, 1), "icon_silver"},
        {"the text mesh form by kind", TextMeshExtensions::GetIcon(mesh, Type::Diamond, 0, 1), kDiamondQuad1},
        {"the text mesh form by number", TextMeshExtensions::GetIcon(mesh, 3, 0, 1), GoldQuad(1)},
        {"the text mesh form by name", TextMeshExtensions::GetIcon(mesh, "icon_diamond", 0, 1),
         kDiamondQuad1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.tag, c.expected);
    }
}

// Identity is compared by address, so a registry that was destroyed and built again with equal
// contents would not count as the same one.
TEST_F(StringIconLabelTest, TheRegistryIsMadeOnceAndSurvivesSceneLoads) {
    TextIconManager& first = TextIconManager::Instance();
    EXPECT_EQ(&TextIconManager::Instance(), &first);
    engine::SceneManager::RegisterScene("Other", [] {});
    engine::SceneManager::LoadScene("Other");
    // The frame runs before the comparison so that the scene change has been worked through.
    engine->RunFrame();
    EXPECT_EQ(&TextIconManager::Instance(), &first);

    // Without this reset Instance() would return the existing registry and never come to the empty
    // template.
    TextIconManager::ResetForTesting();
    engine::Resources::RegisterTemplate("TextIconManager", [](engine::GameObject&) {});
    EXPECT_THROW((void)TextIconManager::Instance(), std::runtime_error) << "a template without the registry";
}

// Follows one label through three states: an icon on creation, an icon again, and no icon. The
// icon material goes behind the font material at slot 1, and that index is both matIndex and the
// material number in the quad.
TEST_F(StringIconLabelTest, TheIconMaterialIsAddedForAnIconAndDroppedWithoutOne) {
    StringIconLabel& label = MakeIconLabel({fontMaterial}, "two");
    EXPECT_EQ(MeshOf(label).text, GoldQuad(1) + " and <icon_diamond>")
        << "created with an id, it shows its text";
    EXPECT_EQ(label.matIndex, 1);
    EXPECT_EQ(SlotsOf(label), (std::vector<std::string>{"Font", "Icons"}));
    // The quad tag counts as a single U+FFFC character, while the second tag, which was not
    // replaced, is drawn letter by letter.
    EXPECT_EQ(MeshOf(label).VisibleText(), U"\uFFFC and <icon_diamond>")
        << "the mesh draws the quad as one cell";

    label.RefreshWithIcon("price", {"25"});
    EXPECT_EQ(MeshOf(label).text, "25 " + GoldQuad(1));
    EXPECT_EQ(MaterialsOf(label).size(), 2u) << "the material is added once";

    label.RefreshWithIcon("button_buy");
    EXPECT_EQ(MeshOf(label).text, "Buy");
    // Minus one stands for no icon material on the renderer; the slot itself is gone too, not just
    // emptied.
    EXPECT_EQ(label.matIndex, -1);
    EXPECT_EQ(SlotsOf(label), (std::vector<std::string>{"Font"}));
}

// The icon material sits in the middle of three, so the quad has to name slot 1, where it was
// found, and not a new slot 3. Removing the last slot instead of the right one would lose "Other"
// and show in the list of names.
TEST_F(StringIconLabelTest, AnAuthoredIconMaterialIsFoundNotAddedAgain) {
    const auto other = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    other->name = "Other";
    StringIconLabel& label = MakeIconLabel({fontMaterial, iconMaterial, other});
    label.RefreshWithIcon("price", {"5"});
    EXPECT_EQ(MeshOf(label).text, "5 " + GoldQuad(1));
    EXPECT_EQ(MaterialsOf(label).size(), 3u);

    // The icon material is taken off by identity, not as the last slot.
    label.RefreshWithIcon("rank", {"5"});
    EXPECT_EQ(SlotsOf(label), (std::vector<std::string>{"Font", "Other"}));
    EXPECT_EQ(label.matIndex, -1);
    // Now there is no icon material left to remove, so a second removal has to leave both other
    // materials in place.
    label.RefreshWithIcon("rank", {"6"});
    EXPECT_EQ(SlotsOf(label), (std::vector<std::string>{"Font", "Other"}))
        << "a renderer without it loses nothing";
}

// RefreshWithIcon looks its text up by id, formats it and replaces one tag at most, whereas
// ReplaceIconTagInString in the next test takes a literal and replaces each known tag.
TEST_F(StringIconLabelTest, RefreshWithIconReplacesTheFirstTagOfAKnownIcon) {
    struct Case {
        const char* name;
        const char* id;
        std::string shown;
        size_t materials;
    };
    const Case cases[] = {
        {"only the first of two tags", "two", GoldQuad(1) + " and <icon_diamond>", 2},
        {"a tag without its closing bracket stays", "open", "<icon_gold and more", 1},
        {"an icon name the registry does not know stays", "unknown", "<icon_silver> x", 1},
        {"a pattern that does not fit", "broken", "#FOARGH", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringIconLabel& label = MakeIconLabel({fontMaterial});
        // Each label first shows an icon, so a later count of 1 proves that the material was taken
        // off and not merely never added.
        label.RefreshWithIcon("price", {"1"});
        ASSERT_EQ(MaterialsOf(label).size(), 2u);
        label.RefreshWithIcon(c.id, {"1"});
        EXPECT_EQ(MeshOf(label).text, c.shown);
        EXPECT_EQ(MaterialsOf(label).size(), c.materials);
        // The new id is kept even when its text does not fit or names no known icon.
        EXPECT_EQ(label.id, c.id);
    }
}

// A name between brackets is replaced only if the registry knows it; otherwise the brackets stay
// and the search goes on. In "<<icon_gold>>" the inner pair is the tag, so one bracket remains on
// either side of the quad.
TEST_F(StringIconLabelTest, ReplacingTagsTouchesOnlyIconNames) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
        size_t materials;
    };
    const Case cases[] = {
        {"every icon tag", "<icon_gold> and <icon_diamond>", GoldQuad(1) + " and " + kDiamondQuad1, 2},
        {"bold survives before an icon", "<b>+5</b> <icon_gold>", "<b>+5</b> " + GoldQuad(1), 2},
        {"bold alone adds no material", "<b>bold</b>", "<b>bold</b>", 1},
        {"an unknown name keeps its brackets", "<icon_silver>", "<icon_silver>", 1},
        {"a bracket inside a tag", "<<icon_gold>>", "<" + GoldQuad(1) + ">", 2},
        {"colour tags are no names", "<color=#FF0000>5</color><icon_diamond>",
         "<color=#FF0000>5</color>" + kDiamondQuad1, 2},
        {"an empty tag", "<>", "<>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new label for each case starts without the icon material, so a count of 1 means that
        // it was never added.
        StringIconLabel& label = MakeIconLabel({fontMaterial});
        label.ReplaceIconTagInString(c.text);
        EXPECT_EQ(MeshOf(label).text, c.shown);
        EXPECT_EQ(MaterialsOf(label).size(), c.materials);
        EXPECT_EQ(label.matIndex, c.materials == 2 ? 1 : -1);
    }
}

// A record sets text and size modifier, a literal sets the text alone, and a null record is
// ignored. This differs from UpdateText of the plain label, which puts the modifier back to 1 for
// a literal.
TEST_F(StringIconLabelTest, ARecordGivesItsSizeAndNoneChangesNothing) {
    StringIconLabel& label = MakeIconLabel({fontMaterial});
    label.ReplaceIconTagInString(std::make_shared<StringData>("<icon_gold>", 1.5f));
    EXPECT_EQ(MeshOf(label).text, GoldQuad(1));
    // The base scale 2 times the record's 1.5 gives 3.
    ExpectScale(label.transform().localScale(), 2.0f * 1.5f);
    // The null is given as a typed pointer so that the overload for records is chosen.
    label.ReplaceIconTagInString(std::shared_ptr<StringData>());
    EXPECT_EQ(MeshOf(label).text, GoldQuad(1));
    label.ReplaceIconTagInString("plain");
    EXPECT_FLOAT_EQ(label.GetTextSizeMod(), 1.5f) << "a literal keeps the size modifier";
    // The plain text has no icon, so the material that the record brought is off again.
    EXPECT_EQ(MaterialsOf(label).size(), 1u);
}

// An empty id is stored and the call ends there: text, font and scale stay. The plain label
// behaves differently, as its RefreshWithParams applies font and scale even for an empty id.
TEST_F(StringIconLabelTest, RefreshWithParamsReplacesNoIconAndAnEmptyIdOnlyEmptiesTheId) {
    StringManager::SwitchTo("de");
    StringIconLabel& label = MakeIconLabel({fontMaterial}, "big");
    ASSERT_EQ(MeshOf(label).text, "Gross");
    const float scale = label.transform().localScale().x;

    label.RefreshWithParams("", {});
    EXPECT_EQ(label.id, "");
    EXPECT_EQ(MeshOf(label).text, "Gross");
    // A scale that no calculation here would produce; had the next call worked the scale out
    // again, the 7 would be gone.
    label.transform().SetLocalScale({7, 7, 7});
    label.RefreshWithParams("", {});  // no font or scale either
    ExpectScale(label.transform().localScale(), 7.0f);

    // The icon name arrives through an argument and stays as text, because this method formats
    // without looking for tags; the renderer therefore keeps its single material.
    label.RefreshWithParams("rank", {"<icon_gold>"});
    EXPECT_EQ(MeshOf(label).text, "Rang <icon_gold>");
    EXPECT_EQ(MaterialsOf(label).size(), 1u);
    // "big" has the modifier 2 in German and "rank" has 1, while base and font factor are the
    // same, so the scale halves.
    EXPECT_FLOAT_EQ(label.transform().localScale().x, scale / 2) << "modifier 1 instead of 2";
    label.RefreshWithParams("broken", {});
    EXPECT_EQ(MeshOf(label).text, "#FOARGH");
}

}  // namespace
