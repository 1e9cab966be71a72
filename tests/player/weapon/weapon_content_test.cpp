// The shipped gun models: every group's weapon model and post-game model
// loads, so does every scope model of the gun table, and the weapon's animator plays the controller whose
// state and parameter names the weapon code is written against. The model's
// magazine for the mission's water, and the shot events' receiver.

#include <gtest/gtest.h>

#include <string>

#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/weapon/event_receiver.h"
#include "game/player/weapon/scope.h"
#include "game/player/weapon/weapon_magazines.h"
#include "game/player/weapon/weapon_muzzle_flash.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::WeaponTest;

// Makes copies of the shipped gun and scope models and checks the parts and references the weapon
// code reaches for, so a model saved with a missing link fails here and not in a mission. The
// magazine test also gives its copy a frame, in which the unwanted magazine is removed according
// to a static water flag. The last test uses the fixture's weapon and follows its event receiver
// from the shot effect to the request that ends the mission.
TEST_F(WeaponTest, EveryGunGroupHasItsModels) {
    for (int gunID = 1; gunID <= 14; ++gunID) {
        const std::string number = std::to_string(gunID);
        SCOPED_TRACE(number);
        // The asset name is put together from the group number: 7 asks for "Weapon7Prefab" here
        // and "PostGameWeapon7" below. A new group needs both models and a higher loop bound.
        const engine::Template* model = engine::Resources::LoadTemplate("Weapon" + number + "Prefab");
        ASSERT_NE(model, nullptr);
        EXPECT_NE(engine::Resources::LoadTemplate("PostGameWeapon" + number), nullptr);
        engine::GameObject& gun = engine::Instantiate(*model);
        const Weapon* loaded = gun.GetComponent<Weapon>();
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->weaponAnimator.Get(), nullptr);
        const engine::Animator* playing = loaded->weaponAnimator->Playing();
        ASSERT_NE(playing, nullptr);
        // The copy has just been made and no frame has run, so no trigger may be waiting; one left
        // set would start a transition nobody asked for.
        for (const char* parameter : {"ZoomIn", "ZoomOut", "Reload", "Shoot", "ForceIdle"}) {
            EXPECT_FALSE(playing->IsTriggerPending(parameter)) << parameter;
        }
        // Nothing has set the speeds yet, so these values are the controller's own defaults.
        EXPECT_FLOAT_EQ(playing->GetFloat("BoltSpeed"), 1);
        EXPECT_FLOAT_EQ(playing->GetFloat("ShootSpeed"), 1);
        EXPECT_FLOAT_EQ(playing->GetFloat("ReloadSpeedZoomed"), 1);
        const WeaponEffects* effects = loaded->weaponEffects.Get();
        ASSERT_NE(effects, nullptr);
        ASSERT_NE(effects->barrelEnd.Get(), nullptr);
        // The argument true includes inactive objects in the search, so a holder that is switched
        // off is still found. The parent check below then demands a direct child of the barrel's
        // end.
        const auto* muzzle = effects->barrelEnd->GetComponentInChildren<WeaponMuzzleFlash>(true);
        ASSERT_NE(muzzle, nullptr) << "the muzzle flash's holder at the barrel's end";
        EXPECT_EQ(muzzle->transform().parent(), effects->barrelEnd.Get());
        EXPECT_NE(effects->putGunDownAnimation.Get(), nullptr);
        EXPECT_EQ(effects->zoomHelpers.size(), 4u) << "one place pair per scope size";
        EXPECT_NE(loaded->gunViewCamera.Get(), nullptr);
        ASSERT_NE(gun.GetComponent<EventReceiver>(), nullptr);
        // The receiver must point at the Weapon of this very copy; a reference to another gun
        // would send the shot events there.
        EXPECT_EQ(gun.GetComponent<EventReceiver>()->controller.Get(), loaded);
        EXPECT_NE(gun.GetComponent<WeaponMagazines>(), nullptr);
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

TEST_F(WeaponTest, OnlyTheMagazineForTheMissionsWaterStays) {
    struct Case {
        const char* name;
        bool underwater;
        bool normalKept;
    };
    const Case cases[] = {{"above water", false, true}, {"under water", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the copy is made and before its first frame, since the choice of magazine
        // depends on it.
        MissionInitializer::isUnderwater = c.underwater;
        engine::GameObject& gun = engine::Instantiate(*engine::Resources::LoadTemplate("Weapon5Prefab"));
        const WeaponMagazines* magazines = gun.GetComponent<WeaponMagazines>();
        // References are taken while both magazines exist. A Ref turns false once its object is
        // destroyed, so they can be tested after the frame without touching a dead object.
        const engine::Ref<engine::GameObject> normal = magazines->Normal;
        const engine::Ref<engine::GameObject> water = magazines->Water;
        engine.RunFrame(weapon_testing::kFrame);
        // Under water normalKept is false, so the normal magazine must be gone and the water one
        // present; above water it is the other way round.
        EXPECT_EQ(static_cast<bool>(normal), c.normalKept);
        EXPECT_EQ(static_cast<bool>(water), !c.normalKept);
        engine::Destroy(gun);
    }
}

TEST_F(WeaponTest, TheShotEventsReceiverPlaysTheShotEffectAndCanEndTheMission) {
    EventReceiver* receiver = weapon->GetComponent<EventReceiver>();
    ASSERT_NE(receiver, nullptr);
    receiver->ShowShootEfect(1);
    EXPECT_TRUE(weapon->weaponEffects->shootAS->isPlaying());

    // The mission has to be running for its end to be seen: the status goes from Ingame to Loader
    // below.
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    // Called by name with no delay, the way a delayed call is made; it runs in the next frame, so
    // one frame is enough.
    receiver->Invoke("ReceiverKillPlayer", 0);
    engine.RunFrame(weapon_testing::kFrame);
    EXPECT_EQ(GameController::postGameRequests, 1);
    EXPECT_FALSE(GameController::lastPostGameWin) << "the gun ends the mission as lost";
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Loader);
}

}  // namespace
