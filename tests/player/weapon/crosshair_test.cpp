// The crosshair: its size range by the gun's stability, the jump to the
// largest size when the weapon leaves Idle and the shrink back once idle,
// and the random shot point inside it.

#include "game/player/weapon/crosshair.h"

#include <gtest/gtest.h>

#include "game/player/look/fps_controller.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::kFrame;
using weapon_testing::WeaponTest;

class CrosshairTest : public WeaponTest {
protected:
    CrosshairTest() {
        crosshair = &engine::GameObject::Create("Crosshair").AddComponent<Crosshair>();
        look = &engine::GameObject::Create("Look").AddComponent<FPSController>();
        FPSController::instance = look;
        weapon->gun.stability = 100;
        crosshair->Init();
        crosshair->probabilityCurve = engine::AnimationCurve({{0, 1}, {1, 1}});  // always the rim
    }
    Crosshair* crosshair = nullptr;
    FPSController* look = nullptr;
};

TEST_F(CrosshairTest, SizeRangeFollowsTheGunsStability) {
    struct Case {
        const char* name;
        int stability;
        float minSize, maxSize;
    };
    // The shipped table: stability 20..100, smallest 20..50, largest 60..140.
    const Case cases[] = {
        {"steadiest gun", 100, 20, 60},
        {"least steady gun", 20, 50, 140},
        {"half way", 60, 35, 100},
        {"beyond the range takes the steadiest sizes", 150, 20, 60},
        {"below the range takes the least steady sizes", 0, 50, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crosshair->SetModificators(c.stability);
        EXPECT_FLOAT_EQ(crosshair->minSize, c.minSize);
        EXPECT_FLOAT_EQ(crosshair->maxSize, c.maxSize);
    }
}

TEST_F(CrosshairTest, LeavingIdleLocksTheLargestSizeAndIdleLetsItShrink) {
    weapon->timeElapsed = 5;
    weapon->TryShoot();
    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Shot); });
    EXPECT_TRUE(crosshair->sizeLocked);
    // The jump to accuracy 1 takes one frame step (and its shrink) before the lock.
    const float locked = crosshair->accuracy;
    EXPECT_NEAR(locked, 1 - 3 * kFrame, 1e-4f);
    engine.RunFrames(10, kFrame);
    EXPECT_FLOAT_EQ(crosshair->accuracy, locked) << "busy: the size stays put";

    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Idle); });
    EXPECT_FALSE(crosshair->sizeLocked);
    // A steady view shrinks from the largest to the smallest in 1 / "CrosshairShrinkSpeed" s.
    engine.RunFrames(18, kFrame);
    EXPECT_GT(crosshair->currentSize, crosshair->minSize);
    engine.RunFrames(3, kFrame);
    EXPECT_FLOAT_EQ(crosshair->currentSize, crosshair->minSize);
}

TEST_F(CrosshairTest, RandomShotPointLiesInsideTheCrosshair) {
    crosshair->currentSize = 2;
    for (int i = 0; i < 50; ++i) {
        const engine::Vector3 p = crosshair->RandomPosition();
        EXPECT_NEAR(engine::Vector2(p.x, p.y).magnitude(), crosshair->crosshairWorldRadius * 2, 1e-3f)
            << "a curve of 1 puts every shot on the rim";
        EXPECT_EQ(p.z, 0);
    }
}

}  // namespace
