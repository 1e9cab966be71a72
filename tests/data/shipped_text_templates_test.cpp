// The templates of the content pack that the labels load: the font families
// and the icon registry are registered by the pack, the registry has an icon
// for every kind and every icon name the shipped translations carry, and a
// shipped price text shows its icon through a label. A failure here is a
// fault of the content pack.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "content/code/content_pack.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/font_swapper.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_manager.h"
#include "game/data/text_icon_manager.h"
#include "tests/data/translation_test_support.h"

namespace {

class ShippedTextTemplatesTest : public data_testing::TranslationTest {
protected:
    // The resets come before the engine starts and the pack registers, so that an icon manager or
    // preferences kept from an earlier test cannot stand in for what the pack provides.
    ShippedTextTemplatesTest() {
        TextIconManager::ResetForTesting();
        engine::Prefs::ResetForTesting();
        engine.emplace();
        content::RegisterContent(content::DefaultContentFolder());
    }
    // This body runs before the base destructor, so the icon manager is reset while the base's
    // engine still exists.
    ~ShippedTextTemplatesTest() override {
        TextIconManager::ResetForTesting();
        engine::SceneManager::ClearRegistrations();  // the pack's scenes
    }

    // The names of the icon tags in every shipped translation.
    static std::set<std::string> IconNamesOfTheTranslations() {
        // The group captures the name without its brackets: "<icon_gold>" gives "icon_gold". A tag
        // with a digit or a space in it does not match.
        static const std::regex tag("<(icon[A-Za-z_]*)>");
        std::set<std::string> names;
        for (const std::string_view langId : StringManager::supportedLangs) {
            const auto table = engine::Resources::LoadText("Raw/Translations - " + std::string(langId));
            EXPECT_TRUE(table.has_value()) << langId;
            if (!table) continue;
            // The iterator points into the table's text, so the loaded table has to stay alive for
            // the whole loop.
            for (auto it = std::sregex_iterator(table->text.begin(), table->text.end(), tag);
                 it != std::sregex_iterator(); ++it)
                names.insert((*it)[1].str());
        }
        return names;
    }
};

TEST_F(ShippedTextTemplatesTest, ThePackRegistersEveryTemplateTheLabelsLoad) {
    for (const char* path : {"FontSwapper-main", "FontSwapper-fake", "FontSwapper-fake-jp"}) {
        const engine::Template* source = engine::Resources::LoadTemplate(path);
        ASSERT_NE(source, nullptr) << path;
        // Instantiating shows that the template really builds a font swapper, not just that
        // something is registered under the path.
        EXPECT_NE(engine::Instantiate(*source).GetComponent<FontSwapper>(), nullptr) << path;
    }
    ASSERT_NE(engine::Resources::LoadTemplate(TextIconManager::kResourceName), nullptr);
    EXPECT_NO_THROW((void)TextIconManager::Instance());
}

TEST_F(ShippedTextTemplatesTest, TheAtlasHasEveryKindAndEveryNameTheTextsCarry) {
    const TextIconManager& icons = TextIconManager::Instance();
    ASSERT_TRUE(icons.iconMaterial);
    EXPECT_TRUE(icons.iconMaterial->mainTexture());
    // The kinds are listed by hand, so a new one is not checked until it is added here. An empty
    // string counts as no icon.
    for (const TextIconType kind :
         {TextIconType::Diamond, TextIconType::Gold, TextIconType::Recharger, TextIconType::StunGrenade,
          TextIconType::CrystalBullet, TextIconType::EnergyBolt})
        EXPECT_NE(icons.GetIcon(kind, 0, 1), "") << "kind " << static_cast<int>(kind);
    // Positions and sizes are fractions of the atlas: an icon at x 0.75 with width 0.25 ends at
    // exactly 1 and still passes.
    for (const TextIconData& icon : icons.textIcons) {
        SCOPED_TRACE(static_cast<int>(icon.icon));
        EXPECT_GT(icon.width, 0.0f);
        EXPECT_GT(icon.height, 0.0f);
        EXPECT_GE(icon.x, 0.0f);
        EXPECT_GE(icon.y, 0.0f);
        EXPECT_LE(icon.x + icon.width, 1.0f) << "inside the atlas";
        EXPECT_LE(icon.y + icon.height, 1.0f);
    }
    const std::set<std::string> names = IconNamesOfTheTranslations();
    // Without this check, an empty set would let the loop below pass with nothing tested.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_TRUE(icons.textIconsDict.ContainsKey(name)) << name;
}

TEST_F(ShippedTextTemplatesTest, AShippedPriceShowsItsIcon) {
    engine::GameObject& object = engine::GameObject::Create("price");
    auto& mesh = object.AddComponent<engine::TextMesh>();
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(StringManager::CurrentFont()->material);
    auto& label = object.AddComponent<StringIconLabel>();
    // The label is built by hand here, so its renderer has to be set before the refresh, which is
    // expected to leave the icon's material beside the font's.
    label.meshRenderer = renderer;
    // The price tag for reward id 3 completes the text id, and "25" fills its placeholder. The
    // result is the amount, a space and the gold icon.
    label.RefreshWithIcon("shop_item_cost_" + TextIconManager::GetPriceIconTag("3"), {"25"});
    EXPECT_EQ(mesh.text, "25 " + TextIconManager::Instance().GetIcon(TextIconType::Gold, 0, 1));
    EXPECT_EQ(renderer.sharedMaterials().size(), 2u);
    // The whole icon markup counts as one visible character, U+FFFC, so the text shows four
    // characters.
    EXPECT_EQ(mesh.VisibleText(), U"25 \uFFFC");
}

}  // namespace
