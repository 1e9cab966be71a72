// The shipped sound pack: the mixer with its groups and levels, the two
// managers' templates with their players, sets, registry and limits.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "content/code/content_pack.h"
#include "content/code/fx/sound_templates.h"
#include "engine/core/scene_manager.h"
#include "game/enemy/enemy_effects.h"
#include "game/enemy/enemy_event_receiver.h"
#include "game/enemy/enemy_sounds.h"
#include "game/fx/sound/sound_enemy_manager.h"
#include "game/fx/sound/sound_in_game_manager.h"
#include "game/fx/sound/sound_kill_cam_manager.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound/sound_multi_player.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound/sound_qte_manager.h"
#include "game/fx/sound/walk_sound_player.h"
#include "tests/engine/app/linked_folder.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/fx/sound_test_support.h"

namespace fxtest {
namespace {

// Registers the shipped content and loads the real assets through the same calls the game uses,
// then checks that the references between them are filled in. The managers come from their
// Instance() calls and the enemy from its template, so a missing link shows up here as a null
// reference, an empty list or a silent clip. Numbers set for balance are mostly checked for being
// usable, not for an exact value. The content root is shared state, which the one test that
// registers another pack puts back.
class SoundContentTest : public SoundTest {
protected:
    // Runs after the base fixture is ready and before the test body, so Instance() and LoadAsset
    // already find the content.
    SoundContentTest() { content::RegisterContent(content::DefaultContentFolder()); }
};

// The start's check takes the registration's read of the sound file only
// while the file still says what was read: one changed since is read again,
// and its fault found.
TEST_F(SoundContentTest, TheStartCheckReadsASoundFileChangedSinceTheRegistration) {
    const engine::testing::TempFolder temporary;
    const std::filesystem::path pack = temporary.path() / "pack";
    // The pack is linked instead of copied, except that the sound file has to be a real file of
    // its own: writing through a link would change the shipped one.
    engine::testing::LinkFolder(content::DefaultContentFolder(), pack, "Audio/sounds.json");
    std::stringstream shipped;
    shipped << std::ifstream(content::DefaultContentFolder() / "Audio" / "sounds.json").rdbuf();
    const std::string text = shipped.str();
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the registration reads it.
    std::ofstream(pack / "Audio" / "sounds.json") << text;
    // Has to be read before RegisterContent moves the root to the temporary pack.
    const auto previous = engine::Resources::ContentRoot();
    content::RegisterContent(pack);
    // Nothing has changed since the registration, so this passes and gives a baseline: the failure
    // below can come from the edit alone.
    EXPECT_NO_THROW(content::CheckSounds());

    const std::string group = "\"sfxNormal\"";
    // Guards the replacement below, where a position of npos would throw out_of_range and hide the
    // real cause.
    ASSERT_NE(text.find(group), std::string::npos);
    std::string changed = text;
    // Renames the first occurrence. The new name is two characters shorter, so the file differs in
    // size as well as in text, even if both writes fall within one tick of the file clock.
    changed.replace(changed.find(group), group.size(), "\"sfxElse\"");
    std::ofstream(pack / "Audio" / "sounds.json", std::ios::trunc) << changed;
    try {
        content::CheckSounds();
        // Reached if the check returns normally, which would mean that it still relied on the text
        // read at registration.
        ADD_FAILURE() << "a changed file's fault was not found";
    } catch (const std::runtime_error& error) {
        // The message names the group that is now absent, not the unknown one that took its place.
        EXPECT_STREQ(error.what(), "Audio/sounds.json: no mixer group \"sfxNormal\"");
    }
    // The root would otherwise still point into the temporary pack after this test.
    engine::Resources::SetContentRoot(previous);
}

// Each level has to be known to the mixer under its name, and each of the ten group fields has to
// point to a different group of that same mixer.
TEST_F(SoundContentTest, TheMixerHasItsTenGroupsAndThreeLevels) {
    const auto mixer = engine::Resources::LoadAsset<engine::AudioMixer>("Audio/GameMixer");
    ASSERT_TRUE(mixer);
    for (const char* parameter : {"VolumeMusic", "VolumeEnemies", "VolumeBg"}) {
        SCOPED_TRACE(parameter);
        float value = 1;
        // The return value tells whether the parameter exists. The level itself is not checked, as
        // it may be tuned.
        EXPECT_TRUE(mixer->GetFloat(parameter, value));
    }
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The groups component sits on the sound manager's own object, so getting the manager is
    // enough to bring it in.
    const SoundMixerGroup* groups = manager->GetComponent<SoundMixerGroup>();
    ASSERT_NE(groups, nullptr);
    const std::shared_ptr<engine::AudioMixerGroup> all[] = {
        groups->enemisNormal, groups->enemisUnderwater, groups->weaponNormal,   groups->weaponUnderwater,
        groups->musicNormal,  groups->musicUnderwater,  groups->bgSoundsNormal, groups->bgSoundsUnderwater,
        groups->sfxNormal,    groups->sfxUnderwater};
    std::set<std::string> paths;
    for (const auto& group : all) {
        ASSERT_TRUE(group);
        // The same mixer object is expected, not an equal one: a level set on the loaded mixer
        // would not affect groups that belong to a second copy.
        EXPECT_EQ(group->audioMixer(), mixer);
        paths.insert(group->path());
    }
    // A set drops duplicates, so two fields wired to the same group would leave fewer than ten
    // paths.
    EXPECT_EQ(paths.size(), 10u);
    EXPECT_EQ(SoundMixerGroup::Instance.Get(), groups);
}

// Walks from the sound manager to its players, walk sounds, distance set-ups and child managers,
// then calls Init and checks what that adds.
TEST_F(SoundContentTest, TheSoundManagerCarriesEveryPlayerAndSet) {
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Pointers to members let one loop check all the listed fields by name. A player added to
    // SoundManager later is not covered until it is listed here.
    const engine::Ref<SoundPlayer> SoundManager::*players[] = {&SoundManager::Flashbang,
                                                               &SoundManager::buttonClick,
                                                               &SoundManager::buttonSwitch,
                                                               &SoundManager::topBarChange,
                                                               &SoundManager::achievementClaim,
                                                               &SoundManager::gunStatsUpgradeAnim,
                                                               &SoundManager::gunUpgradeAnim,
                                                               &SoundManager::gunSelect,
                                                               &SoundManager::addItem,
                                                               &SoundManager::switchGun,
                                                               &SoundManager::changeGameMode,
                                                               &SoundManager::changeMap,
                                                               &SoundManager::changePage,
                                                               &SoundManager::popupVerticalMove,
                                                               &SoundManager::stoneMotion,
                                                               &SoundManager::specialOfferPopup,
                                                               &SoundManager::scope,
                                                               &SoundManager::LevelUp,
                                                               &SoundManager::CrystalBullet,
                                                               &SoundManager::Zooming,
                                                               &SoundManager::infravisionRecharge,
                                                               &SoundManager::menuMusic,
                                                               &SoundManager::idleGamePlaySound,
                                                               &SoundManager::combatGamePlaySound,
                                                               &SoundManager::winGamePlaySound,
                                                               &SoundManager::loseGamePlaySound};
    for (const auto member : players) {
        // Applies the member pointer to this manager and takes the plain pointer out of the
        // reference. The checks then go one link at a time, from player to source to clip, since
        // each is used by the next.
        const SoundPlayer* player = (manager->*member).Get();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->source);
        ASSERT_TRUE(player->source->clip());
        // A clip object can exist and still hold no sound, which a length of 0 would reveal.
        EXPECT_GT(player->source->clip()->length(), 0.0f) << player->gameObject().name();
    }
    EXPECT_EQ(manager->menuMusic->typeSound, SoundManager::typeSource::music);
    EXPECT_EQ(manager->scope->mixer, SoundPlayer::MixerType::scope);
    // The player is tested first, so its clips are not read through a null reference.
    EXPECT_TRUE(manager->walk && manager->walk->clip1 && manager->walk->clip2);
    EXPECT_NE(manager->GetRoarSoundSetup(1), nullptr);
    // A roll-off needs more than one key; with a single key the volume would not change with
    // distance.
    EXPECT_GT(manager->GetDeathSoundSetup(0)->rollOffCurve.length(), 1);

