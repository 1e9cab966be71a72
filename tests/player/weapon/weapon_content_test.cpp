// The shipped gun models: every group's weapon model and post-game model
// loads, so does every scope model of the gun table, and the weapon's animator plays the controller whose
// state and parameter names the weapon code is written against.

#include <gtest/gtest.h>

#include <string>

#include "game/player/weapon/scope.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::WeaponTest;

TEST_F(WeaponTest, EveryGunGroupHasItsModels) {
    for (int gunID = 1; gunID <= 14; ++gunID) {
        const std::string number = std::to_string(gunID);
        SCOPED_TRACE(number);
        const engine::Template* model = engine::Resources::LoadTemplate("Weapon" + number + "Prefab");
        ASSERT_NE(model, nullptr);
        EXPECT_NE(engine::Resources::LoadTemplate("PostGameWeapon" + number), nullptr);
        engine::GameObject& gun = engine::Instantiate(*model);
        const Weapon* loaded = gun.GetComponent<Weapon>();
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->weaponAnimator.Get(), nullptr);
        const engine::Animator* playing = loaded->weaponAnimator->Playing();
        ASSERT_NE(playing, nullptr);
        for (const char* parameter : {"ZoomIn", "ZoomOut", "Reload", "Shoot", "ForceIdle"}) {
            EXPECT_FALSE(playing->IsTriggerPending(parameter)) << parameter;
        }
        EXPECT_FLOAT_EQ(playing->GetFloat("BoltSpeed"), 1);
        EXPECT_FLOAT_EQ(playing->GetFloat("ShootSpeed"), 1);
        EXPECT_FLOAT_EQ(playing->GetFloat("ReloadSpeedZoomed"), 1);
        engine::Destroy(gun);
    }
    for (int scopeID = 1; scopeID <= 6; ++scopeID) {
        const engine::Template* scope =
            engine::Resources::LoadTemplate("Scope" + std::to_string(scopeID) + "/Scope");
        ASSERT_NE(scope, nullptr) << scopeID;
        engine::GameObject& mounted = engine::Instantiate(*scope);
        const Scope* parts = mounted.GetComponent<Scope>();
        ASSERT_NE(parts, nullptr);
        EXPECT_NE(parts->fakeGlass.Get(), nullptr);
        EXPECT_NE(parts->addonTop.Get(), nullptr);
    }
}

}  // namespace
