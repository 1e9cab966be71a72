// The map's rendering state: light position, global values and keywords,
// lightmap placements, render queues, shader lookups and the particle clean-up.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/particle_system_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/fx/scene/cleaner.h"
#include "game/fx/scene/lightmap_setter.h"
#include "game/fx/scene/render_queue.h"
#include "game/fx/scene/replacement_shader_handler.h"
#include "game/fx/scene/scene_graphics.h"
#include "game/fx/scene/shader_global_variable_setter_radian.h"
#include "game/fx/scene/shaders_editor_fix.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using engine::Shader;

// Sets up one scene component at a time and reads back what it leaves in the shader globals, a
// renderer, a material or a camera. Where a component acts as it becomes active, its object starts
// inactive, its fields are filled, and SetActive(true) then runs the set-up on finished values.
// Some results are there straight after activation; others need a frame, and the checks on both
// sides of RunFrame pin down which. Shader globals, the shader look-up and the scene instance are
// static, so the order of resets and calls inside a test matters.
class SceneStateTest : public FxTest {};

TEST_F(SceneStateTest, TheRealTimeLightIsPublishedAndSwitchedThroughTheSceneInstance) {
    // No instance yet: both calls are ignored.
    SceneGraphics::DisableRealTimeLight();
    // There is nothing to compare here: the test passes this point as long as neither call needs
    // an instance to exist.
    SceneGraphics::EnableRealTimeLight();

    engine::GameObject& lightObject = engine::GameObject::Create("Sun");
    lightObject.transform().SetPosition({3, 40, -7});
    engine::Light& light = lightObject.AddComponent<engine::Light>();
    // The host is inactive so that realtimeLight is already assigned when activation makes this
    // component the instance.
    engine::GameObject& host = Inactive("Graphics");
    SceneGraphics& graphics = host.AddComponent<SceneGraphics>();
    graphics.realtimeLight = &light;
    host.SetActive(true);
    EXPECT_EQ(SceneGraphics::instance.Get(), &graphics);
    // Activation alone publishes nothing, so the vector still has its unset value of four zeros.
    EXPECT_EQ(Shader::GetGlobalVector("_LightPos"), engine::Vector4(0, 0, 0, 0))
        << "only before the first frame";

    engine.RunFrame();
    // The position comes from the light object's transform. The fourth component is 1, which tells
    // a published light apart from the unset vector even if the light stands at the origin.
    EXPECT_EQ(Shader::GetGlobalVector("_LightPos"), engine::Vector4(3, 40, -7, 1));
    // The static calls reach the light through the instance and flip its enabled flag at once,
    // with no frame in between.
    SceneGraphics::DisableRealTimeLight();
    EXPECT_FALSE(light.enabled());
    SceneGraphics::EnableRealTimeLight();
    EXPECT_TRUE(light.enabled());
}

