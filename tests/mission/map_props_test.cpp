// The shipped maps' scenery props and the effects they carry, tried in the
// built map: the boulders share one baked lightmap, see-through water and
// light shafts keep their draw order, infravision hides the cover and leaves
// the rest, the Global timeline pauses the drift and the reeds and sets the
// bough's playing clip's pace, the Enemy timeline's slow motion reaches the
// circling flock, the water
// scrolls and takes the probe's bake, the shafts turn, the bokeh follows the
// yaw, the death camera drifts and jolts at the claw's strike, and each
// enemy's heart projector follows its heart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/particle_system_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/core/animation_timer.h"
#include "game/core/time_manager.h"
#include "game/data/game_data_holder.h"
#include "game/enemy/enemy_properties.h"
#include "game/fx/effects/animated_texture_offsets.h"
#include "game/fx/effects/beams_rotate.h"
#include "game/fx/effects/bokeh.h"
#include "game/fx/effects/bokeh_manager.h"
#include "game/fx/effects/projector_pos.h"
#include "game/fx/effects/render_cubemap.h"
#include "game/fx/infra/green_night_vision.h"
#include "game/fx/infra/infra_object.h"
#include "game/fx/infra/mat_anim_infra_object.h"
#include "game/fx/infra/particle_scene_object.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/scene/cleaner.h"
#include "game/fx/scene/lightmap_setter.h"
#include "game/fx/scene/replacement_shader_handler.h"
#include "game/fx/scene_object.h"
#include "game/fx/shake/handheld_noise_shake.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/hud/game_gui.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_manager.h"
#include "tests/mission/shipped_pack_fixture.h"

namespace {

class MapPropsTest : public missiontest::ShippedPackTest {
protected:
    void OpenMap(int level) {
        LoadMap(level);
        HoldSetUp();
    }

    static engine::GameObject& Prop(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }

    template <class T>
    static T& On(const std::string& name) {
        T* found = Prop(name).GetComponent<T>();
        EXPECT_TRUE(found) << name;
        return *found;
    }

