// The target arrow: its phases over the mission's times, the set-up that a
// running arrow ignores, the shared bobbing clock and the bobbing that grows
// with the distance to the player.

#include "game/player/hud/arrow_pointer.h"

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "game/mission/mission_initializer.h"
#include "game/player/weapon/camera_holder.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using Phase = ArrowPointer::ArrowPhase;
using hud_testing::HudTest;

// Drives arrows by hand-set mission times and fixed 0.1 s frames, then reads their state directly.
// The fixture installs a mission, the first-person camera and an enemy transform, and each test
// calls SetupArrow before StartTimer, since the first places the arrow and the second starts its
// phases. Frames then move the phase on and advance the clock that the arrows share.
constexpr float kArrowPointerFrame = 0.1f;

class ArrowPointerTest : public HudTest {
protected:
    ArrowPointerTest() {
        auto& initializer = engine::GameObject::Create("Mission").AddComponent<MissionInitializer>();
        MissionInitializer::instance = engine::Ref<MissionInitializer>(initializer);
        // Points into the component's own data, so a test can change the times after the arrow
        // exists and the next SetupArrow sees them.
        mission = &initializer.thisMission;
        mission->targetArrowTime = 1;
        mission->targetArrowBlinkTime = 0.5f;
        engine::GameObject& eye = engine::GameObject::Create("FPSCamera");
        CameraHolder::fpsCloseDistanceCamera = &eye.AddComponent<engine::Camera>();
        // A camera tagged as the scene's main one elsewhere: the arrow ignores it.
        engine::GameObject& other = engine::GameObject::Create("OtherCamera");
        other.SetTag("MainCamera");
        other.AddComponent<engine::Camera>();
        // Measured from this height, an arrow at distance 5 would be about 50.2 units away and bob
        // roughly five times too far, so a wrong choice of camera shows up in the bobbing test.
        other.transform().SetPosition({0, 50, 0});
        enemy = &engine::GameObject::Create("EnemyBar").transform();
        arrow = MakeArrow();
    }
    ArrowPointer* MakeArrow() {
        engine::GameObject& holder = engine::GameObject::Create("Arrow");
        auto* a = &holder.AddComponent<ArrowPointer>();
        engine::GameObject& sprite = engine::GameObject::Create("Sprite");
        sprite.transform().SetParent(&holder.transform(), false);
        a->arrowTr = engine::Ref<engine::Transform>(sprite.transform());
        a->pulseRenderer = engine::Ref<AlphaPulse>(sprite.AddComponent<hud_testing::RecordingPulse>());
        a->oscilateCurve = engine::AnimationCurve::Linear(0, 0, 100, 100);  // offset = clock time
        return a;
    }
    GameMissionData* mission = nullptr;
    engine::Transform* enemy = nullptr;
    ArrowPointer* arrow = nullptr;
};

TEST_F(ArrowPointerTest, SteadyThenBlinkingThenHidden) {
    enemy->SetPosition({0, 2, 5});
    arrow->SetupArrow(*enemy);
    EXPECT_EQ(arrow->transform().position(), (engine::Vector3{0, 3.25f, 5})) << "1.25 above the bar";
    EXPECT_EQ(arrow->arrowTr->localScale(), engine::Vector3::one() * 15);
    arrow->StartTimer();
    EXPECT_EQ(arrow->phase, Phase::Normal);
    // Steady time is 1 s and blinking adds 0.5 s: 10 frames reach 1.0 s, 12 reach 1.2 s and 18
    // reach 1.8 s, past the end at 1.5 s.
    engine.RunFrames(10, kArrowPointerFrame);
    EXPECT_EQ(arrow->phase, Phase::Normal);
    engine.RunFrames(2, kArrowPointerFrame);
    EXPECT_EQ(arrow->phase, Phase::Blinking);
    engine.RunFrames(6, kArrowPointerFrame);
    EXPECT_EQ(arrow->phase, Phase::Hidden);
    EXPECT_FALSE(arrow->timerActive);
}

TEST_F(ArrowPointerTest, NoTimeHidesAtOnceAndARunningArrowIgnoresANewSetUp) {
    mission->targetArrowTime = 0;
    mission->targetArrowBlinkTime = 0;
    arrow->SetupArrow(*enemy);
    arrow->StartTimer();
    EXPECT_EQ(arrow->phase, Phase::Hidden);
    EXPECT_TRUE(arrow->hidden);

    // A hidden arrow accepts a new set-up, so this one takes the base time of 1 that the later
    // call must not replace.
    mission->targetArrowTime = 1;
    arrow->SetupArrow(*enemy);
    arrow->StartTimer();
    engine.RunFrames(5, kArrowPointerFrame);
    mission->targetArrowTime = 0.1f;
    arrow->SetupArrow(*enemy);
    arrow->StartTimer();
    EXPECT_FLOAT_EQ(arrow->baseTime, 1) << "running: the set-up changes nothing";
    // Five frames make about 0.5 s. A restarted timer would read near 0.
    EXPECT_GT(arrow->timeElapsed, 0.4f);
}

TEST_F(ArrowPointerTest, ArrowsShareOneClockAndFarArrowsBobFurther) {
    struct Case {
        const char* name;
        float distance, reach;
    };
    const Case cases[] = {
        {"within 10 units: 1", 5, 1}, {"100 units: 10", 100, 10}, {"beyond 200: 20", 400, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrowPointer* near = MakeArrow();
        ArrowPointer* far = MakeArrow();
        // The height of -1.25 cancels the lift that SetupArrow adds, so the arrow sits at y 0 and
        // its distance is simply z. Both arrows use the same enemy, which is moved between the two
        // set-ups, so each must keep the place it was given.
        enemy->SetPosition({0, -1.25f, 5});
        near->SetupArrow(*enemy);
        enemy->SetPosition({0, -1.25f, c.distance});
        far->SetupArrow(*enemy);
        near->StartTimer();
        far->StartTimer();
        engine.RunFrames(3, kArrowPointerFrame);
        const float clock = ArrowTimer::time;
        EXPECT_NEAR(near->arrowTr->localPosition().y, clock, 1e-4f) << "read by both, advanced once";
        // The reach is a tenth of the distance, kept between 1 and 20: 400 gives 20, not 40. The
        // tolerance is wider because the reach multiplies rounding errors too.
        EXPECT_NEAR(far->arrowTr->localPosition().y, c.reach * clock, 1e-3f);
        near->HideArrow();
        far->HideArrow();
    }
}

}  // namespace
