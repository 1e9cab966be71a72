// The weapon's effects on the shipped gun model: the shot, the bolt inside the
// reload clip at the gun's bolt speed, the reload at the speed chosen, the
// zoom; the sound switch mutes them; the muzzle particles above and under
// water; the shot's colour flash; the QTE's particles handed back; the
// put-down animation; the gun camera's place per scope size.

#include "game/player/weapon/weapon_effects.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/graphics/light.h"
#include "engine/render/sprite_renderer.h"
#include "game/fx/scene_lut.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/options.h"
#include "game/player/weapon/muzzle_flash_animate.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::kFrame;
using weapon_testing::TestGun;
using weapon_testing::WeaponTest;

// Checks what WeaponEffects does for a shot, reload and zoom, partly by driving the whole weapon
// through its states and partly by calling the effects directly. Sounds are judged by the audio
// source that plays, its pitch and its position in the clip, particles by which of the scoped and
// unscoped systems runs. Init picks particles and mixer groups by the static water flag, so tests
// that change the flag call Init after it. Timed effects are checked on both sides of their end by
// running game time.
TEST_F(WeaponTest, ShotBoltReloadAndZoomSounds) {
    WeaponEffects* effects = weapon->weaponEffects.Get();
    ASSERT_NE(effects, nullptr);
    // A value other than 1, so that a pitch of 1.5 below can only come from the gun's bolt speed.
    weapon->gun.boltSpeed = 1.5f;
    weapon->timeElapsed = 5;
    weapon->TryShoot();
    EXPECT_TRUE(effects->shootAS->isPlaying());
    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Bolt); });
    EXPECT_TRUE(effects->reloadAS->isPlaying());
    EXPECT_FLOAT_EQ(effects->reloadAS->pitch(), 1.5f);
    // The bolt has no source of its own: it uses the reload source, started part of the way into
    // the clip.
    EXPECT_GE(effects->reloadAS->time(), weapon->boltActionSoundSample) << "the bolt part of the reload clip";

    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Idle); });
    weapon->Reload();
    // The weapon's state and its animator do not have to change in the same frame, so both are
    // awaited, and one more frame passes before the sound is read.
    RunUntil([this] {
        return weapon->IsInState(Weapon::WeaponState::Reload) && AnimatorIn("WeaponBase.ReloadUnzoomed");
    });
    engine.RunFrame(kFrame);
    // The pitch equals reloadZoomedSpeed although the animator is in the unzoomed reload state,
    // and it replaces the 1.5 the bolt left on the same source.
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
    // The sources take over the switch when this event fires, so it has to follow each change of
    // the option.
    SoundManager::muteSound.Fire();
    EXPECT_TRUE(effects->shootAS->mute());
    EXPECT_TRUE(effects->zoomAS->mute());
    // Switched back on and announced again, which also leaves the sound on for later tests.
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
    // Replaces the model's own list with a single pair, so index 0 is the only scope size that has
    // places. The 0.6 is that pair's smallest scale.
    effects->zoomHelpers = {WeaponEffects::ZoomAnimPosHelper{&zoomedPlace, &unzoomedPlace, 0.6f}};
    effects->ZoomHelp(0, 0.25f);
    // A quarter of the way from z = 0 to z = 2 is 0.5. A progress of 3 counts as 1 and ends at 2.
    EXPECT_FLOAT_EQ(holder.localPosition().z, 0.5f);
    effects->ZoomHelp(0, 3);
    EXPECT_FLOAT_EQ(holder.localPosition().z, 2) << "the progress is clamped";
    effects->ZoomHelp(1, 0.5f);
    EXPECT_FLOAT_EQ(holder.localPosition().z, 2) << "a scope size without places leaves it";
    EXPECT_FLOAT_EQ(effects->GetMinimalScale(0), 0.6f);
    // Index 3 is past the one-entry list, so the default of 0.8 is returned.
    EXPECT_FLOAT_EQ(effects->GetMinimalScale(3), 0.8f);
}