    static bool Visible(const std::string& name) { return On<engine::Renderer>(name).enabled(); }
};

// What a map's props are called: the land maps' and the sea floor's differ.
struct MapNames {
    int level;
    const char* water;
    const char* cover;
    const char* plants;
    const char* drift;
    const char* bough;
    const char* flock;
};

const MapNames kMaps[] = {{1, "Pond", "Bush", "Reeds", "Dust", "Bough", "Flock"},
                          {100, "Caustics", "Weed", "Kelp", "Bubbles", "SeaFan", "Shoal"}};

[[nodiscard]] bool Registered(const InfraMatChanger& item) {
    const auto& all = InfraVisionHelper::infravisionObjects;
    return std::any_of(all.begin(), all.end(), [&item](const auto& entry) { return entry.Is(item); });
}

[[nodiscard]] bool SameLightmap(const engine::Renderer& a, const engine::Renderer& b) {
    return a.lightmapIndex == b.lightmapIndex && a.lightmapScaleOffset == b.lightmapScaleOffset;
}

TEST_F(MapPropsTest, EveryMapsSceneryIsLitByOneLightmapAndDrawsSeeThroughPropsInOrder) {
    for (const MapNames& map : kMaps) {
        SCOPED_TRACE(map.level);
        OpenMap(map.level);
        const auto& first = On<engine::Renderer>("Boulder1");
        EXPECT_GE(first.lightmapIndex, 0) << "the template boulder is lightmapped";
        EXPECT_TRUE(On<InfraObject>("Boulder1").isTemplate);
        EXPECT_TRUE(SameLightmap(On<engine::Renderer>("Boulder2"), first)) << "copied from the template";
        EXPECT_EQ(On<LightmapSetter>("Boulder3").defaultLightmapSettings.lightmapIndex, -1);
        EXPECT_TRUE(SameLightmap(On<engine::Renderer>("Boulder3"), first)) << "given by its setter";
        for (const char* boulder : {"Boulder1", "Boulder2", "Boulder3"}) {
            SCOPED_TRACE(boulder);
            const auto& swappable = On<SceneObject>(boulder);
            EXPECT_EQ(swappable._renderer.Get(), &On<engine::Renderer>(boulder));
            EXPECT_EQ(swappable._meshFilter.Get(), &On<engine::MeshFilter>(boulder));
        }

        auto& water = On<engine::Renderer>(map.water);
        EXPECT_EQ(water.material()->renderQueue(), 3001) << "the water's own material";
        std::vector<engine::Renderer*> shafts;
        for (const char* shaft : {"Shaft1", "Shaft2", "Shaft3"})
            shafts.push_back(&On<engine::Renderer>(shaft));
        for (const engine::Renderer* shaft : shafts) {
            EXPECT_EQ(shaft->sharedMaterial(), shafts[0]->sharedMaterial()) << "one material for all";
            EXPECT_EQ(shaft->sharedMaterial()->renderQueue(), 3002);
        }
    }
}

// The scene builder swaps a boulder's look through its scene object; the
// clean-up leaves the map's particle renderers without shadows and probes.
TEST_F(MapPropsTest, TheMapsBouldersSwapTheirLookAndTheCleanUpReachesEveryParticleRenderer) {
    OpenMap(1);
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    On<SceneObject>("Boulder2").ChangeMaterial(material);
    EXPECT_EQ(On<engine::Renderer>("Boulder2").sharedMaterial(), material);
    EXPECT_NE(On<engine::Renderer>("Boulder1").sharedMaterial(), material) << "the others keep theirs";

    const std::vector<engine::ParticleSystemRenderer*> renderers =
        engine::FindObjectsOfType<engine::ParticleSystemRenderer>();
    ASSERT_GE(renderers.size(), 2u) << "the drift and the bokeh dots at least";
    for (engine::ParticleSystemRenderer* renderer : renderers) {
        renderer->shadowCastingMode = engine::ShadowCastingMode::On;
        renderer->receiveShadows = true;
        renderer->lightProbeUsage = engine::LightProbeUsage::BlendProbes;
    }
    Prop("Props").GetComponent<Cleaner>()->Clean();
    for (const engine::ParticleSystemRenderer* renderer : renderers) {
        SCOPED_TRACE(renderer->gameObject().name());
        EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
        EXPECT_FALSE(renderer->receiveShadows);
        EXPECT_EQ(renderer->lightProbeUsage, engine::LightProbeUsage::Off);
        EXPECT_EQ(renderer->reflectionProbeUsage, engine::ReflectionProbeUsage::Off);
    }
}

// With infravision on, the cover disappears and the rest of the scenery
// stays; off again, the cover is back.
TEST_F(MapPropsTest, InfravisionHidesTheMapsCoverExactlyWhileItIsOn) {
    for (const MapNames& map : kMaps) {
        SCOPED_TRACE(map.level);
        OpenMap(map.level);
        const std::string cover = std::string(map.cover) + "1";
        MissionInitializer::instance->gameGUI->Init();  // the set-up's step, held here
        GameGUI::instance->isScopeActive = true;
        InfraVisionHelper::SetInfravisionTimer(10);
        ASSERT_TRUE(InfraVisionHelper::TurnOnInfravision());
        EXPECT_FALSE(Visible(cover));
        EXPECT_FALSE(Visible(std::string(map.cover) + "3"));
        EXPECT_TRUE(Visible("Boulder1"));
        EXPECT_TRUE(Visible(map.water));
        InfraVisionHelper::TurnOffInravision(true);
        EXPECT_TRUE(Visible(cover));
        // The scrolling water keeps its place among the switched objects; the drift takes none.
        EXPECT_TRUE(Registered(On<MatAnimInfraObject>(map.water)));
        EXPECT_FALSE(Registered(On<ParticleSceneObject>(map.drift)));
    }
}

// The drift and the swaying plants follow the Global timeline: stopped with
// it, going again at the scale it comes back at.
TEST_F(MapPropsTest, TheGlobalTimelinePausesTheDriftAndThePlantsAndRestartsThemAtItsScale) {
    for (const MapNames& map : kMaps) {
        SCOPED_TRACE(map.level);
        OpenMap(map.level);
        engine.RunFrames(5);
        auto& drift = On<engine::ParticleSystem>(map.drift);
        auto& plants = On<engine::Animation>(map.plants);
        ASSERT_TRUE(drift.isPlaying());
        ASSERT_TRUE(plants.IsPlaying("Sway"));
        TimeManager& time = *TimeManager::Instance();
        time.StopTime(TimeManager::Timelines::Global);
        EXPECT_TRUE(drift.isPaused());
        EXPECT_TRUE(On<ParticleSceneObject>(map.drift).paused);
        EXPECT_FALSE(plants.isPlaying());
        time.SetTimeScale(TimeManager::Timelines::Global, 0.5f);
        time.StartTime(TimeManager::Timelines::Global);
        EXPECT_TRUE(drift.isPlaying());
        EXPECT_EQ(drift.main.simulationSpeed, 0.5f);
        ASSERT_TRUE(plants.IsPlaying("Sway"));
        EXPECT_EQ(plants.State("Sway")->speed(), 0.5f);
        time.ResetTimelines();
    }
}

// The bough's clip, whichever plays, keeps the Global timeline's pace: frozen
// where it is while the timeline stops, at the restored scale after. The
// timer only paces a clip: stopped, the bough stays still whatever the
// timeline does.
TEST_F(MapPropsTest, TheBoughsPlayingClipKeepsTheGlobalTimelinesPace) {
    for (const MapNames& map : kMaps) {
        SCOPED_TRACE(map.level);
        OpenMap(map.level);
        engine.RunFrames(3);
        auto& clips = On<engine::Animation>(map.bough);
        const auto& timer = On<AnimationTimer>(map.bough);
        EXPECT_EQ(timer.anim.Get(), &clips);
        ASSERT_EQ(timer.GetCurrentPlayingAnimationClip(), "Sway");
        const engine::AnimationState& sway = *clips.State("Sway");
        TimeManager& time = *TimeManager::Instance();
        time.SetTimeScale(TimeManager::Timelines::Global, 0.5f);
        EXPECT_EQ(sway.speed(), 0.5f);
        time.StopTime(TimeManager::Timelines::Global);
        EXPECT_EQ(sway.speed(), 0);
        EXPECT_TRUE(clips.IsPlaying("Sway")) << "held, not stopped";
        const float held = sway.time();
        engine.RunFrames(5);
        EXPECT_EQ(sway.time(), held);
        time.StartTime(TimeManager::Timelines::Global);
        EXPECT_EQ(sway.speed(), 0.5f) << "the scale it stopped at";
        time.SetTimeScale(TimeManager::Timelines::Enemy, 0.02f);
        EXPECT_EQ(sway.speed(), 0.5f) << "the Enemy timeline is not the bough's";

        clips.Stop();
        time.SetTimeScale(TimeManager::Timelines::Global, 0.25f);
        time.StopTime(TimeManager::Timelines::Global);
        time.StartTime(TimeManager::Timelines::Global);
        EXPECT_EQ(sway.speed(), 0.5f) << "no clip plays, so no change reaches one";
        EXPECT_FALSE(clips.isPlaying()) << "the timer never starts a clip";
        time.ResetTimelines();
    }
}

// The circling flock (the shoal under water) runs on the Enemy timeline: the
// slow motion's scale overwrites the animator's own speed, a stop freezes the
// circle, a start resumes it at the scale it stopped at. The Global
// timeline's pause is not its own.
TEST_F(MapPropsTest, TheFlockCirclesAtTheEnemyTimelinesPace) {
    for (const MapNames& map : kMaps) {
        SCOPED_TRACE(map.level);
        OpenMap(map.level);
        engine.RunFrames(3);
        auto& animator = On<engine::Animator>(map.flock);
        ASSERT_TRUE(animator.isInitialized());
        const engine::Transform& flock = Prop(map.flock).transform();
        const auto turnedOver = [&](int frames) {
            const engine::Quaternion before = flock.localRotation();
            engine.RunFrames(frames);
            return engine::Quaternion::Angle(before, flock.localRotation());
        };
        EXPECT_GT(turnedOver(10), 0.5f) << "circling";

        TimeManager& time = *TimeManager::Instance();
        animator.SetSpeed(3);
        time.SetTimeScale(TimeManager::Timelines::Enemy, 0.02f);
        EXPECT_FLOAT_EQ(animator.speed(), 0.02f) << "whatever it ran at before";
        time.StopTime(TimeManager::Timelines::Enemy);
        EXPECT_EQ(animator.speed(), 0);
        EXPECT_EQ(turnedOver(10), 0) << "frozen";
        time.StartTime(TimeManager::Timelines::Enemy);
        EXPECT_FLOAT_EQ(animator.speed(), 0.02f) << "the scale it stopped at";
        time.StopTime(TimeManager::Timelines::Global);
        EXPECT_FLOAT_EQ(animator.speed(), 0.02f) << "the Global timeline is not the flock's";
        time.StartTime(TimeManager::Timelines::Global);
        time.ResetTimelines();
        EXPECT_EQ(animator.speed(), 1);
        EXPECT_GT(turnedOver(10), 0.5f) << "circling again";
    }
}

// Twelve steps a second the water's texture moves by its speed, wrapped into
// [0, 1); the shafts turn 0.05 degrees a frame about the vertical.
TEST_F(MapPropsTest, TheWaterScrollsInStepsAndTheShaftsTurnEachFrame) {
    OpenMap(1);
    auto& scroll = On<AnimatedTextureOffsets>("Pond");
    ASSERT_TRUE(scroll.mat);
    EXPECT_EQ(scroll.mat, On<engine::Renderer>("Pond").material()) << "the pond's own material";
    const engine::Vector2 start = scroll.mat->mainTextureOffset();
    const engine::Quaternion turned = Prop("LightShafts").transform().localRotation();
    engine.RunFrames(60);
    const engine::Vector2 moved = scroll.mat->mainTextureOffset();
    const float steps = (moved.x - start.x) / scroll.offsetSpeed.x;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "whole steps";
    EXPECT_GE(steps, 10);
    EXPECT_NEAR(moved.y - start.y, std::round(steps) * scroll.offsetSpeed.y, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(turned, Prop("LightShafts").transform().localRotation()),
                60 * 0.05f, 1e-2f);
}

// A bake on demand renders from the probe and gives the water its blurred
// picture; the game's own flow never bakes.
TEST_F(MapPropsTest, TheProbesBakeGivesTheWaterItsPicture) {
    OpenMap(1);
    auto& probe = On<RenderCubemap>("EnvironmentProbe");
    EXPECT_FALSE(probe.cam) << "not baked during load";
    probe.UpdateCubemap();
    ASSERT_TRUE(probe.cam && probe.blendRT);
    EXPECT_FALSE(probe.cam->enabled()) << "renders only when asked";
    EXPECT_EQ(probe.cam->transform().position(), Prop("EnvironmentProbe").transform().position());
    EXPECT_EQ(On<engine::Renderer>("Pond").material()->mainTexture(), probe.blendRT);
    EXPECT_EQ(Prop("EnvironmentCamera").transform().position(), probe.cam->transform().position());
}

// The first-person camera carries the infravision replacement look and the
// night vision, both off until asked for.
TEST_F(MapPropsTest, TheFirstPersonCameraCarriesTheReplacementLookAndTheNightVision) {
    OpenMap(1);
    engine::Camera& camera = *CameraHolder::fpsCloseDistanceCamera;
    EXPECT_FALSE(camera.replacementShader());
    auto* replacement = camera.GetComponent<ReplacementShaderHandler>();
    ASSERT_TRUE(replacement && replacement->replacementShader);
    replacement->ReplaceShader();
    EXPECT_EQ(camera.replacementShader(), replacement->replacementShader);
    EXPECT_EQ(camera.replacementTag(), "InfravisionOn");

    auto* night = camera.GetComponent<GreenNightVision>();
    ASSERT_TRUE(night);
    EXPECT_FALSE(night->enabled());
    night->SetEnabled(true);
    engine.RunFrames(2);
    ASSERT_TRUE(night->mat && night->mat->shader());
    EXPECT_EQ(night->mat->shader()->name(), "Image Effects/Night Vision");
    camera.Render();
    EXPECT_FLOAT_EQ(night->mat->GetFloat("time"),
                    std::sin(static_cast<float>(engine::Time::time()) * engine::Time::deltaTime()));
}

// The manager's bokeh waits still before the first-person camera; switched
// on, each dot is sized and faded by how far its yaw is from the view's.
TEST_F(MapPropsTest, TheBokehBeforeTheFirstPersonCameraFollowsTheYaw) {
    OpenMap(1);
    MissionInitializer::instance->fpsController->Init();  // the set-up's step, held here
    const BokehManager* manager = MissionInitializer::instance->inGameController->bokehManager.Get();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->bokehs.size(), 1u);
    Bokeh& bokeh = *manager->bokehs[0];
    EXPECT_EQ(bokeh.transform().parent(), &CameraHolder::fpsCloseDistanceCamera->transform());
    EXPECT_FALSE(bokeh.update);
    engine::ParticleSystem& dots = *bokeh.particles;
    EXPECT_FALSE(dots.isPlaying()) << "no managed bokeh shows";
    dots.Emit(dots.main.maxParticles);
    bokeh.Enable();
    const float yaw = FPSController::instance->GetRotationY();
    std::vector<engine::Particle> read(static_cast<size_t>(dots.main.maxParticles));
    const int count = dots.GetParticles(std::span<engine::Particle>(read));
    ASSERT_EQ(count, dots.main.maxParticles);
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(i);
        const float off =
            std::clamp(std::fabs(bokeh.particleModificators[index].range - yaw) / 5, 0.0f, 1.0f);
        EXPECT_NEAR(read[index].startSize, bokeh.size * (1 - 0.3f * off), 1e-5f);
        EXPECT_NEAR(read[index].startColor.a, bokeh.alpha * (1 - off), 1e-5f);
    }
}

