// The shipped maps' view effects: every map scene places the first-person
// camera's shakes with their zoom clip and the footstep shaker, the HUD
// camera as the interface camera, the infravision sounds and battery
// indicator, the bokeh the warm-up switches with its start placement, the
// claw on the lost QTE's death camera, and the objective curtain's countdown. Then what they do in the
// shipped scene: a footstep shake and a shot's zoom clip move the first-person camera and put it back, and
// the death clip plays the claw.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/ortho_cam.h"
#include "game/data/game_data_holder.h"
#include "game/fx/effects/bokeh_manager.h"
#include "game/fx/infra/infravision_manager.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/shake/shake.h"
#include "game/fx/shake/shake_fps_camera.h"
#include "game/fx/shake/shake_helper.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_timer.h"
#include "game/mission/move_at_start.h"
#include "game/mission/play_ani.h"
#include "game/player/hud/curtain_resize.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_manager.h"
#include "tests/mission/shipped_pack_fixture.h"

namespace {

// Loads the shipped map scenes and checks the view effects in two ways: how they are wired, then
// how they move. The wiring test walks through content::kMapLevels and hands the loaded scene to
// the Expect helpers, which find their objects through static handles, scene searches or the
// mission initializer. LoadMap therefore has to come before a helper or DeathPart is called. The
// two behaviour tests load map 1, call HoldSetUp, and then step frames by hand while they watch
// the first-person camera's local position or the claw's sprite.
class MapSceneEffectsTest : public missiontest::ShippedPackTest {
protected:
    static QTEDeathPart& DeathPart() {
        const MissionInitializer* initializer = MissionInitializer::instance.Get();
        const QTEManager* qte = initializer != nullptr ? initializer->qteManager.Get() : nullptr;
        EXPECT_TRUE(qte);
        QTEDeathPart* death = qte != nullptr ? qte->deathPart.Get() : nullptr;
        EXPECT_TRUE(death);
        return *death;
    }
};

// The helpers are void functions, so a failed ASSERT leaves the helper alone and the test goes on
// with the next one for the same map.
void ExpectShakes() {
    const engine::Camera* fps = CameraHolder::fpsCloseDistanceCamera.Get();
    ASSERT_TRUE(fps);
    const auto* shakes = engine::FindObjectOfType<ShakeFPSCamera>();
    ASSERT_TRUE(shakes) << "the first-person camera set-up's shakes";
    // The shakes object must be a sibling of the camera's object, while the zoom Animation checked
    // further down has to sit on the camera's own object, because its clip moves that object
    // itself.
    EXPECT_EQ(shakes->transform().parent(), fps->transform().parent()) << "beside the first-person camera";
    EXPECT_GT(shakes->defaultCurveShootTime, 0) << "the shake settings are applied";
    ASSERT_TRUE(shakes->Zoom);
    EXPECT_TRUE(shakes->Zoom->GetClip("Zoom"));
    EXPECT_EQ(&shakes->Zoom->gameObject(), &fps->gameObject()) << "the zoom clip kicks the view";
    const ShakeHelper* helper = ShakeHelper::instance.Get();
    ASSERT_TRUE(helper) << "the footstep shaker";
    ASSERT_TRUE(helper->shake);
    EXPECT_EQ(helper->shake->shakedObject.Get(), &fps->transform());
}

// The HUD camera is the mission's interface camera, not the first-person one.
void ExpectInterfaceCamera() {
    const engine::Camera* hud = CameraHolder::guiCamera.Get();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->GetComponent<OrthoCam>());
    EXPECT_EQ(OrthoCam::cam(), hud);
}

void ExpectInfravision(const MissionInitializer& initializer) {
    const InfravisionManager* sounds = InfravisionManager::Instance.Get();
    ASSERT_TRUE(sounds) << "the infravision sounds";
    // The table keeps addresses of the manager's own handles beside the loop flag expected of
    // them: just the middle sound repeats, while start and stop play through once.
    for (const auto& [name, source, loops] : {std::tuple{"start", &sounds->start, false},
                                              {"loop", &sounds->loop, true},
                                              {"stop", &sounds->stop, false}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(source->Get());
        EXPECT_TRUE(source->Get()->clip());
        EXPECT_EQ(source->Get()->loop(), loops);
        // A freshly loaded map has to be silent; a source that plays on load would sound before
        // infravision is switched on.
        EXPECT_FALSE(source->Get()->isPlaying());
    }
    const InfraVisionHelper* helper = initializer.infraVisionHelper.Get();
    ASSERT_TRUE(helper);
    ASSERT_TRUE(helper->progressRenderer) << "the battery indicator";
    EXPECT_TRUE(helper->progressRenderer->sharedMaterial());
}

void ExpectBokeh(const MissionInitializer& initializer) {
    const GameController* controller = initializer.inGameController.Get();
    ASSERT_TRUE(controller);
    const BokehManager* bokeh = controller->bokehManager.Get();
    ASSERT_TRUE(bokeh) << "the map's bokeh";
    EXPECT_TRUE(bokeh->fpsCamera);
    const auto* start = bokeh->GetComponent<MoveAtStart>();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->targetObject.Get(), &initializer.fpsController->transform());
}

