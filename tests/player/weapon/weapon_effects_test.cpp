// The weapon's sounds on the shipped gun model: the shot, the bolt inside the
// reload clip at the gun's bolt speed, the reload at the speed chosen, the
// zoom; the sound switch mutes them; the gun camera's place per scope size.

#include "game/player/weapon/weapon_effects.h"

#include <gtest/gtest.h>

#include "game/fx/sound_manager.h"
#include "game/player/options.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::kFrame;
using weapon_testing::TestGun;
using weapon_testing::WeaponTest;

TEST_F(WeaponTest, ShotBoltReloadAndZoomSounds) {
    WeaponEffects* effects = weapon->weaponEffects.Get();
    ASSERT_NE(effects, nullptr);
    weapon->gun.boltSpeed = 1.5f;
    weapon->timeElapsed = 5;
    weapon->TryShoot();
    EXPECT_TRUE(effects->shootAS->isPlaying());
    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Bolt); });
    EXPECT_TRUE(effects->reloadAS->isPlaying());
    EXPECT_FLOAT_EQ(effects->reloadAS->pitch(), 1.5f);
    EXPECT_GE(effects->reloadAS->time(), weapon->boltActionSoundSample) << "the bolt part of the reload clip";

    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Idle); });
    weapon->Reload();
    RunUntil([this] {
        return weapon->IsInState(Weapon::WeaponState::Reload) && AnimatorIn("WeaponBase.ReloadUnzoomed");
    });
    engine.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(effects->reloadAS->pitch(), TestGun().reloadZoomedSpeed);
    EXPECT_LT(effects->reloadAS->time(), 0.5f) << "a reload plays from the start";

    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Idle); });
    weapon->Zoom();
    RunUntil([effects] { return effects->zoomAS->isPlaying(); });
}

TEST_F(WeaponTest, TheSoundSwitchMutesTheWeaponSounds) {
    WeaponEffects* effects = weapon->weaponEffects.Get();
    ASSERT_NE(effects, nullptr);
    Options::SetSoundOn(false);
    SoundManager::muteSound.Fire();
    EXPECT_TRUE(effects->shootAS->mute());
    EXPECT_TRUE(effects->zoomAS->mute());
    Options::SetSoundOn(true);
    SoundManager::muteSound.Fire();
    EXPECT_FALSE(effects->reloadAS->mute());
}

TEST_F(WeaponTest, GunCameraPlacePerScopeSize) {
    WeaponEffects* effects = weapon->weaponEffects.Get();
    engine::Transform& holder = engine::GameObject::Create("GunCam").transform();
    engine::Transform& zoomedPlace = engine::GameObject::Create("Zoomed").transform();
    engine::Transform& unzoomedPlace = engine::GameObject::Create("Unzoomed").transform();
    zoomedPlace.SetLocalPosition({0, 0, 2});
    effects->gunCamHolder = &holder;
    effects->zoomHelpers = {WeaponEffects::ZoomAnimPosHelper{&zoomedPlace, &unzoomedPlace, 0.6f}};
    effects->ZoomHelp(0, 0.25f);
    EXPECT_FLOAT_EQ(holder.localPosition().z, 0.5f);
    effects->ZoomHelp(0, 3);
    EXPECT_FLOAT_EQ(holder.localPosition().z, 2) << "the progress is clamped";
    effects->ZoomHelp(1, 0.5f);
    EXPECT_FLOAT_EQ(holder.localPosition().z, 2) << "a scope size without places leaves it";
    EXPECT_FLOAT_EQ(effects->GetMinimalScale(0), 0.6f);
    EXPECT_FLOAT_EQ(effects->GetMinimalScale(3), 0.8f);
}

}  // namespace
