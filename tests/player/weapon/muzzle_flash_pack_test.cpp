// The shipped gun model's muzzle flash: the shot clip's event reaches the
// gun's root, whose relay shows the flash at the muzzle one frame later for
// 0.025 s of game time at a random size and roll; the flash draws nothing
// from the shared random source, so a shot leaves the hunt's draws as they
// were.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/math/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/animation_event_receiver.h"
#include "game/player/weapon/muzzle_flash_animate.h"
#include "game/player/weapon/weapon_effects.h"
#include "game/player/weapon/weapon_muzzle_flash.h"
#include "tests/player/weapon/weapon_test_support.h"

// A named namespace: the folder's tests are compiled together.
namespace muzzle_flash_pack {

using weapon_testing::WeaponTest;

constexpr float kShortFrame = 0.005f;  // fine enough to time a 0.025 s flash
constexpr float kFlashSeconds = 0.025f;

class MuzzleFlashPackTest : public WeaponTest {
protected:
    MuzzleFlashPackTest() {
        const engine::Transform* barrelEnd = weapon->weaponEffects->barrelEnd.Get();
        if (barrelEnd == nullptr) throw std::runtime_error("no barrel end");
        const auto* holder = barrelEnd->GetComponentInChildren<WeaponMuzzleFlash>(true);
        if (holder == nullptr) throw std::runtime_error("no flash holder");
        flash = holder->GetComponentInChildren<MuzzleFlashAnimate>(true);
        relay = weapon->GetComponent<AnimationEventReceiver>();
        if (flash == nullptr || relay == nullptr) throw std::runtime_error("no flash or relay");
        sprite = flash->GetComponent<engine::SpriteRenderer>();
        weapon->timeElapsed = 5;  // the bolt of an earlier shot is long done
    }

    [[nodiscard]] bool Shown() const { return sprite->enabled(); }
    [[nodiscard]] bool Idle() const {
        return weapon->IsInState(Weapon::WeaponState::Idle) && AnimatorIn("WeaponBase.Idle");
    }

    // Runs short frames until the test holds; false when not reached in `limit` frames.
    bool RunShortUntil(const std::function<bool()>& test, int limit = 2000) {
        for (int frame = 0; frame < limit; ++frame) {
            engine.RunFrame(kShortFrame);
            if (test()) return true;
        }
        return false;
    }

    // Shoots and runs until the weapon is idle again; whether the flash showed.
    bool ShootThrough() {
        weapon->timeElapsed = 5;
        weapon->TryShoot();
        bool shown = false;
        EXPECT_TRUE(RunShortUntil([&] {
            shown = shown || Shown();
            return Idle();
        }));
        return shown;
    }

    MuzzleFlashAnimate* flash = nullptr;
    AnimationEventReceiver* relay = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(MuzzleFlashPackTest, TheGunsMuzzleCarriesAFlashThatIsOffUntilAShot) {
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->sprite(), nullptr) << "the flash has a picture to draw";
    ASSERT_TRUE(flash->light) << "the flash lights the muzzle";
    EXPECT_EQ(relay->script.Get(), flash) << "the relay on the root names the flash";
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(flash->light->enabled());
    EXPECT_LT(engine::Vector3::Distance(flash->transform().position(),
                                        weapon->weaponEffects->barrelEnd->position()),
              1e-4f)
        << "at the muzzle";
}

TEST_F(MuzzleFlashPackTest, AShotShowsTheFlashForOneMomentAtARandomSizeAndRoll) {
    flash->transform().SetLocalEulerAngles({10, 20, 0});
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(shot);
        weapon->timeElapsed = 5;
        weapon->TryShoot();
        ASSERT_TRUE(RunShortUntil([this] { return Shown(); }));
        const double shownAt = engine::Time::time();
        const float scale = flash->transform().localScale().x;
        EXPECT_GE(scale, 0.5f);
        EXPECT_LE(scale, 1.0f);
        EXPECT_EQ(flash->transform().localScale(), engine::Vector3::one() * scale) << "uniform on all axes";
        const engine::Vector3 angles = flash->transform().localEulerAngles();
        EXPECT_NEAR(angles.x, 10, 1e-3f) << "the roll keeps the other angles";
        EXPECT_NEAR(angles.y, 20, 1e-3f);
        EXPECT_GE(angles.z, -1e-3f);
        EXPECT_LE(angles.z, 90.001f);
        EXPECT_TRUE(flash->light->enabled());

        ASSERT_TRUE(RunShortUntil([this] { return !Shown(); }, 60));
        const double shownFor = engine::Time::time() - shownAt;
        EXPECT_GE(shownFor, kFlashSeconds - 1e-4) << "game time";
        EXPECT_LT(shownFor, kFlashSeconds + kShortFrame + 1e-4);
        EXPECT_FALSE(flash->light->enabled());
        bool again = false;
        ASSERT_TRUE(RunShortUntil([&] {
            again = again || Shown();
            return Idle();
        }));
        EXPECT_FALSE(again) << "once a shot";
        weapon->SetAmmo();
    }
}

TEST_F(MuzzleFlashPackTest, TheRelayShowsTheFlashOneFrameAfterTheShotClipStarts) {
    weapon->TryShoot();
    ASSERT_TRUE(
        RunShortUntil([this] { return animator->GetCurrentAnimatorStateInfo(0).IsName("WeaponBase.Shot"); }));
    EXPECT_FALSE(Shown()) << "never inside the clip's event";
    engine.RunFrame(kShortFrame);
    EXPECT_TRUE(Shown()) << "the next frame's delayed calls show it";

    // The relay alone, as the clip's event calls it.
    ASSERT_TRUE(RunShortUntil([this] { return !Shown(); }));
    weapon->gameObject().SendMessage("Raise", std::string("MuzzleShow"));
    EXPECT_FALSE(Shown());
    engine.RunFrame(kShortFrame);
    EXPECT_TRUE(Shown());
}

std::vector<int> SharedDraws() {
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(engine::Random::Range(0, 1000000));
    return draws;
}

TEST_F(MuzzleFlashPackTest, AShotsFlashLeavesTheSharedRandomSequenceAsItWas) {
    constexpr int kSeed = 20261220;
    engine::Random::InitState(kSeed);
    ASSERT_TRUE(ShootThrough()) << "this shot flashes";
    const std::vector<int> withFlash = SharedDraws();

    weapon->SetAmmo();
    relay->script = nullptr;  // the same shot without its flash
    engine::Random::InitState(kSeed);
    ASSERT_FALSE(ShootThrough());
    EXPECT_EQ(SharedDraws(), withFlash);

    engine::Random::InitState(kSeed);
    flash->StartMuzzleShow();
    const std::vector<int> afterFlash = SharedDraws();
    engine::Random::InitState(kSeed);
    EXPECT_EQ(afterFlash, SharedDraws()) << "the flash's own draws come from the effects' stream";
}

}  // namespace muzzle_flash_pack
