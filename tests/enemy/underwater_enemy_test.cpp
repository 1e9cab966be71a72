// Swimmers: the boost after the first shot that fades in and out, the
// quartered time scale of a stunned swimmer, constant-speed legs that pitch
// towards the next point, the approach aimed above the player, the capped
// time to the QTE, and the death glide that slows, sinks and eases into a
// last sink near the floor.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "game/enemy/alert_manager.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/enemy/underwater_nav_point_enemy_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;
using Swimmer = UnderwaterNavPointEnemyController;

// Fixture for swimmer tests without a route. It publishes a weapon first, then MakeSwimmer builds
// an enemy at a given position with 100 health and a speed of 5.
class UnderwaterTest : public EnemyTest {
protected:
    // GetSpeedModificator depends on the time of the last shot, so the weapon is in place as the
    // shared instance before a test makes its swimmer. Tests move that time through the weapon
    // pointer.
    UnderwaterTest() {
        weapon = &Make<Weapon>("weapon");
        Weapon::instance = weapon;
    }

    // root (controller) > model (animator wrapper): a swimmer needs no terrain probes.
    static Swimmer& MakeSwimmer(Vector3 position = Vector3::zero()) {
        engine::GameObject& root = engine::GameObject::Create("swimmer");
        // The root stays inactive while it is being wired, so that activation finds the animator
        // link, the back link and the stats already set.
        root.SetActive(false);
        root.transform().SetPosition(position);
        engine::GameObject& model = engine::GameObject::Create("model");
        model.transform().SetParent(&root.transform(), false);
        auto& animator = model.AddComponent<EnemyAnimatorNew>();
        auto& swimmer = root.AddComponent<Swimmer>();
        swimmer.enemyAnimator = &animator;
        animator.enemyController = &swimmer;
        swimmer.stats.hp = swimmer.stats.maxHP = 100;
        // Both speeds are 5, so the distances expected below do not depend on which of the two a
        // swimmer is using.
        swimmer.stats.normalSpeed = swimmer.stats.actionSpeed = 5;
        root.SetActive(true);
        // An ASSERT cannot be used here, because it returns nothing from a function that must
        // return a reference.
        EXPECT_TRUE(swimmer.IsTimeActive());
        return swimmer;
    }

    Weapon* weapon = nullptr;
};

