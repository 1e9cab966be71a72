// The shipped gun model's own bullet: the muzzle flash's holder names it, it
// waits at the barrel's end, and when moved it flies to the point on its
// speed curve, its animator taking the start cue and the one shortly before
// the end.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "game/player/weapon/weapon_effects.h"
#include "game/player/weapon/weapon_muzzle_flash.h"
#include "game/sequences/bullet_controller.h"
#include "tests/player/weapon/weapon_test_support.h"

// A named namespace: the folder's tests are compiled together.
namespace gun_bullet_pack {

using weapon_testing::kFrame;
using weapon_testing::WeaponTest;

TEST_F(WeaponTest, TheMuzzleFlashNamesTheGunsBulletWhichFliesToAPointOnItsCues) {
    const engine::Transform* barrelEnd = weapon->weaponEffects->barrelEnd.Get();
    ASSERT_TRUE(barrelEnd);
    const auto* muzzle = barrelEnd->GetComponentInChildren<WeaponMuzzleFlash>(true);
    ASSERT_TRUE(muzzle && muzzle->bullet) << "the flash names its bullet";
    BulletController& bullet = *muzzle->bullet;
    ASSERT_TRUE(bullet.bulletAnimator);
    const engine::Animator& cues = *bullet.bulletAnimator;
    const auto in = [&cues](const char* state) {
        return !cues.IsInTransition(0) && cues.GetCurrentAnimatorStateInfo(0).IsName(state);
    };
    const engine::Vector3 start = bullet.transform().position();
    EXPECT_LT(engine::Vector3::Distance(start, barrelEnd->position()), 1e-4f) << "waiting at the muzzle";
    EXPECT_TRUE(in("Bullet.Waiting"));

    bullet.StartAnimation();
    RunUntil([&] { return in("Bullet.Flight"); });
    const engine::Vector3 target = start + weapon->transform().forward() * 40;
    bullet.Move(target);
    const float step = bullet.maxSpeed * kFrame;  // the longest step of a frame
    RunUntil([&] { return cues.IsTriggerPending("Dist") || !in("Bullet.Flight"); });
    const float left = bullet.overallDistance - bullet.currentDistance;
    EXPECT_LE(left, bullet.dist) << "the arrival cue comes shortly before the end";
    EXPECT_GT(left, bullet.dist - 2 * step) << "at most the cue's frame's own step past it";
    RunUntil([&] { return bullet.currentDistance >= bullet.overallDistance; });
    EXPECT_LT(engine::Vector3::Distance(bullet.transform().position(), target), step) << "at the point";
    EXPECT_GT(bullet.currentSpeed, 0.95f * bullet.maxSpeed) << "cruising at about the curve's end speed";
    RunUntil([&] { return in("Bullet.Waiting"); });
}

}  // namespace gun_bullet_pack
