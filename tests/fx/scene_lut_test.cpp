// Colour grading: what "_LutTex" shows for each blend amount, when the blend
// cache is rendered, the situation tables and the identity LUT's pixels.

#include "game/fx/scene_lut.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/graphics.h"
#include "engine/render/shader.h"
#include "game/core/static_reset.h"

namespace fxtest {
namespace {

using LUTSystem::LutAnimTypes;
using LUTSystem::SceneLUT;

// Verifies which colour table SceneLUT publishes to shaders and when it spends a blit on mixing
// two of them. Tests pick a situation or blend amount, run a frame, then read the global texture
// or the blit log; textures are told apart by name or pointer, so the ones made here carry no
// pixels. The fixture gives four situations a table of their own and leaves others without one.
// Two further tests build a scene without the fixture, to check the identity table pixel by pixel
// and its sharing between engines.
std::shared_ptr<engine::Texture> Lut(const char* name) {
    auto texture = std::make_shared<engine::Texture2D>(SceneLUT::kLutWidth, SceneLUT::kLutHeight);
    texture->name = name;
    return texture;
}

class SceneLUTTest : public ::testing::Test {
protected:
    // The member initialisers below have already run, so the engine and the four textures exist
    // here. Statics are reset first, and again in the destructor, because the published state
    // outlives a scene.
    SceneLUTTest() {
        ResetGameStatics();
        engine::Graphics::ClearBlitLog();
        scene = &engine::GameObject::Create("lut").AddComponent<SceneLUT>();
        // The component is switched off while its tables are assigned and then on again, so
        // activation sees the complete settings.
        scene->gameObject().SetActive(false);
        scene->defaultLutSettings.lutTex = normal;
        scene->zoomedLutSettings.lutTex = zoomed;
        scene->qtePart2SuccessLutSettings.lutTex = success;
        scene->shootLutSettings.lutTex = shoot;
        // A straight curve from (0, 0) to (1, 1) returns its input, so a blend time of 0.75 must
        // give an amount of 0.75.
        scene->shootLutSettings.blendCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        scene->gameObject().SetActive(true);
    }
    ~SceneLUTTest() override { ResetGameStatics(); }

    [[nodiscard]] static std::shared_ptr<engine::Texture> Published() {
        return engine::Shader::GetGlobalTexture("_LutTex");
    }