// The fade-in values fit 1 + (2 − 1) × 0.25 × t, with t the seconds since the shot: 1.75 at 3 s
// and 1.8125 at 3.25 s. The later ones fit 2 − (2 − 1.5) × 0.25 × (t − 2.75): 1.90625 at 3.5 s,
// reaching the alert speed of 1.5 at 6.75 s. The switch comes at 3.25 s, the boost time plus 0.25.
TEST_F(UnderwaterTest, TheBoostFadesInAfterTheShotThenJumpsAndFadesToTheAlertSpeed) {
    Swimmer& swimmer = MakeSwimmer();
    swimmer.speedBoostTime = 3;
    swimmer.fadeSpeed = 0.25f;
    swimmer.normalSpeedMod = 1;
    swimmer.alertBoostMod = 2;
    swimmer.alertSpeedMod = 1.5f;
    engine.RunFrames(600, 0.02f);  // the shot times below are then all after the start
    const auto now = static_cast<float>(engine::Time::time());
    EXPECT_FLOAT_EQ(swimmer.GetSpeedModificator(), 1) << "no shot yet";
    struct Case {
        const char* name;
        float sinceShot;
        float modificator;
    };
    const Case cases[] = {
        {"at the shot", 0, 1},
        {"a second later", 1, 1.25f},
        {"at the boost time", 3, 1.75f},
        {"at the last moment of the fade-in", 3.25f, 1.8125f},
        {"just after: the fade-out starts from the full boost", 3.2502f, 1.9375f},
        {"during the fade-out", 3.5f, 1.90625f},
        {"at the alert speed", 6.75f, 1.5f},
        {"long after", 30, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs inside the loop, so now stays valid and moving the shot back in time is
        // enough to pick a point on the curve.
        weapon->lastTimeShoot = now - c.sinceShot;
        EXPECT_NEAR(swimmer.GetSpeedModificator(), c.modificator, 1e-3f);
    }
    // The last case left the modificator at 1.5, so an exact 1 here can only come from the health
    // check.
    swimmer.stats.hp = 0;
    EXPECT_EQ(swimmer.GetSpeedModificator(), 1) << "dead";
}

// Adds a three-point route to the swimmer. The legs are about 41.2 and 50 units long, which at 5
// units a second puts the corner a little over 8 seconds in.
class SwimRouteTest : public UnderwaterTest {
protected:
    // A leg climbing from the start to a corner, then a level leg on.
    Swimmer& SwimmerOnRoute() {
        auto& route = Make<NavPointRoute>("route");
        route.forceStartIndex = true;
        for (Vector3 at : {Vector3{0, 0, 0}, Vector3{0, 10, 40}, Vector3{30, 10, 80}}) {
            auto& point = Make<NavPoint>("point", at);
            point.navPointRoute = &route;
            // The link is made before the new point is appended, while back() is still the
            // previous point. The first point has no predecessor, hence the empty check.
            if (!route.points.empty()) route.points.back()->nextPoints.emplace_back(&point);
            route.points.emplace_back(&point);
        }
        // The route is prepared only once its points are linked, since the legs and the turn at
        // the corner follow from those links.
        route.PrepareRoute();
        Swimmer& swimmer = MakeSwimmer();
        swimmer.navPointRoute = &route;
        return swimmer;
    }
};

TEST_F(SwimRouteTest, LegsAreSwumAtConstantSpeedPitchingTowardsTheNextPoint) {
    Swimmer& swimmer = SwimmerOnRoute();
    swimmer.StartLogic();
    EXPECT_TRUE(swimmer.IsMoving()) << "no wait for the game start";
    // The start is read after StartLogic, so any placement on the route done there does not count
    // as distance swum.
    const Vector3 start = swimmer.desiredPosition;
    engine.RunFrames(50, 0.02f);  // one second
    const Vector3 climb = Vector3{0, 10, 40}.normalized();
    // 50 frames of 0.02 s make one second. A single frame moves 0.1 units, so the tolerance allows
    // for about one frame more or less.
    EXPECT_NEAR((swimmer.desiredPosition - start).magnitude(), 5, 0.15f) << "5 units a second";
    EXPECT_NEAR(Vector3::Dot((swimmer.desiredPosition - start).normalized(), climb), 1, 1e-4f);
    // The climb of 10 over 40 is a pitch of about 14°. A rotation that only turned about the
    // vertical axis would give a dot product of about 0.97 and fail.
    EXPECT_NEAR(Vector3::Dot(swimmer.desiredRotation * Vector3::forward(), climb), 1, 1e-3f) << "pitched up";
}

TEST_F(SwimRouteTest, TheTurnKeepsTheCornersHeightAndLeadsOntoTheNextLeg) {
    Swimmer& swimmer = SwimmerOnRoute();
    swimmer.StartLogic();
    engine.RunFrames(600, 0.02f);  // 60 of the route's 91 units
    // The second leg runs from (0, 10, 40) to (30, 10, 80), so its direction has no height.
    // Matching it also shows that the upward pitch of the first leg is gone.
    const Vector3 level = Vector3{30, 0, 40}.normalized();
    EXPECT_NEAR(swimmer.desiredPosition.y, 10, 0.01f)
        << "no gravity: the level leg stays at the corner's height";
    // 60 units less the first leg's 41.2 leave about 18.8 on the second, or x near 11. The bound
    // of 5 leaves room for the rounded corner changing the length.
    EXPECT_GT(swimmer.desiredPosition.x, 5) << "on the second leg";
    EXPECT_NEAR(Vector3::Dot(swimmer.desiredRotation * Vector3::forward(), level), 1, 1e-3f);
}

TEST_F(SwimRouteTest, AStunnedSwimmerMovesAtAQuarterOfItsTimeScaleTimesTheSlowMotion) {
    Swimmer& swimmer = SwimmerOnRoute();
    swimmer.StartLogic();
    // The flag is set by hand because Stun is called directly on the swimmer here, not through
    // AlertManager.
    swimmer.isStuned = true;
    swimmer.Stun();
    EXPECT_FLOAT_EQ(swimmer.GetTimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(swimmer.speedModificator, 0.2f);
    const Vector3 start = swimmer.desiredPosition;
    engine.RunFrames(50, 0.02f);
    // The two factors multiply: 0.25 × 0.2 = 0.05, so one second at speed 5 covers 0.25 units.
    EXPECT_NEAR((swimmer.desiredPosition - start).magnitude(), 5 * 0.05f, 0.02f);
}

TEST_F(UnderwaterTest, TimeToTheQTEIsCappedAndNeverNaN) {
    Make<PlayerMoveController>("player", {0, 0, 0}).Init();
    Swimmer& swimmer = MakeSwimmer({0, 0, 50});
    struct Case {
        const char* name;
        float distance;
        float speed;
        NavPointEnemyController::EnemyState state;
        float expected;
    };
    using State = NavPointEnemyController::EnemyState;
    // The expected times fit a QTE distance of 12: (32 − 12) / 4 = 5 s, while (500 − 12) / 1 = 488
    // s is cut to 20. Without speed the answer depends only on the side of that distance, and a
    // swimmer in its QTE gives −1 whatever its distance.
    const Case cases[] = {
        {"standing outside the QTE distance: the cap", 50, 0, State::Normal, 20},
        {"standing inside: there already", 10, 0, State::Normal, 0},
        {"far and slow: the cap", 500, 1, State::Normal, 20},
        {"near and quick", 32, 4, State::Normal, 5},
        {"in its QTE", 32, 4, State::QTEPart1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swimmer.transform().SetPosition({0, 0, c.distance});
        swimmer.enemyAnimator->SetSpeed(c.speed);
        swimmer.enemyState = c.state;
        const float t = swimmer.TimeToQTE();
        EXPECT_FALSE(std::isnan(t));
        EXPECT_FLOAT_EQ(t, c.expected);
    }
}

TEST_F(UnderwaterTest, TheApproachAfterAResetAimsOneAndAHalfAbovethePlayer) {
    Make<PlayerMoveController>("player", {0, 0, 0}).Init();
    Swimmer& swimmer = MakeSwimmer({0, 1.5f, 30});
    swimmer.qteDistance = 0;  // no QTE here: only the swim is watched
    // The swimmer is put 10.8 units from the player, wherever it was before; it was made at z =
    // 30.
    swimmer.ResetMoveToPlayer(10.8f, 0.02f);
    EXPECT_EQ(swimmer.moveType, NavPointEnemyController::MoveType::ToPlayer);
    EXPECT_NEAR((swimmer.desiredPosition - Vector3{0, 1.5f, 10.8f}).magnitude(), 0, 1e-4f);
    engine.RunFrames(25, 0.02f);  // half a second at 5 units a second
    EXPECT_NEAR(swimmer.desiredPosition.z, 10.8f - 2.5f, 0.15f);
    // The player is at height 0 and the aim is at 1.5, the swimmer's own height, so the path is
    // level. Aiming at the player itself would make it sink.
    EXPECT_NEAR(swimmer.desiredPosition.y, 1.5f, 1e-4f);
}

TEST_F(UnderwaterTest, AFreelanceHuntsStunAlertsTheSwimmersAndSlowsThem) {
    auto& mission = Make<MissionInitializer>("mission");
    mission.thisMission.type = MissionModes::FreelanceHunter;
    mission.thisMission.isFreelanceMechanic = true;
    MissionInitializer::instance = &mission;
    MissionInitializer::isUnderwater = true;
    SpawnController::instance = &Make<SpawnController>("spawn");
    Swimmer& swimmer = MakeSwimmer();
    swimmer.alertBoostMod = 5;  // above the animation's limit of 3
    engine::GameObject& bubbles = engine::GameObject::Create("bubbles");
    // The bubbles start hidden, so finding them active afterwards shows that the stun switched
    // them on.
    bubbles.SetActive(false);
    swimmer.bubblesParticle = &bubbles;
    SpawnController::instance->targetEnemies.emplace_back(&swimmer);

    AlertManager::Instance().Stun();
    EXPECT_TRUE(swimmer.isAlerted()) << "a hunt not yet alerted starts the alert routes first";
    EXPECT_TRUE(bubbles.activeSelf());
    EXPECT_FLOAT_EQ(swimmer.enemyAnimator->Speed(), 3);
    EXPECT_FLOAT_EQ(swimmer.speedModificator, 0.2f) << "slowed, not stopped";
    EXPECT_FLOAT_EQ(AlertManager::StunTime(), 4) << "no stagger for swimmers";
    // Five seconds of frames outlast the stun time of 4, so both the slow motion and the stun time
    // have run out.
    engine.RunFrames(60 * 5, 1.0f / 60);
    EXPECT_FLOAT_EQ(swimmer.speedModificator, 1) << "the slow motion has ended";
    EXPECT_EQ(AlertManager::StunTime(), 0);
}

class DeathGlideTest : public UnderwaterTest {
protected:
    // Facing +z, level, with the shipped glide parameters and flat curves.
    Swimmer& Dying(float floorBelow) {
        // The swimmer is made at height 0, so the floor's height is the negated distance below it.
        MakeTerrain(-floorBelow);
        Swimmer& swimmer = MakeSwimmer();
        swimmer.desiredRotation = swimmer.rotation = swimmer.transform().rotation();
        auto& p = swimmer.deathMoveParameters;
        p.leftDead = std::make_shared<engine::AnimationClip>("leftDead", 2.0f);
        // Curves that stay at 1 leave the glide speed at 5 and the sink at 1 unit a second, which
        // keeps the expected positions linear in time.
        p.slowDownCurve = engine::AnimationCurve::Constant(0, 1, 1);
        p.downAccelearionCurve = engine::AnimationCurve::Constant(0, 1, 1);
        return swimmer;
    }
};

TEST_F(DeathGlideTest, GlidesForAFifthOfTheClipAndSinksFromTheGlidesSixtyFifthPercent) {
    Swimmer& swimmer = Dying(300);
    const float dt = 0.01f;
    engine.RunFrame(dt);  // the death's first step moves by this frame's time
    swimmer.Death(HitBoxType::BodyShot);
    // 2 s × 0.285 = 0.57 s of glide along the heading tilted 15° down; the
    // sink at 1 unit a second starts at 0.65 × 0.57 = 0.3705 s.
    const float tilt = 15 * 3.14159265f / 180;
    // With the step made by Death itself this is 30 steps, 0.3 s: about 1.45 forward and 0.39 down
    // from the tilt alone.
    engine.RunFrames(29, dt);
    EXPECT_NEAR(swimmer.transform().position().z, 5 * std::cos(tilt) * 0.3f, 0.06f);
    EXPECT_NEAR(swimmer.transform().position().y, -5 * std::sin(tilt) * 0.3f, 0.02f) << "not sinking yet";
    engine.RunFrames(70, dt);  // a second of death in all
    EXPECT_NEAR(swimmer.transform().position().z, 5 * std::cos(tilt) * 0.57f, 0.06f) << "the glide has ended";
    // The tilt gives 5 × sin 15° × 0.57 ≈ 0.74 and the sink runs for the remaining 0.63 s, so the
    // swimmer ends about 1.37 lower.
    EXPECT_NEAR(swimmer.transform().position().y, -5 * std::sin(tilt) * 0.57f - (1.0f - 0.3705f), 0.04f);
}

TEST_F(DeathGlideTest, NearTheFloorTheLastSinkStartsAtOnceAndEndsByItself) {
    Swimmer& swimmer = Dying(0.3f);
    // The last sink's progress grows by dt / 0.1 = 0.1 a frame, which is where the ten frames come
    // from.
    swimmer.timeScaleDeathQTE = 0.1f;  // ten frames of last sink
    const float dt = 0.01f;
    engine.RunFrame(dt);
    swimmer.Death(HitBoxType::BodyShot);
    engine.RunFrames(29, dt);
    EXPECT_FLOAT_EQ(swimmer.transform().position().z, 0) << "no glide";
    // Each frame sinks by dt × (1 − t), t = 0, 0.1, ... 0.9.
    EXPECT_NEAR(swimmer.transform().position().y, -5.5f * dt, 1e-4f);
    // The factors 1, 0.9, ... 0.1 add up to 5.5, a drop of 0.055 that was complete after ten
    // steps. Further frames must not add to it.
    engine.RunFrames(30, dt);
    EXPECT_NEAR(swimmer.transform().position().y, -5.5f * dt, 1e-4f) << "ended";
}

}  // namespace
}  // namespace enemytest
