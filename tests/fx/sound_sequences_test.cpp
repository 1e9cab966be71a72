// The mission's ambience (map clips at random intervals, the alert
// crossfade) and the QTE and kill-cam sound sequences with their delays.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/scene_manager.h"
#include "game/core/persistent_anchor.h"
#include "game/fx/sound/sound_in_game_manager.h"
#include "game/fx/sound/sound_kill_cam_manager.h"
#include "game/fx/sound/sound_qte_manager.h"
#include "game/player/weapon.h"
#include "tests/fx/sound_test_support.h"

namespace fxtest {
namespace {

// Runs the longer sound sequences in simulated time and samples which sources play and how loud
// they are. Ambience() builds the mission's ambience on an object that survives scene loads, and
// Intervals() turns the playing state of its map source into a set of distances between clip
// starts. The ambience tests load scenes or fire weapon alerts and then judge the random chain or
// the crossfade. The QTE and kill-cam tests build their own set of sources, fire events and step
// just past each delay. Weapon events are static and are reset after each test.
class SoundSequencesTest : public SoundTest {
protected:
    SoundSequencesTest() {
        for (const char* scene : {"Map2City", "Menu"}) engine::SceneManager::RegisterScene(scene, [] {});
    }
    ~SoundSequencesTest() override { Weapon::ResetForTesting(); }

    SoundInGameManager& Ambience() {
        engine::GameObject& object = Inactive("Ambience");
        // Kept under the persistent anchor because the tests load scenes while they hold a
        // reference to this component.
        object.transform().SetParent(&PersistentAnchor::Get());
        // The calm layer's level of 0.6 is the value that the alert tests find again in
        // audioStartVolume2 and, after the crossfade, on the alert layer.
        Source(object, "calm", 100, true).SetVolume(0.6f);
        Source(object, "alert", 100, true);
        // The sources are added in a fixed order before the component: calm, alert, then the one
        // for the map clips. The tests reach them as audio1, audio2 and mapGeneral.
        Source(object, "none", 1);
        auto& ambience = object.AddComponent<SoundInGameManager>();
        ambience.map2 = {engine::AudioClip::Create("birds", 1.0f)};
        ambience.minTimeRandom = 5;
        ambience.maxTimeRandom = 8;
        object.SetActive(true);
        return ambience;
    }