    SoundInGameManager* ambience = manager->soundInGameManager.Get();
    ASSERT_NE(ambience, nullptr);
    EXPECT_TRUE(ambience->audio1 && ambience->audio2 && ambience->mapGeneral);
    EXPECT_FALSE(ambience->mapudenrwater.empty());
    // The two bound a random wait, and the strict comparison keeps the range from shrinking to a
    // single value.
    EXPECT_LT(ambience->minTimeRandom, ambience->maxTimeRandom);
    const auto* qte = manager->GetComponentInChildren<SoundQTEManager>();
    ASSERT_NE(qte, nullptr);
    // All the sources are counted on the one object that holds the manager, so a source placed on
    // a child would be missed.
    EXPECT_EQ(qte->gameObject().GetComponents<engine::AudioSource>().size(), 8u);
    EXPECT_TRUE(qte->attack_large && qte->attack_zoombi);
    const auto* killCam = manager->GetComponentInChildren<SoundKillCamManager>();
    ASSERT_NE(killCam, nullptr);
    EXPECT_EQ(killCam->gameObject().GetComponents<engine::AudioSource>().size(), 3u);

    // Called after the template checks, because it changes state: it publishes the ambience
    // instance and starts the loading of the scope clip.
    manager->Init();
    EXPECT_EQ(SoundInGameManager::instance.Get(), ambience);
    // The count of exactly 1 rules out both a missing load and a repeated one.
    EXPECT_EQ(manager->scope->source->clip()->loadAudioDataCalls(), 1)
        << "the scope clip loads ahead of the first zoom";
}

TEST_F(SoundContentTest, TheEnemySoundManagerHoldsItsRegistryAmountsAndLimits) {
    // Fetched before the static getters below, so that the manager exists when they are asked for
    // their lists.
    SoundEnemyManager* manager = SoundEnemyManager::Instance();
    ASSERT_NE(manager, nullptr);
    using Group = SoundEnemyManager::soundGroup;
    // No enemy is created in this test, so the lists have to be filled by the content itself, for
    // all four groups listed.
    for (Group group : {Group::small, Group::medium, Group::large, Group::underwater}) {
        SCOPED_TRACE(static_cast<int>(group));
        EXPECT_FALSE(SoundEnemyManager::getAllSoundGeneral(group).empty());
        EXPECT_FALSE(SoundEnemyManager::getAllSoundStep(group).empty());
        EXPECT_FALSE(SoundEnemyManager::getAllSoundQTEAttack(group).empty());
    }
    EXPECT_GT(manager->musicMute, 0.0f);
    EXPECT_GT(manager->bqSoundsMute, 0.0f);
    // A sample of the limits. One left at 0 would allow no sound of its kind, so the check asks
    // for a positive number and not for an exact one.
    for (int32_t limit : {manager->MaxStepMap1, manager->MaxGeneralMap5, manager->MaxGeneralMapUnderwater}) {
        EXPECT_GT(limit, 0);
    }
}

// Creates a large enemy and follows its sounds from the players to the distances given by the
// sound manager's set-ups.
TEST_F(SoundContentTest, AnEnemyCarriesItsPlayersEventsAndSetUps) {
    // Both managers are brought up before the enemy is created, as its sounds take their distances
    // from the set-ups held there.
    SoundManager* manager = SoundManager::Instance();
    (void)SoundEnemyManager::Instance();
    const engine::Template* large = engine::Resources::LoadTemplate("Enemy3");
    ASSERT_NE(large, nullptr);
    engine::GameObject& dino = engine::Instantiate(*large);
    const auto* sounds = dino.GetComponent<EnemySounds>();
    ASSERT_NE(sounds, nullptr);
    // The group comes from the enemy's own template and decides which of the registry's lists its
    // sounds belong to.
    EXPECT_EQ(sounds->Sound, SoundEnemyManager::soundGroup::large);
    // The list holds plain pointers, so a player that was not wired up arrives as null and is
    // caught before its clips are read.
    for (const SoundMultiPlayer* player :
         {sounds->stepSound.Get(), sounds->deathSound.Get(), sounds->roarSound.Get(), sounds->hitSound.Get(),
          sounds->qteattackSound.Get()}) {
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->clipList.empty()) << player->gameObject().name();
    }
    // The expected distance is looked up through the enemy's own set-up number, so tuning the
    // set-up does not break the test. The death sound below is held to a fixed 500 instead.
    EXPECT_EQ(sounds->roarSound->source->maxDistance(),
              manager->GetRoarSoundSetup(sounds->roarSoundSetupNo)->maxDistance);
    EXPECT_EQ(sounds->deathSound->source->maxDistance(), 500.0f);
    // The event is looked up by its text name, so a different spelling would leave it without a
    // receiver method.
    EXPECT_TRUE(dino.GetComponentInChildren<EnemyEventReceiver>()->Methods().Has("qteattackevent"));
    EXPECT_NE(dino.GetComponentInChildren<EnemyEffects>(), nullptr) << "large enemies shake the view";
}

}  // namespace
}  // namespace fxtest
