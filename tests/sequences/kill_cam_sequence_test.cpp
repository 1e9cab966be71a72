// The two-cut sequence's flight on its own: the stop distance by speed, the
// slow-down distance, the step that would overshoot, a curve that stalls the
// bullet, and a bullet model missing from the content.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/sequences/kill_cam_test_support.h"

namespace sequencetest {
namespace {

// The tests start the two-cut sequence directly, without a shot, and step the engine by fixed
// frames. Launch runs the rig's Init first, then replaces the speed curve and distances, freezes
// Global and starts the flight towards a marker. Global leaving 0 is the sign that the flight is
// over: FlyToStop loops on it, and the tests then compare the distance between bullet and marker
// with the expected stop. The fixture's target and manager always belong to the latest launch.
class KillCamSequenceTest : public KillCamScene {
protected:
    // The shipped rig at the origin with a constant speed curve, flying at a
    // marker `z` ahead; Global frozen as the mission controller leaves it.
    TwoCutsKillCamLong& Launch(float speed, float z, float hitDistance, float slowDownDistance = 0) {
        GameObject& rig = engine::Instantiate(*engine::Resources::LoadTemplate("KillCamRig"));
        auto* sequence = rig.GetComponent<TwoCutsKillCamLong>();
        sequence->StartRoutine(sequence->Init());  // the death camera, as at level set-up
        // Gives the Init routine a frame to run before the settings below replace the shipped
        // ones.
        engine.RunFrame();
        sequence->config.firstPartCurve.curve = engine::AnimationCurve::Constant(0, 1, speed);
        sequence->config.firstPartCurve.duration = 0.05f;
        sequence->config.hitDistance = hitDistance;
        sequence->config.slowDownDistance = slowDownDistance;
        // Kept at 1 so that the curve's constant can be read directly as units per second: 100
        // moves the bullet 0.1 units in a frame of 1/1000 s.
        sequence->maxSpeed = 1;
        target = &GameObject::Create("BulletTarget");
        target->transform().SetPosition({0, 0, z});
        manager = &GameObject::Create("KillCamManager").AddComponent<KillCamManager>();
        // Global must be 0 before the flight begins, since FlyToStop takes any other value as the
        // end and would return without running a frame.
        TimeManager::Instance()->SetTimeScale(Timelines::Global, 0);
        sequence->StartKillCam(*manager, target->transform(), nullptr, nullptr,
                               BaseKillCamSequence::BulletType::NormalBullet);
        return *sequence;
    }
    [[nodiscard]] float Remaining(const TwoCutsKillCamLong& sequence) const {
        return Vector3::Distance(sequence.bullet->transform().position(), target->transform().position());
    }
    // Frames of `dt` until the flight has stopped; the distance left then.
    float FlyToStop(TwoCutsKillCamLong& sequence, float dt, int maxFrames = 100000) {
        // The frame limit keeps a flight that never ends from hanging the test; callers check
        // Global afterwards to tell the two apart.
        for (int i = 0; i < maxFrames && Scale(Timelines::Global) == 0; ++i) engine.RunFrame(dt);
        return Remaining(sequence);
    }

