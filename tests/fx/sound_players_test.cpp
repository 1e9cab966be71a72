// The sound players: switches, stops and single resumptions around the kill
// cam and the QTE, the scope sound on the Global timeline, routing at mission
// scene loads, and the enemy player's gate and random clips.

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/enemy/enemy_sounds.h"
#include "game/fx/sound/sound_events.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound/sound_multi_player.h"
#include "game/fx/sound/walk_sound_player.h"
#include "game/mission/mission_initializer.h"
#include "game/player/weapon.h"
#include "tests/fx/sound_test_support.h"

namespace fxtest {
namespace {

using Type = SoundManager::typeSource;
using Mixer = SoundPlayer::MixerType;

// Exercises single sound players directly: events of the kill cam, the QTE, the weapon and the
// time manager are fired by hand, and the source's state is read afterwards. A player that was
// stopped by an event remembers that it was playing and resumes at most once, which several tests
// check from both sides. Others cover the mute switches, the volume ceiling, the routing to mixer
// groups at scene loads and the choice of enemy clips. The underwater flag and the weapon events
// are static, so the destructor resets them for the next test.
class SoundPlayersTest : public SoundTest {
protected:
    ~SoundPlayersTest() override {
        MissionInitializer::ResetForTesting();
        Weapon::ResetForTesting();
    }
};

TEST_F(SoundPlayersTest, EachPlayerFollowsItsOwnSwitch) {
    SoundPlayer& music = Player("Music", 10, true, Type::music);
    SoundPlayer& click = Player("Click", 0.2f, false, Type::sound);
    // The object stays inactive until its enemy component, source and player are all in place, so
    // activation finds the complete set.
    engine::GameObject& dino = Inactive("Dino");
    dino.AddComponent<EnemySounds>();
    Source(dino, "roar", 2);
    auto& roar = dino.AddComponent<SoundMultiPlayer>();
    dino.SetActive(true);

    struct Case {
        const char* name;
        bool musicOn, soundOn;
        bool musicMuted, clickMuted, roarMuted;
    };
    // Only the music player obeys the music switch; the click and the enemy's roar both obey the
    // sound switch. The last row turns both back on, which shows that muting is undone as well.
    const Case cases[] = {{"music off", false, true, true, false, false},
                          {"sound off", true, false, false, true, true},
                          {"both on", true, true, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().musicEnabled = c.musicOn;
        PlayerData::prefs().soundEnabled = c.soundOn;
        // Changing the preferences alone is not what the players react to here; the event makes
        // them read the switches again.
        SoundManager::muteSound.Fire();
        EXPECT_EQ(music.source->mute(), c.musicMuted);
        EXPECT_EQ(click.source->mute(), c.clickMuted);
        EXPECT_EQ(roar.source->mute(), c.roarMuted);
    }
}

TEST_F(SoundPlayersTest, AKillCamStopsAPlayerThatResumesOnceAtItsEnd) {
    SoundPlayer& combat = Player("Combat", 60, true, Type::music);
    // A control that is never started: an end event that simply played every stopped player would
    // start it too.
    SoundPlayer& silent = Player("Silent", 60, true, Type::music);
    combat.Play();
    SoundKillCamEvents::StartKillCamEvent.Fire();
    EXPECT_FALSE(combat.IsPlaying());
    engine.RunFrames(10);
    SoundKillCamEvents::EndKillCamEvent.Fire();
    EXPECT_TRUE(combat.IsPlaying());
    EXPECT_FALSE(silent.IsPlaying()) << "only what played before resumes";

    // Lets the music move away from where it resumed, so a second restart would show as a jump in
    // its position.
    engine.RunFrames(30);
    const float into = combat.source->time();
    SoundKillCamEvents::EndKillCamEvent.Fire();
    EXPECT_EQ(combat.source->time(), into) << "a later end event does not restart the music";
}

TEST_F(SoundPlayersTest, AQTEStopsPlayersAndItsEndEventsResumeThemOnce) {
    SoundPlayer& music = Player("Music", 60, true, Type::music);
    music.Play();
    SoundQTEEvents::OnQTEStarted.Fire();
    // The flag is set when a playing player is stopped and cleared when it resumes. Being cleared,
    // it gives a later end event nothing to resume.
    EXPECT_TRUE(music.StatusBeforeEvent);
    EXPECT_FALSE(music.IsPlaying());
    SoundQTEEvents::StartDeathQTEEndEvent.Fire();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(music.StatusBeforeEvent);
}

TEST_F(SoundPlayersTest, TheScopeSoundStopsAtAShotAndPausesWithGlobal) {
    // The scope kind is given explicitly, since Player() defaults to the kind none.
    SoundPlayer& scope = Player("Scope", 30, true, Type::sound, Mixer::scope);
    scope.Play();
    engine.RunFrames(30);
    TimeManager::FreezeTime();
    EXPECT_FALSE(scope.IsPlaying());
    // The 30 frames after this reading run while time is frozen and must not move the position.
    // The sound is therefore paused and continued, not stopped and started from 0.
    const float pausedAt = scope.source->time();
    engine.RunFrames(30);
    TimeManager::UnFreezeTime();
    EXPECT_TRUE(scope.IsPlaying());
    EXPECT_NEAR(scope.source->time(), pausedAt, 1e-4f) << "it goes on where it paused";

    Weapon::PostShoot.Fire();
    EXPECT_FALSE(scope.IsPlaying());
}

TEST_F(SoundPlayersTest, VolumesAreClampedUnderTheCeiling) {
    SoundPlayer& player = Player("Click", 1);
    struct Case {
        const char* name;
        float n, expected;
    };
    const Case cases[] = {{"above one", 1.5f, 0.8f}, {"below zero", -0.2f, 0.0f}, {"half", 0.5f, 0.4f}};
    // The request is first limited to 0..1 and then scaled by the ceiling of 0.8: 1.5 becomes 1
    // and gives 0.8, -0.2 becomes 0, and 0.5 gives 0.4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.ChangeVolume(c.n);
        EXPECT_NEAR(player.source->volume(), c.expected, 1e-6f);
    }
}

TEST_F(SoundPlayersTest, MissionSceneLoadsRouteByKindAndUnderwaterFlag) {
    auto normal = engine::AudioMixer::Create("Normal");
    auto underwater = engine::AudioMixer::Create("Underwater");
    engine::GameObject& host = Inactive("Mixer");
    auto& groups = host.AddComponent<SoundMixerGroup>();
    // All four groups are distinct objects, so a wrong choice by kind or by underwater flag shows
    // up as a different group in the checks below.
    groups.musicNormal = normal->AddGroup("Master/Music");
    groups.musicUnderwater = underwater->AddGroup("Master/Music");
    groups.sfxNormal = normal->AddGroup("Master/Sfx");
    groups.sfxUnderwater = underwater->AddGroup("Master/Sfx");
    host.SetActive(true);
    SoundPlayer& music = Player("Music", 60, true, Type::music, Mixer::Music);
    SoundPlayer& scope = Player("Scope", 60, true, Type::sound, Mixer::scope);
    SoundPlayer& plain = Player("Plain", 1, false, Type::sound, Mixer::none);
    // The casts give the braced list a single element type; four different pointer types could not
    // form one initializer list.
    for (engine::Component* survivor :
         {static_cast<engine::Component*>(&groups), static_cast<engine::Component*>(&music),
          static_cast<engine::Component*>(&scope), static_cast<engine::Component*>(&plain)}) {
        survivor->transform().SetParent(&PersistentAnchor::Get());  // they live across scene loads
    }
    engine::SceneManager::RegisterScene("Menu", [] {});
    // Only this scene creates a MissionInitializer. The menu has none, and this is what separates
    // a load that routes from one that does not.
    engine::SceneManager::RegisterScene(
        "MapUnderwater", [] { engine::GameObject::Create("Mission").AddComponent<MissionInitializer>(); });

    engine::SceneManager::LoadScene("Menu");
    engine.RunFrame();
    EXPECT_FALSE(music.source->outputAudioMixerGroup()) << "outside a mission nothing is routed";

    // The flag is set before InitMixer and before the load, so the underwater pair is already
    // chosen when the mission scene routes its players.
    MissionInitializer::isUnderwater = true;
    groups.InitMixer();
    engine::SceneManager::LoadScene("MapUnderwater");
    engine.RunFrame();
    // Fatal on failure, because the routing checks below mean nothing if the scene did not bring
    // up a mission.
    ASSERT_TRUE(MissionInitializer::instance);
    EXPECT_EQ(music.source->outputAudioMixerGroup(), groups.musicUnderwater);
    EXPECT_EQ(scope.source->outputAudioMixerGroup(), groups.sfxUnderwater);
    EXPECT_FALSE(plain.source->outputAudioMixerGroup()) << "kind none keeps its group";
}

TEST_F(SoundPlayersTest, AnEnemyVoicePlaysOnlyWhenTheNearestGateAllowsAndHitsAlways) {
    SoundEnemyManager& manager = *SoundEnemyManager::Instance();
    const auto roarA = engine::AudioClip::Create("roarA", 1);
    const auto roarB = engine::AudioClip::Create("roarB", 1);
    // The two flags after each clip stand for small and medium. roarA and roarB are marked medium
    // only and the third clip small only, so a medium enemy must end up with exactly the first
    // two.
    manager.SoundGeneral = {
        {roarA, false, true}, {roarB, false, true}, {engine::AudioClip::Create("small", 1), true}};
    manager.SoundHit = {{engine::AudioClip::Create("hit", 1), false, true}};

    engine::GameObject& dino = Inactive("Dino");
    dino.AddComponent<EnemySounds>().Sound = SoundEnemyManager::soundGroup::medium;
    engine::GameObject& voiceObject = engine::GameObject::Create("Voice");
    // The voice is a child of the inactive enemy, so it comes to life only with dino.SetActive
    // below, when the group set on the parent can already be read.
    voiceObject.transform().SetParent(&dino.transform());
    Source(voiceObject, "preset", 1);
    auto& voice = voiceObject.AddComponent<SoundMultiPlayer>();
    engine::GameObject& hitObject = engine::GameObject::Create("Hit");
    hitObject.transform().SetParent(&dino.transform());
    Source(hitObject, "preset", 1);
    auto& hit = hitObject.AddComponent<SoundMultiPlayer>();
    hit.typ = SoundMultiPlayer::typeSource::Hit;
    // The type is changed after the component was added, so the list is built again by hand to
    // hold the hit clips.
    hit.clipList = hit.ClipList();
    dino.SetActive(true);

    EXPECT_EQ(voice.clipList, (SoundEnemyManager::Clips{roarA, roarB})) << "the medium clips only";
    // The voice and the hit are played with the same arguments, so the different outcome comes
    // from their type: the voice is held back by the nearest-enemies gate and the hit passes it.
    voice.Play(1.0f, 1.0f);
    EXPECT_FALSE(voice.IsPlaying()) << "no enemy is among the nearest yet";
    hit.Play(1.0f, 1.0f);
    EXPECT_TRUE(hit.IsPlaying());
    // The hit list holds one clip, which makes the random draw certain; the source's preset clip
    // has been replaced by it.
    EXPECT_EQ(hit.source->clip()->name(), "hit");

    SoundQTEEvents::OnQTEStarted.Fire();
    EXPECT_FALSE(hit.IsPlaying());
    EXPECT_TRUE(hit.StatusBeforeEvent);
}

TEST_F(SoundPlayersTest, FootstepsTakeTurnsAndWaitForTheLastOne) {
    WalkSoundPlayer& walk = Walker();
    engine.RunFrame();
    // Direct calls alternate clip2, clip1 with no frame in between. The refusal of a request while
    // a step still sounds is met on the way through SoundManager::PlayWalk.
    walk.Play();
    EXPECT_EQ(walk.source->clip(), walk.clip2);
    walk.Play();
    EXPECT_EQ(walk.source->clip(), walk.clip1);
}

}  // namespace
}  // namespace fxtest
