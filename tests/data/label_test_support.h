#pragma once
// A fixture for the label tests: small translation tables in English, German
// and Japanese, font families of the test's own (each its own font, size
// factors 1, 0.5 and 0.25 so that the scales are exact), and labels made as
// authored ones are: their fields are set while the object is inactive, and
// the label is created when the object becomes active.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/font_swapper.h"
#include "game/data/string_manager.h"
#include "tests/data/translation_test_support.h"

namespace data_testing {

inline void ExpectScale(engine::Vector3 actual, float expected) {
    EXPECT_NEAR(actual.x, expected, 1e-6f);
    EXPECT_NEAR(actual.y, expected, 1e-6f);
    EXPECT_NEAR(actual.z, expected, 1e-6f);
}

class LabelTest : public TranslationTest {
protected:
    static constexpr float kMainFactor = 1.0f;
    static constexpr float kFakeFactor = 0.5f;
    static constexpr float kFakeJpFactor = 0.25f;

    LabelTest() {
        Table("en", {"button_buy\tBuy\t", "rank\tRank {0}\t", "big\tBig\t1.5", "broken\tRank {1}\t",
                     "price\t{0} <icon_gold>\t", "two\t<icon_gold> and <icon_diamond>\t",
                     "open\t<icon_gold and more\t", "unknown\t<icon_silver> x\t"});
        Table("de", {"button_buy\tKaufen\t", "rank\tRang {0}\t", "big\tGross\t2"});
        Table("jp", {"button_buy\tKau\t"});
        Characters({"en\tBuy", "de\tKaufen", "jp\tKau"});
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        StartFresh();
        RegisterFamilies();
    }

    // Before the store's first use, so that it spawns these.
    void RegisterFamilies() {
        for (const auto& [family, factor] : {std::pair{"main", kMainFactor}, std::pair{"fake", kFakeFactor},
                                             std::pair{"fake-jp", kFakeJpFactor}}) {
            auto font = std::make_shared<engine::Font>(std::string("Font-") + family, 64);
            engine::Resources::RegisterTemplate(std::string("FontSwapper-") + family,
                                                [font, factor = factor](engine::GameObject& root) {
                                                    auto& swapper = root.AddComponent<FontSwapper>();
                                                    swapper.font = font;
                                                    swapper.sizeOverride = factor;
                                                });
        }
    }

    // The font of a family once the store has spawned it.
    static std::string FontName() { return StringManager::CurrentFont()->name; }

    // An object with a text mesh at `scale` and its renderer, and a label of
    // kind L authored by `author`, created as the object activates.
    template <class L>
    static L& MakeLabel(const std::function<void(L&)>& author = {}, float scale = 2.0f) {
        engine::GameObject& object = engine::GameObject::Create("label");
        object.SetActive(false);
        auto& mesh = object.AddComponent<engine::TextMesh>();
        mesh.text = "authored";
        object.AddComponent<engine::MeshRenderer>();
        object.transform().SetLocalScale({scale, scale, scale});
        auto& label = object.AddComponent<L>();
        if (author) author(label);
        object.SetActive(true);
        return label;
    }

    static engine::TextMesh& MeshOf(const engine::Component& label) {
        return *label.GetComponent<engine::TextMesh>();
    }
};

}  // namespace data_testing