    GameObject* target = nullptr;
    KillCamManager* manager = nullptr;
};

TEST_F(KillCamSequenceTest, TheStopDistanceShrinksWithTheSpeedBetweenFortyAndAHundredPerCent) {
    struct Case {
        const char* name;
        float speed;
        float factor;
    };
    // The factor is speed / 147 held between 0.4 and 1. 58.8 / 147 is exactly 0.4, and 100 / 147
    // is about 0.68, which turns the hit distance of 10 into a stop at about 6.8.
    const Case cases[] = {{"slow keeps 40 %", 40, 0.4f},
                          {"58.8 is still 40 %", 58.8f, 0.4f},
                          {"in between, speed over 147", 100, 100.0f / 147},
                          {"147 keeps it whole", 147, 1},
                          {"faster keeps it whole", 220, 1}};
    constexpr float kHitDistance = 10;
    constexpr float kDt = 1.0f / 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoCutsKillCamLong& sequence = Launch(c.speed, 100, kHitDistance);
        const float left = FlyToStop(sequence, kDt);
        const float stop = kHitDistance * c.factor;
        const float step = c.speed * kDt;
        // The stop is seen one step before the last move of the flight.
        EXPECT_LT(left, stop);
        // Two steps of slack cover the frame that crosses the stop distance and the last move
        // after it. At speed 100 a step is 0.1, so the bullet must rest between about 6.60 and
        // 6.80 units away.
        EXPECT_GT(left, stop - 2 * step - 1e-3f);
        EXPECT_EQ(Scale(Timelines::Global), 1);
        engine::Destroy(sequence.gameObject());
        engine.RunFrames(2);
        // The manager keeps static state, and the next Launch adds a new manager, so the old state
        // is cleared between cases.
        KillCamManager::ResetForTesting();
    }
}

TEST_F(KillCamSequenceTest, AStepLongerThanWhatRemainsEndsExactlyOnTheTarget) {
    TwoCutsKillCamLong& sequence = Launch(1000, 5, 0.5f);
    // At speed 1000 this frame would carry the bullet 100 units with only 5 left, so the move has
    // to be cut to what remains.
    engine.RunFrame(0.1f);
    EXPECT_NEAR(Remaining(sequence), 0, 1e-5f);
    // The flight is given one more frame to notice that nothing remains and release Global.
    engine.RunFrame(0.1f);
    EXPECT_EQ(Scale(Timelines::Global), 1);
}

TEST_F(KillCamSequenceTest, ATargetInsideTheSlowDownDistanceFliesAtOnce) {
    // The marker is 4 units away and slowing down begins at 6, so there is no room for the start
    // phase; the second launch, at 40, does have it.
    TwoCutsKillCamLong& sequence = Launch(50, 4, 1, 6);
    EXPECT_EQ(sequence.speedType, TwoCutsKillCamLong::BulletSpeedType::Fly);
    // This launch replaces the fixture's target, so Remaining would now measure to the new marker
    // even for the first sequence.
    TwoCutsKillCamLong& far = Launch(50, 40, 1, 6);
    EXPECT_EQ(far.speedType, TwoCutsKillCamLong::BulletSpeedType::Start);
}

TEST_F(KillCamSequenceTest, ABulletStalledByTheCurveCutsToTheHitAfterTheTimeOut) {
    TwoCutsKillCamLong& sequence = Launch(0, 50, 3);
    // Fifty frames of 0.1 s make 5 s and the fifteen below bring it to 6.5 s, so the time-out has
    // to fall between the two.
    engine.RunFrames(50, 0.1f);
    ASSERT_EQ(Scale(Timelines::Global), 0) << "five seconds: still waiting";
    EXPECT_NEAR(Remaining(sequence), 49.9f, 1e-3f) << "only the launch's 0.1 units in front of the muzzle";
    engine.RunFrames(15, 0.1f);
    EXPECT_EQ(Scale(Timelines::Global), 1) << "no soft lock";
    // The time-out leads into the hit cut itself, not just out of the flight: the third-person
    // flag is up and enemies run at 0.4 speed.
    EXPECT_TRUE(KillCamManager::tppKillCam);
    EXPECT_EQ(Scale(Timelines::Enemy), 0.4f);
}

TEST_F(KillCamSequenceTest, AMissingBulletModelIsAContentErrorAndTheBulletFliesUnseen) {
    GameObject& rig = engine::Instantiate(*engine::Resources::LoadTemplate("KillCamRig"));
    ASSERT_NE(TimeManager::Instance(), nullptr);
    auto* sequence = rig.GetComponent<TwoCutsKillCamLong>();
    sequence->StartRoutine(sequence->Init());
    engine.RunFrame();
    // This must follow the rig's instantiation and Init, because the rig's own template comes from
    // the same registry.
    engine::Resources::ClearRegistrations();  // no bullet models from here on
    GameObject& marker = GameObject::Create("BulletTarget");
    marker.transform().SetPosition({0, 0, 30});
    auto& host = GameObject::Create("KillCamManager").AddComponent<KillCamManager>();
    TimeManager::Instance()->SetTimeScale(Timelines::Global, 0);
    // The capture has to exist before StartKillCam, which is where the missing model is logged.
    engine::LogCapture log;
    sequence->StartKillCam(host, marker.transform(), nullptr, nullptr,
                           BaseKillCamSequence::BulletType::CrystalBullet);
    EXPECT_TRUE(log.Contains("\"CrystalBullet\" is missing"));
    EXPECT_FALSE(sequence->modelHolder);
    ASSERT_NE(sequence->bulletLookAt.Get(), nullptr);
    EXPECT_EQ(sequence->bulletLookAt->Target(), &sequence->bullet->transform())
        << "the riding camera follows it";
    // Up to 10 s of frames, which is longer than the stalled-bullet time-out, so a flight ended
    // only by that time-out would still finish within the loop.
    for (int i = 0; i < 600 && Scale(Timelines::Global) == 0; ++i) engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Scale(Timelines::Global), 1) << "the flight still ends";
}

}  // namespace
}  // namespace sequencetest