TEST_F(WeaponTest, MuzzleParticlesAboveAndUnderWater) {
    struct Case {
        const char* name;
        bool underwater;
        const char* unscoped;
        const char* scoped;
    };
    const Case cases[] = {
        {"above water", false, "ShotParticle", "ShotParticleZoom"},
        {"under water", true, "ShotParticleUnderwater", "ShotParticleUnderwaterZoom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before Init, which chooses the particles by this flag.
        MissionInitializer::isUnderwater = c.underwater;
        engine::GameObject& gun = engine::Instantiate(*engine::Resources::LoadTemplate("Weapon2Prefab"));
        WeaponEffects* effects = gun.GetComponent<WeaponEffects>();
        effects->Init();
        ASSERT_NE(effects->shootParticles.Get(), nullptr);
        ASSERT_NE(effects->shootParticlesZoom.Get(), nullptr);
        // The "(Clone)" ending shows that the particles were made from the named template during
        // Init.
        EXPECT_EQ(effects->shootParticles->gameObject().name(), std::string(c.unscoped) + "(Clone)");
        EXPECT_EQ(effects->shootParticlesZoom->gameObject().name(), std::string(c.scoped) + "(Clone)");
        EXPECT_EQ(effects->shootParticles->transform().parent(), effects->barrelEnd.Get());
        EXPECT_FLOAT_EQ(effects->shootParticlesZoom->transform().localPosition().magnitude(), 0);

        // The second argument picks the scoped system and the first becomes its simulation speed;
        // the unscoped system must stay still. The call after it checks the other choice.
        effects->ShootEffect(0.5f, true);
        EXPECT_TRUE(effects->shootParticlesZoom->isPlaying());
        EXPECT_FALSE(effects->shootParticles->isPlaying());
        EXPECT_FLOAT_EQ(effects->shootParticlesZoom->main.simulationSpeed, 0.5f);
        effects->ShootEffect(1, false);
        EXPECT_TRUE(effects->shootParticles->isPlaying());
        engine::Destroy(gun);
    }
}

TEST_F(WeaponTest, ParticlesOnTheModelAreKeptAndMissingOnesAreSkipped) {
    WeaponEffects* effects = weapon->weaponEffects.Get();
    effects->PrepareParticles();
    // Remembered so that the second preparation can be compared with it: an existing system is
    // kept, and repeated calls do not pile up copies under the barrel.
    const engine::ParticleSystem* own = effects->shootParticles.Get();
    ASSERT_NE(own, nullptr);
    effects->PrepareParticles();
    EXPECT_EQ(effects->shootParticles.Get(), own) << "a second preparation makes no new particles";
    // With both references empty, the particle step has to be skipped without cutting the shot
    // short, so the sound is still expected at the end.
    effects->shootParticles = {};
    effects->shootParticlesZoom = {};
    effects->ShowShootParticles(1, false);  // nothing to play, nothing raised
    effects->ShootEffect(1, true);
    EXPECT_TRUE(effects->shootAS->isPlaying());
}

TEST_F(WeaponTest, AShotFlashesTheColourGradingOnTheGlobalTimeline) {
    WeaponEffects* effects = weapon->weaponEffects.Get();
    auto& lut = engine::GameObject::Create("LUT").AddComponent<LUTSystem::SceneLUT>();
    // A straight curve over 0.5 s makes the blend equal to the share of time passed: after 0.25 s
    // it is about 0.5. The limits of 0.3 and 0.7 leave room for whole frame steps.
    lut.shootLutSettings.blendCurve = engine::AnimationCurve({{0, 0}, {1, 1}});
    lut.shootLutSettings.animTime = 0.5f;
    effects->sceneLUT = &lut;
    effects->ShootEffect(1, false);
    RunSeconds(0.25f);
    EXPECT_GT(lut.BlendAmount, 0.3f);
    EXPECT_LT(lut.BlendAmount, 0.7f);
    // Brings the total to 0.65 s, past the 0.5 s flash. The curve itself ends at 1, so the 0 below
    // comes from the reset at the end and not from the curve.
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(lut.BlendAmount, 0) << "the end of the flash returns to the current grading";
}

TEST_F(WeaponTest, WeaponSoundsGoToTheWeaponGroupOfTheMissionsWater) {
    // The shipped content has to be registered before the sound manager is asked for.
    content::RegisterContent(content::DefaultContentFolder());
    SoundManager* sounds = SoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    SoundMixerGroup* groups = sounds->GetComponent<SoundMixerGroup>();
    ASSERT_NE(groups, nullptr);
    WeaponEffects* effects = weapon->weaponEffects.Get();
    for (const bool underwater : {false, true}) {
        SCOPED_TRACE(underwater ? "under water" : "above water");
        MissionInitializer::isUnderwater = underwater;
        // The order matters: the flag is set, the mixer is prepared for it, and only then does
        // Init hand the group to the three sources.
        groups->InitMixer();
        effects->Init();
        const auto& expected = underwater ? groups->weaponUnderwater : groups->weaponNormal;
        ASSERT_TRUE(expected);
        for (const engine::AudioSource* source :
             {effects->shootAS.Get(), effects->reloadAS.Get(), effects->zoomAS.Get()})
            EXPECT_EQ(source->outputAudioMixerGroup(), expected);
    }

    // The flag is set only after the loop, so the group checks run without it. The normal shot
    // sound must still play beside the extra one.
    GameStatusHolder::crystalBulletActive = true;
    effects->PlayShootSound();
    EXPECT_TRUE(effects->shootAS->isPlaying());
    ASSERT_NE(sounds->CrystalBullet.Get(), nullptr);
    EXPECT_TRUE(sounds->CrystalBullet->source->isPlaying()) << "the crystal bullet adds its own sound";
}

TEST_F(WeaponTest, TheQTEsParticlesComeBackUnderTheBarrelAndGoTwoSecondsLater) {
    engine::GameObject& particles = engine::GameObject::Create("QTEParticles");
    // Placed away from the origin, so a local position of zero later proves that the particles
    // were moved to the barrel's end and not merely given a new parent.
    particles.transform().SetPosition({5, 5, 5});
    // The gun is hidden first, so that its being active afterwards is the work of RestoreAfterQTE.
    weapon->gameObject().SetActive(false);
    weapon->RestoreAfterQTE(particles, false);
    EXPECT_TRUE(weapon->gameObject().activeSelf());
    EXPECT_EQ(particles.transform().parent(), weapon->weaponEffects->barrelEnd.Get());
    EXPECT_FLOAT_EQ(particles.transform().localPosition().magnitude(), 0);
    // A Ref can be asked after the object is destroyed. It must still hold at 1.9 s and be empty
    // at 2.1 s, on either side of the two seconds.
    engine::Ref<engine::GameObject> handle = &particles;
    RunSeconds(1.9f);
    EXPECT_TRUE(handle);
    RunSeconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(WeaponTest, ThePutDownAnimationPlaysAndAResetStopsIt) {
    const engine::Animation* putDown = weapon->weaponEffects->putGunDownAnimation.Get();
    ASSERT_NE(putDown, nullptr);
    EXPECT_FALSE(putDown->isPlaying());
    weapon->PlayPutDownAnim();
    EXPECT_TRUE(putDown->isPlaying());
    // Reset has to stop the animation itself; no frame runs in between, so it cannot simply have
    // played to its end.
    weapon->Reset();
    EXPECT_FALSE(putDown->isPlaying());
}

TEST_F(WeaponTest, AMuzzleFlashShowsForOneMomentAtARandomSizeAndTurn) {
    engine::GameObject& flash = engine::GameObject::Create("Flash");
    auto& sprite = flash.AddComponent<engine::SpriteRenderer>();
    auto& muzzle = flash.AddComponent<MuzzleFlashAnimate>();
    muzzle.light = &engine::GameObject::Create("Light").AddComponent<engine::Light>();
    // Angles other than zero on x and y, so a turn that overwrote them instead of changing only z
    // would be noticed.
    flash.transform().SetLocalEulerAngles({10, 20, 0});
    // Size and turn are random, so several flashes are tried against the limits: 0.5 to 1 for the
    // scale and 0 to 90 degrees for the roll.
    for (int flashes = 0; flashes < 5; ++flashes) {
        // Switched off by hand, so that the sprite being on below is due to StartMuzzleShow; a
        // newly added renderer may already be enabled.
        sprite.SetEnabled(false);
        muzzle.StartMuzzleShow();
        const float scale = flash.transform().localScale().x;
        EXPECT_GE(scale, 0.5f);
        EXPECT_LE(scale, 1.0f);
        const engine::Vector3 angles = flash.transform().localEulerAngles();
        EXPECT_NEAR(angles.x, 10, 1e-3f);
        EXPECT_NEAR(angles.y, 20, 1e-3f);
        EXPECT_GE(angles.z, -1e-3f);
        EXPECT_LE(angles.z, 90.001f);
        EXPECT_TRUE(sprite.enabled());
        EXPECT_TRUE(muzzle.light->enabled());
        engine.RunFrames(2, kFrame);
        EXPECT_FALSE(sprite.enabled()) << "off after 0.025 s";
        EXPECT_FALSE(muzzle.light->enabled());
    }
}

}  // namespace