void ExpectCurtain(const MissionInitializer& initializer) {
    const auto* curtain = engine::FindObjectOfType<CurtainResize>();
    ASSERT_TRUE(curtain && curtain->Timer);
    // The component is first shown to exist, because the equality that follows would also hold for
    // two null pointers.
    EXPECT_TRUE(curtain->Timer->GetComponent<MissionTimer>()) << "the curtain's timer is the countdown";
    EXPECT_EQ(curtain->Timer->GetComponent<MissionTimer>(), initializer.inGameController->missionTimer.Get());
}

TEST_F(MapSceneEffectsTest, EveryMapPlacesItsViewEffectsWithTheirLinks) {
    for (const int level : content::kMapLevels) {
        SCOPED_TRACE(level);
        LoadMap(level);
        const MissionInitializer* initializer = MissionInitializer::instance.Get();
        ASSERT_TRUE(initializer);
        ExpectShakes();
        ExpectInterfaceCamera();
        ExpectInfravision(*initializer);
        ExpectBokeh(*initializer);
        ExpectCurtain(*initializer);
        const QTEDeathPart& death = DeathPart();
        ASSERT_TRUE(death.deathAnimation);
        const auto* claw = death.deathAnimation->GetComponent<PlayAni>();
        ASSERT_TRUE(claw) << "the claw on the death camera";
        EXPECT_TRUE(claw->animation);
        EXPECT_TRUE(claw->debris1 && claw->debris2 && claw->debris3);
        const auto clip = death.deathAnimation->GetClip(QTEDeathPart::kDeathClip);
        ASSERT_TRUE(clip);
        // The strikes are counted instead of merely searched for: a clip without the event gives 0
        // and one with the event twice gives 2, and both fail.
        const auto strikes = std::count_if(clip->events().begin(), clip->events().end(),
                                           [](const auto& event) { return event.functionName == "Example"; });
        EXPECT_EQ(strikes, 1) << "one strike of the claw";
    }
}

// Footsteps and the shot's zoom clip move the first-person camera about its
// resting place and bring it back there; a zero shake does nothing.
TEST_F(MapSceneEffectsTest, FootstepsAndShotsMoveTheFirstPersonCameraAndPutItBack) {
    struct Case {
        const char* name;
        void (*start)();
        bool moves;
    };
    // The table is built before the map is loaded. That works because the starters are lambdas
    // without captures, which look up the shaker or the shakes when c.start() runs them.
    const Case cases[] = {
        {"a footstep shake",
         [] {
             ShakeHelper::ShakeCam({0.2f, 0.2f, 0}, 0.5f);
         },
         true},
        {"a zero shake", [] { ShakeHelper::ShakeCam(engine::Vector3::zero(), 0.5f); }, false},
        {"a shot's zoom clip", [] { engine::FindObjectOfType<ShakeFPSCamera>()->shoot(); }, true},
    };
    LoadMap(1);
    HoldSetUp();
    engine::Transform& camera = CameraHolder::fpsCloseDistanceCamera->transform();
    const engine::Vector3 rest = camera.localPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        // Keeps the largest distance over the 20 frames, since a shaking camera can pass close to
        // its resting place in a single frame.
        float furthest = 0;
        for (int frame = 0; frame < 20; ++frame) {
            engine.RunFrame();
            furthest = std::max(furthest, (camera.localPosition() - rest).magnitude());
        }
        // One comparison serves both directions: a moving case must get beyond 0.01 units and the
        // zero shake must stay within it.
        EXPECT_EQ(furthest > 0.01f, c.moves);
        // Together with the 20 frames above this gives an effect 50 frames from its start to
        // finish and put the camera back.
        engine.RunFrames(30);
        EXPECT_EQ(camera.localPosition(), rest) << "back at rest";
    }
}

// The lost QTE's death clip strikes with the claw: hidden until the clip's
// event and the debris's delay, then shown over the death camera.
TEST_F(MapSceneEffectsTest, TheDeathClipShowsTheClawWhichTheEndHidesAgain) {
    LoadMap(1);
    HoldSetUp();
    QTEDeathPart& death = DeathPart();
    death.ShowDeathCam();
    PlayAni* claw = death.deathAnimation->GetComponent<PlayAni>();
    ASSERT_TRUE(claw && claw->sprite);
    // PlayAni::Reset() at the end takes no object, so the shared instance has to be this claw for
    // the last check to mean anything.
    EXPECT_EQ(PlayAni::Instance.Get(), claw);
    EXPECT_FALSE(claw->sprite->enabled());
    death.deathAnimation->Play(QTEDeathPart::kDeathClip);
    int frames = 0;
    // The limit of 120 frames ends the wait for a claw that does not show, so the test fails at
    // the next expectation instead of hanging.
    while (!claw->sprite->enabled() && frames < 120) {
        engine.RunFrame();
        ++frames;
    }
    EXPECT_TRUE(claw->sprite->enabled()) << "the claw shows";
    // The loop counts a frame after running it, so the claw may show in the seventh frame at the
    // earliest.
    EXPECT_GT(frames, 6) << "after the clip's strike and the debris's delay, not at once";
    EXPECT_TRUE(claw->debris1->isPlaying());
    PlayAni::Reset();
    EXPECT_FALSE(claw->sprite->enabled());
}

}  // namespace