// The dying view drifts in rotation every frame and jolts sideways only from
// the claw's strike on, while the death clip lowers it.
TEST_F(MapPropsTest, TheDeathCameraDriftsAndJoltsAtTheClawsStrike) {
    OpenMap(1);
    QTEDeathPart& death = *MissionInitializer::instance->qteManager->deathPart;
    death.ShowDeathCam();
    engine::Transform& camera = death.deathCamera->transform();
    engine.RunFrame();
    const engine::Vector3 rest = camera.localPosition();
    death.deathAnimation->Play(QTEDeathPart::kDeathClip);
    const auto* clip = death.deathAnimation->State(QTEDeathPart::kDeathClip);
    ASSERT_TRUE(clip);
    engine::Vector3 last = camera.localRotation().eulerAngles();
    int drifted = 0;
    bool joltedBeforeStrike = false;
    bool joltedAfterStrike = false;
    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFrame();
        if (camera.localRotation().eulerAngles() != last) ++drifted;
        last = camera.localRotation().eulerAngles();
        const bool sideways = camera.localPosition().x != rest.x || camera.localPosition().z != rest.z;
        (clip->time() < 0.15f ? joltedBeforeStrike : joltedAfterStrike) |= sideways;
    }
    EXPECT_GE(drifted, 25) << "the hand-held drift";
    EXPECT_FALSE(joltedBeforeStrike);
    EXPECT_TRUE(joltedAfterStrike);
}