    engine::Engine engine;
    std::shared_ptr<engine::Texture> normal = Lut("normal");
    std::shared_ptr<engine::Texture> zoomed = Lut("zoomed");
    std::shared_ptr<engine::Texture> success = Lut("success");
    std::shared_ptr<engine::Texture> shoot = Lut("shoot");
    SceneLUT* scene = nullptr;
};

TEST_F(SceneLUTTest, TheBlendAmountChoosesBaseCacheOrTarget) {
    struct Case {
        const char* name;
        float amount;
        const char* expected;  // "normal", "zoomed" or "cache"
    };
    const std::vector<Case> cases = {
        {"0: the base itself", 0, "normal"},
        {"between: the blend cache", 0.4f, "cache"},
        {"1: the target itself", 1, "zoomed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so the target is prepared again before each amount is set.
        scene->PrepareLut(LutAnimTypes::Zoomed);
        scene->SetBlendAmount(c.amount);
        engine.RunFrame();
        const auto published = Published();
        if (std::string(c.expected) == "cache") {
            // Compared by pointer, as the cache is the scene's own texture and not one of the
            // named ones.
            EXPECT_EQ(published, scene->blendCacheLut);
        } else {
            ASSERT_TRUE(published);
            EXPECT_EQ(published->name, c.expected);
        }
    }
}

TEST_F(SceneLUTTest, TheCacheIsRenderedOnlyWhenTheAmountChanges) {
    scene->PrepareLut(LutAnimTypes::Zoomed);
    scene->SetBlendAmount(0.5f);
    engine.RunFrame();
    // The count taken here is the baseline: three frames at an unchanged 0.5 must leave it alone,
    // and the change to 0.75 must add exactly one.
    const auto blits = engine::Graphics::BlitCount();
    ASSERT_GE(blits, 1u);
    const auto& last = engine::Graphics::BlitLog().back();
    EXPECT_EQ(last.destination, scene->blendCacheLut.get());
    scene->SetBlendAmount(0.5f);
    engine.RunFrames(3);
    EXPECT_EQ(engine::Graphics::BlitCount(), blits) << "the same amount renders nothing";
    EXPECT_FALSE(scene->NeedUpdate());
    scene->SetBlendTime(LutAnimTypes::Shoot, 0.75f);
    EXPECT_FLOAT_EQ(scene->BlendAmount, 0.75f) << "the set-up's curve";
    engine.RunFrame();
    EXPECT_EQ(engine::Graphics::BlitCount(), blits + 1);
    // The amount is read from the values recorded with the blit, which proves the shader received
    // 0.75 and not just the field.
    EXPECT_EQ(engine::Graphics::BlitLog().back().materialValues.FindFloat(
                  engine::Shader::PropertyToID("_LerpAmount")),
              std::optional<float>(0.75f));
}

TEST_F(SceneLUTTest, SituationsAndTheirTextures) {
    struct Case {
        LutAnimTypes situation;
        const char* setup;    // GetSetup's texture
        const char* current;  // GetCurrentLut's texture
    };
    // The two columns part for Shoot and QTEPart2SuccessGameCam: each has a table to blend
    // towards, yet the current one is still normal. The value 40 falls back to normal in both.
    const std::vector<Case> cases = {
        {LutAnimTypes::Normal, "normal", "normal"},
        {LutAnimTypes::Zoomed, "zoomed", "zoomed"},
        {LutAnimTypes::Shoot, "shoot", "normal"},
        {LutAnimTypes::QTEPart2SuccessQteCam, "success", "success"},
        {LutAnimTypes::QTEPart2SuccessGameCam, "success", "normal"},
        {static_cast<LutAnimTypes>(40), "normal", "normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.situation));
        scene->ChangeCurrentLut(c.situation);
        ASSERT_TRUE(scene->GetSetup(c.situation).lutTex);
        EXPECT_EQ(scene->GetSetup(c.situation).lutTex->name, c.setup);
        EXPECT_EQ(scene->GetCurrentLut()->name, c.current);
    }
    scene->ChangeCurrentLut(LutAnimTypes::QTEPart2SuccessGameCam);
    scene->SetBlendLutTexture();
    // Ending the blend settles on the current table of the situation, normal, and not on the
    // success table that was the target, and it clears blendLut.
    scene->EndBlendAnimCurrent(0);
    EXPECT_EQ(scene->lut->name, "normal");
    EXPECT_FALSE(scene->blendLut);
}

TEST_F(SceneLUTTest, MissingTexturesReadAsTheIdentityLut) {
    // With the default texture gone, a normal scene has nothing of its own to publish and the
    // identity table takes its place.
    scene->defaultLutSettings.lutTex.reset();
    scene->SetNormalLut();
    engine.RunFrame();
    EXPECT_EQ(Published(), scene->DefaultLut());
    scene->PrepareLut(LutAnimTypes::QTE);  // a set-up without a texture
    // An amount of 1 shows the target directly, so a target without a texture tests the fallback
    // on that side of the blend too.
    scene->SetBlendAmount(1);
    engine.RunFrame();
    EXPECT_EQ(Published(), scene->DefaultLut());
}

TEST(IdentityLutTest, EveryPixelHoldsItsOwnColour) {
    engine::Engine engine;
    auto& scene = engine::GameObject::Create("lut").AddComponent<SceneLUT>();
    const auto lut = scene.CreateDefaultLut();
    // The 32 x 32 x 32 cube is laid out as 32 tiles side by side, each 32 wide, hence 1024 x 32.
    ASSERT_EQ(lut->width(), 1024);
    ASSERT_EQ(lut->height(), 32);
    EXPECT_EQ(lut->format(), engine::TextureFormat::RGB24);
    EXPECT_FALSE(lut->mipChain());
    EXPECT_TRUE(lut->linear());
    EXPECT_EQ(lut->name, "DefaultLut");
    for (int g = 0; g < 32; ++g) {
        for (int b = 0; b < 32; ++b) {
            for (int r = 0; r < 32; ++r) {
                // Blue picks the tile, red the column in it and green the row. For r 5, g 3, b 2
                // the pixel is (69, 3), and integer division gives 41, 24, 16.
                const engine::Color32 pixel = engine::ToColor32(lut->GetPixel(32 * b + r, g));
                const engine::Color32 expected{static_cast<std::uint8_t>(r * 255 / 31),
                                               static_cast<std::uint8_t>(g * 255 / 31),
                                               static_cast<std::uint8_t>(b * 255 / 31), 255};
                ASSERT_EQ(pixel, expected) << r << " " << g << " " << b;
            }
        }
    }
    // The far corner, x 1023 and y 31, must reach full white: 31 x 255 / 31 loses nothing to the
    // cut.
    EXPECT_EQ(engine::ToColor32(lut->GetPixel(32 * 31 + 31, 31)), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(engine::ToColor32(lut->GetPixel(1, 0)).r, 8) << "1 x 255 / 31 = 8.2, cut";
}

// The identity table is the same for every scene: a later map's grading
// takes the one built first, built and sent once for the whole process.
TEST(IdentityLutTest, EveryMapLoadSharesOneTable) {
    // Held outside the loop, so the first table stays alive after its engine is destroyed and its
    // address can be compared with the second one.
    std::shared_ptr<engine::Texture2D> first;
    for (int load = 0; load < 2; ++load) {
        // A new engine in each round stands for a map load; it is destroyed at the end of the
        // round.
        engine::Engine engine;
        auto& scene = engine::GameObject::Create("lut").AddComponent<SceneLUT>();
        const auto lut = scene.CreateDefaultLut();
        if (!first) first = lut;
        EXPECT_EQ(lut, first);
        EXPECT_EQ(scene.DefaultLut(), first);
    }
    // A count of 1 after two scenes shows that the second reused the table without sending its
    // pixels again.
    EXPECT_EQ(first->ApplyCount(), 1);
    EXPECT_EQ(first->name, "DefaultLut");
}

}  // namespace
}  // namespace fxtest