// Separates two moments: keywords are switched during activation, values are pushed in the first
// frame. Both cases use the same keyword list, and just the flag decides whether it is applied.
TEST_F(SceneStateTest, GlobalValuesAndKeywordsFollowTheKeywordSwitch) {
    struct Case {
        const char* name;
        bool setKeywordsOnStart;
        bool fogKeyword;  // enabled after creation
        // WATER_ON is enabled before the setter exists, so true here means that the list was not
        // applied, and false that its entry turned the keyword off.
        bool waterKeyword;
    };
    const Case cases[] = {{"keywords applied on start", true, true, false},
                          {"keywords left alone", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The globals outlive the setter. Without this reset the second case would still find the
        // 0.25 pushed by the first and fail its check for 0 before the frame.
        Shader::ResetGlobals();
        Shader::EnableKeyword("WATER_ON");  // set earlier; the list turns it off
        engine::GameObject& host = Inactive("Globals");
        auto& setter = host.AddComponent<ShaderGlobalVariableSetterRadian>();
        setter.setKeywordsOnStart = c.setKeywordsOnStart;
        setter.keywords = {{true, "FOG_ON"}, {false, "WATER_ON"}};
        // The string fields hold shader property names, and the numbers live in separate fields:
        // value1 goes out under the FogValue name, and color3 under the SkinRimColor name.
        setter.FogValue = "_FogValue";
        setter.value1 = 0.25f;
        setter.SkinRimColor = "_SkinRimColor";
        setter.color3 = engine::Color(1, 0, 0, 1);
        host.SetActive(true);
        EXPECT_EQ(Shader::IsKeywordEnabled("FOG_ON"), c.fogKeyword);
        EXPECT_EQ(Shader::IsKeywordEnabled("WATER_ON"), c.waterKeyword);
        EXPECT_TRUE(Shader::IsKeywordEnabled("HIGH_ON")) << "switched on whatever the list says";
        // At this point the keywords are already switched but _FogValue still reads 0; the frame
        // below turns it into 0.25.
        EXPECT_EQ(Shader::GetGlobalFloat("_FogValue"), 0.0f) << "values are pushed before the first frame";
        engine.RunFrame();
        EXPECT_EQ(Shader::GetGlobalFloat("_FogValue"), 0.25f);
        EXPECT_EQ(Shader::GetGlobalColor("_SkinRimColor").r, 1.0f);
        EXPECT_EQ(Shader::GetGlobalColor("_SkinRimColor").g, 0.0f);
        // The setter has to be gone before the next case runs its frame, or it would take part in
        // that frame with the first case's settings.
        engine::CurrentWorld().DestroyImmediate(host);
    }
}

// Covers the second way values reach the shaders: SetValue and the reset push them directly, so
// this test runs no frame at all.
TEST_F(SceneStateTest, EveryResetBetweenMissionsPushesTheValuesAgain) {
    engine::GameObject& host = Inactive("Globals");
    auto& setter = host.AddComponent<ShaderGlobalVariableSetterRadian>();
    setter.FogHeight = "_FogHeight";
    setter.DinoSkinRim = "_DinoSkinRim";
    host.SetActive(true);
    // One call writes the same number under both names. The setter also has to remember the 2,
    // because nothing passes it in again when the reset asks for another push.
    setter.SetValue(2);
    EXPECT_EQ(Shader::GetGlobalFloat("_FogHeight"), 2.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_DinoSkinRim"), 2.0f);

    // Wiping the globals first makes the later 2 proof of a new push; otherwise it could be a
    // leftover from SetValue.
    Shader::ResetGlobals();
    ResetHandler::ResetAll();
    EXPECT_EQ(Shader::GetGlobalFloat("_FogHeight"), 2.0f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("HIGH_ON"));
}

// Three renderers start from one shared material. The first gets a queue of its own, which must
// not leak to the second; the third then changes the shared material, which the second must see.
TEST_F(SceneStateTest, AnOwnQueueChangesOneRendererAndASharedQueueChangesEveryUser) {
    const auto shared = std::make_shared<engine::Material>(Shader::Find("Standard"));
    engine::GameObject& first = Inactive("First");
    first.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
    engine::GameObject& second = engine::GameObject::Create("Second");
    engine::MeshRenderer& secondRenderer = second.AddComponent<engine::MeshRenderer>();
    secondRenderer.SetSharedMaterial(shared);

    // The queue is assigned while the object is inactive, so activation already finds 3100.
    first.AddComponent<RenderQueue>().queue = 3100;
    first.SetActive(true);
    EXPECT_EQ(first.GetComponent<engine::MeshRenderer>()->material()->renderQueue(), 3100);
    // The second renderer still reads 2000, the queue the shared material started with, so the
    // 3100 went to a material that belongs to the first renderer.
    EXPECT_EQ(secondRenderer.sharedMaterial()->renderQueue(), 2000);

    engine::GameObject& third = Inactive("Third");
    third.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
    // No queue is assigned here, so the 3002 expected below is the component's own default.
    third.AddComponent<RenderQueueShared>();
    third.SetActive(true);
    // The second renderer has no queue component. It reads 3002 because it still points at the
    // material that the third one changed.
    EXPECT_EQ(secondRenderer.sharedMaterial()->renderQueue(), 3002);
}

// Activation does two things: it records the placement found on the renderer, whatever the source
// says, and it writes lightmapSettings over it if the source is Other.
TEST_F(SceneStateTest, ALightmapSetterAppliesOnlyAPlacementFromElsewhere) {
    struct Case {
        const char* name;
        LightmapSetter::LightmapSettingsSource source;
        int index;
    };
    const Case cases[] = {{"own placement kept", LightmapSetter::LightmapSettingsSource::Own, 2},
                          {"other placement applied", LightmapSetter::LightmapSettingsSource::Other, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& prop = Inactive("Prop");
        engine::MeshRenderer& renderer = prop.AddComponent<engine::MeshRenderer>();
        // The renderer starts at index 2 and the setter carries index 5, so the index afterwards
        // tells which placement won.
        renderer.lightmapIndex = 2;
        renderer.lightmapScaleOffset = {0.5f, 0.5f, 0, 0};
        LightmapSetter& setter = prop.AddComponent<LightmapSetter>();
        setter.lightmapSource = c.source;
        setter.lightmapSettings = {5, {0.25f, 0.25f, 0.5f, 0.5f}};
        prop.SetActive(true);
        EXPECT_EQ(renderer.lightmapIndex, c.index);
        // In the second case the renderer now says 5 while the recorded default says 2, so the
        // recording has to happen before the new placement is written.
        EXPECT_EQ(setter.defaultLightmapSettings.lightmapIndex, 2);
        EXPECT_EQ(setter.defaultLightmapSettings.lightmapScaleOffset, engine::Vector4(0.5f, 0.5f, 0, 0));
    }
}

// The look-up is a static map from name to result, and a failed search is stored like a successful
// one. A shader registered after the first request for its name therefore stays unseen.
TEST_F(SceneStateTest, AShaderIsLookedUpOnceAndAMissingOneStaysMissing) {
    EXPECT_EQ(ShadersEditorFix::GetShader("Standard"), Shader::Find("Standard"));
    EXPECT_EQ(ShadersEditorFix::GetShader("Dino/Outline"), nullptr);
    // Registered after the first look-up: the cached answer holds.
    Shader::Register({"Dino/Outline"});
    EXPECT_EQ(ShadersEditorFix::GetShader("Dino/Outline"), nullptr);
    // Four requests went to two names, and the null answer counts as an entry. The exact count
    // also depends on the map being empty when this test begins.
    EXPECT_EQ(ShadersEditorFix::sz_ShaderLookup.size(), 2u);
}

// The clean-up is one direct call, not something that happens per frame. It has to find renderers
// by kind across the scene, including those on switched-off objects, and leave a plain mesh
// renderer as it was.
TEST_F(SceneStateTest, TheCleanerReachesInactiveParticleRenderersOnce) {
    engine::GameObject& root = engine::GameObject::Create("Root");
    engine::GameObject& sparks = engine::GameObject::Create("Sparks");
    sparks.transform().SetParent(&root.transform());
    sparks.AddComponent<engine::ParticleSystem>();
    engine::ParticleSystemRenderer& visible = sparks.AddComponent<engine::ParticleSystemRenderer>();
    engine::GameObject& smoke = engine::GameObject::Create("Smoke");
    smoke.transform().SetParent(&root.transform());
    smoke.AddComponent<engine::ParticleSystem>();
    engine::ParticleSystemRenderer& hidden = smoke.AddComponent<engine::ParticleSystemRenderer>();
    // Switched off after its renderer is added, so the renderer exists but a search limited to
    // active objects would pass over it.
    smoke.SetActive(false);
    engine::MeshRenderer& mesh = root.AddComponent<engine::MeshRenderer>();

    // The cleaner stands on an object outside the Root hierarchy, so a search through its own
    // children would find nothing.
    engine::GameObject::Create("Cleaner").AddComponent<Cleaner>().Clean();
    for (engine::Renderer* renderer :
         {static_cast<engine::Renderer*>(&visible), static_cast<engine::Renderer*>(&hidden)}) {
        EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
        EXPECT_FALSE(renderer->receiveShadows);
        EXPECT_EQ(renderer->lightProbeUsage, engine::LightProbeUsage::Off);
        EXPECT_EQ(renderer->reflectionProbeUsage, engine::ReflectionProbeUsage::Off);
    }
    // On is the mode a new mesh renderer has, as nothing in the test sets it.
    EXPECT_EQ(mesh.shadowCastingMode, engine::ShadowCastingMode::On) << "other renderers are left alone";
}

// The handler is not given a camera; it has to find the one on its own object. Shader and
// replacement tag are set together by the one call.
TEST_F(SceneStateTest, TheReplacementShaderGoesOnTheCameraWithTheInfravisionTag) {
    engine::GameObject& host = engine::GameObject::Create("Camera");
    engine::Camera& camera = host.AddComponent<engine::Camera>();
    auto& handler = host.AddComponent<ReplacementShaderHandler>();
    handler.replacementShader = Shader::Register({"Hidden/Infra"});
    handler.ReplaceShader();
    EXPECT_EQ(camera.replacementShader(), handler.replacementShader);
    EXPECT_EQ(camera.replacementTag(), "InfravisionOn");
}

}  // namespace
}  // namespace fxtest