// Every enemy carries a projector that follows its heart across the ground
// and keeps its own height.
TEST_F(MapPropsTest, AnEnemysHeartProjectorFollowsItsHeartAndKeepsItsHeight) {
    for (const char* name : {"Enemy1", "Enemy17"}) {
        SCOPED_TRACE(name);
        const engine::Template* source = engine::Resources::LoadTemplate(name);
        ASSERT_TRUE(source);
        engine::GameObject& enemy = engine::Instantiate(*source);
        const auto* properties = enemy.GetComponent<EnemyProperties>();
        auto* projector = enemy.GetComponentInChildren<ProjectorPos>();
        ASSERT_TRUE(properties && projector);
        ASSERT_EQ(projector->heart.Get(), &properties->organs[1]->gameObject()) << "its own enemy's heart";
        enemy.transform().SetPosition({40, 3, -12});
        enemy.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        engine.RunFrame();
        const engine::Vector3 heart = projector->heart->transform().position();
        const engine::Vector3 own = projector->transform().position();
        const engine::Vector3 feet = enemy.transform().position();
        ASSERT_GT(engine::Vector2(heart.x - feet.x, heart.z - feet.z).magnitude(), 0.1f)
            << "the heart is off the feet, so following it shows";
        EXPECT_FLOAT_EQ(own.x, heart.x);
        EXPECT_FLOAT_EQ(own.z, heart.z);
        EXPECT_FLOAT_EQ(own.y, 3 + 4) << "four metres above the feet";
        engine::Destroy(enemy);
        engine.RunFrame();
    }
}

}  // namespace