    // Seconds between the starts of the ambient clips, frame by frame.
    std::set<int> Intervals(SoundInGameManager& ambience, double seconds) {
        // Holds each distinct gap once, in ascending order, so begin() is the shortest and
        // rbegin() the longest. It stays empty unless at least two starts were seen.
        std::set<int> gaps;
        double last = -1, now = 0;
        bool wasPlaying = false;
        // A start is noticed up to one frame of 0.05 s late, which the rounding to whole seconds
        // absorbs.
        const float dt = 1.0f / 20;
        for (; now < seconds; now += dt) {
            engine.RunFrame(dt);
            const bool playing = ambience.mapGeneral->isPlaying();
            // Counts the change from silent to playing, so a clip that lasts many frames is one
            // start. A clip already sounding at the first frame also counts as a start, and two
            // clips without a silent frame between them would count as one.
            if (playing && !wasPlaying) {
                if (last >= 0) gaps.insert(static_cast<int>(std::lround(now - last)));
                last = now;
            }
            wasPlaying = playing;
        }
        return gaps;
    }
};

TEST_F(SoundSequencesTest, MapClipsFollowEachOtherWithinTheBoundsAndTheMenuEndsTheChain) {
    SoundInGameManager& ambience = Ambience();
    engine::SceneManager::LoadScene("Map2City");
    // With gaps of at most 7 s, 120 s give more than a dozen draws, enough for the bounds to be a
    // meaningful check.
    const std::set<int> gaps = Intervals(ambience, 120);
    ASSERT_FALSE(gaps.empty());
    EXPECT_GE(*gaps.begin(), 5);
    // The bounds are 5 and 8 and the draw is in whole seconds, so only 5, 6 and 7 can occur.
    EXPECT_LE(*gaps.rbegin(), 7) << "the upper bound is never drawn";

    engine::SceneManager::LoadScene("Menu");
    // Longer than the largest wait of 7 s plus a clip of 1 s, so the call still pending from the
    // map has come and gone before the counting begins.
    engine.RunSeconds(10);
    EXPECT_TRUE(Intervals(ambience, 30).empty()) << "no clips: the chain ends at its next call";
}

TEST_F(SoundSequencesTest, ReloadingTheMapKeepsOneAmbientChain) {
    SoundInGameManager& ambience = Ambience();
    // Equal bounds remove the randomness: a single chain starts a clip every 6 s exactly.
    ambience.minTimeRandom = ambience.maxTimeRandom = 6;
    for (int i = 0; i < 3; ++i) {
        engine::SceneManager::LoadScene("Map2City");
        // The loads are 2 s apart. If the older chains survived, their starts would be shifted by
        // 2 s against each other and gaps shorter than 6 would enter the set.
        engine.RunSeconds(2);
    }
    const std::set<int> gaps = Intervals(ambience, 60);
    EXPECT_EQ(gaps, (std::set<int>{6})) << "an old chain would add starts in between";
}

TEST_F(SoundSequencesTest, TheFirstAlertCrossfadesOnceAndARestartSilencesIt) {
    SoundInGameManager& ambience = Ambience();
    Weapon::ShootAlertEvent.Fire();
    EXPECT_TRUE(ambience.alert);
    EXPECT_EQ(ambience.audioStartVolume2, 0.6f);
    // Leaves the crossfade under way, with the calm layer already below 0.6. If the second alert
    // began a new crossfade, it would record this lower volume as its start value, and the check
    // on audioStartVolume2 would fail.
    engine.RunSeconds(3);
    const float calm = ambience.audio1->volume();
    EXPECT_LT(calm, 0.6f);
    Weapon::ShootAlertEvent.Fire();
    EXPECT_EQ(ambience.audioStartVolume2, 0.6f) << "a second alert starts nothing";
    // Far more time than the crossfade needs, so the alert layer is judged at its final level.
    engine.RunSeconds(60);
    EXPECT_NEAR(ambience.audio2->volume(), 0.6f, 0.05f);

    // A reset clears the alert flag as well as the sound; with the flag still set, the next first
    // alert would be ignored like the second one above.
    ambience.Reset();
    EXPECT_FALSE(ambience.alert);
    EXPECT_FALSE(ambience.audio2->isPlaying());
    EXPECT_EQ(ambience.audio2->volume(), 0.0f);
}

TEST_F(SoundSequencesTest, ARestartBringsTheAmbienceBackAsAFirstStartDoes) {
    struct Case {
        const char* name;
        double restartAfterSeconds;  // since the first alert
    };
    // One restart comes after the layers have settled and one while both volumes are still moving,
    // when a fade left running could go on lowering the calm layer.
    const Case cases[] = {{"a restart after the crossfade", 60}, {"a restart during the crossfade", 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundInGameManager& ambience = Ambience();
        Weapon::ShootAlertEvent.Fire();
        engine.RunSeconds(c.restartAfterSeconds);
        ambience.Reset();
        // Gives a leftover fade time to show itself before the calm layer's level is read.
        engine.RunSeconds(5);
        EXPECT_FLOAT_EQ(ambience.audio1->volume(), 0.6f) << "the calm layer is back at its level";

        Weapon::ShootAlertEvent.Fire();  // the restarted mission's first alert
        // The start value is taken from the calm layer, so it is 0.6 again only if the restart
        // really brought that layer back.
        EXPECT_FLOAT_EQ(ambience.audioStartVolume2, 0.6f);
        engine.RunSeconds(60);
        EXPECT_NEAR(ambience.audio2->volume(), 0.6f, 0.05f) << "the alert layer is heard again";
        // The old ambience must be gone before the next case builds its own, otherwise both would
        // answer the same alert. The frame after it lets the destruction take effect.
        engine::Destroy(ambience.gameObject());
        engine.RunFrame();
    }
}

TEST_F(SoundSequencesTest, AKillCamStopsTheAlertLayerWhichResumesAtItsEnd) {
    SoundInGameManager& ambience = Ambience();
    Weapon::ShootAlertEvent.Fire();
    // Fired without a frame after the alert: the alert layer already plays at the start of the
    // crossfade, and that is enough for it to be stopped and resumed.
    SoundKillCamEvents::StartKillCamEvent.Fire();
    EXPECT_FALSE(ambience.audio2->isPlaying());
    SoundKillCamEvents::EndKillCamEvent.Fire();
    EXPECT_TRUE(ambience.audio2->isPlaying());
}

TEST_F(SoundSequencesTest, TheQTESequenceKeepsItsDelaysEvenWhenThePartEndsFirst) {
    engine::GameObject& object = Inactive("QTE");
    const char* names[] = {"start", "breath", "pitch", "accept", "stinger", "lose", "attack", "weapon"};
    // Every source loops a 10 s clip, so a source that has fallen silent was stopped by the
    // sequence and did not run out.
    for (const char* name : names) Source(object, name, 10, true);
    auto& qte = object.AddComponent<SoundQTEManager>();
    qte.attack_small = engine::AudioClip::Create("attack_small", 2);
    qte.attack_large = engine::AudioClip::Create("attack_large", 2);
    object.SetActive(true);
    qte.Init(SoundEnemyManager::soundGroup::large);
    EXPECT_EQ(qte.snd_enemy_attack->clip(), qte.attack_large);
    // Neither attack clip is assigned for this group, so the choice made for the large enemy one
    // step earlier remains.
    qte.Init(SoundEnemyManager::soundGroup::underwater);
    EXPECT_EQ(qte.snd_enemy_attack->clip(), qte.attack_large) << "an underwater enemy keeps the last clip";

    SoundQTEManager::OnQTEStarted.Fire();
    EXPECT_TRUE(qte.snd_breath_heart->isPlaying());
    EXPECT_FALSE(qte.snd_qte_pitch->isPlaying());
    // The breath starts with the event itself, the pitch only after a delay that has passed by
    // 0.35 s.
    engine.RunSeconds(0.35);
    EXPECT_TRUE(qte.snd_qte_pitch->isPlaying());

    SoundQTEManager::OnPart1Started.Fire();
    engine.RunSeconds(0.1);
    SoundQTEManager::Part1Ended.Fire();
    EXPECT_FALSE(qte.snd_qte_stinger->isPlaying());
    // Together with the 0.1 s before the part ended this makes 0.25 s since its start, by which
    // time the delayed attack has sounded. Ending the part stops the stinger but leaves the
    // pending attack alone.
    engine.RunSeconds(0.15);
    EXPECT_TRUE(qte.snd_enemy_attack->isPlaying()) << "the delayed attack is not cancelled";

    SoundQTEManager::StartDeathQTEEvent.Fire();
    EXPECT_TRUE(qte.snd_qte_lose->isPlaying());
    SoundQTEManager::StartDeathQTEEndEvent.Fire();
    EXPECT_FALSE(qte.snd_qte_lose->isPlaying());
}

TEST_F(SoundSequencesTest, TheKillCamShotSoundsAtItsDelayAfterAnEarlyEnd) {
    engine::GameObject& object = Inactive("KillCam");
    for (const char* name : {"start", "pitch", "shot"}) Source(object, name, 10);
    auto& killCam = object.AddComponent<SoundKillCamManager>();
    object.SetActive(true);
    // Set before InitEvent, since the sources take over the switch when the set is initialised.
    // Muting does not affect isPlaying, so the timing checks below still work.
    PlayerData::prefs().soundEnabled = false;
    SoundKillCamManager::InitEvent.Fire();
    EXPECT_TRUE(killCam.weaponSource->mute()) << "the set applies the switch at its set-up";

    SoundKillCamManager::StartKillCamEvent.Fire();
    EXPECT_TRUE(killCam.snd_qte_start->isPlaying());
    // The start sound comes at once and the pitch within 0.55 s.
    engine.RunSeconds(0.55);
    EXPECT_TRUE(killCam.snd_qte_pitch->isPlaying());
    engine.RunSeconds(0.3);
    SoundKillCamManager::EndKillCamEvent.Fire();
    EXPECT_FALSE(killCam.snd_qte_start->isPlaying());
    EXPECT_FALSE(killCam.snd_qte_pitch->isPlaying());
    // The end event came 0.85 s after the start, and this brings the time to 1.25 s. The end stops
    // the start and pitch sounds but not the scheduled shot, which must be playing by now.
    engine.RunSeconds(0.4);
    EXPECT_TRUE(killCam.weaponSource->isPlaying());
}

}  // namespace
}  // namespace fxtest
