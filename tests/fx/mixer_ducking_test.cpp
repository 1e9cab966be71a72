// The three mission levels: ducking under the scope on Global time, the
// post-game fade, the reset, and routing by the underwater flag.

#include <gtest/gtest.h>

#include "game/fx/sound/sound_enemy_manager.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/weapon.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using Timelines = TimeManager::Timelines;

// Checks how SoundMixerGroup moves three volume levels between a full and a ducked set when static
// events fire, and which mixer it reads and writes. The fixture builds two mixers with the same
// exposed parameters and wires their groups into one SoundMixerGroup. A typical test fires Init so
// that the limits are taken, raises a scope, kill-cam or post-game event, steps the engine in
// frames of 1/60 s and reads the parameters back from the mixer itself. The events, the timeline
// and the underwater flag are static, so tests share them.
struct Levels {
    float music, enemies, bg;
};

class MixerDuckingTest : public FxTest {
protected:
    MixerDuckingTest() {
        // The mutes are distances below the full levels: 0 - 10, -5 - 20 and -10 - 30 give the
        // -10, -25 and -40 of kDucked. They differ from each other so that swapped channels would
        // show.
        engine::Resources::RegisterTemplate("SoundEnemyManager", [](engine::GameObject& root) {
            auto& manager = root.AddComponent<SoundEnemyManager>();
            manager.musicMute = 10;
            manager.enemiesMute = 20;
            manager.bqSoundsMute = 30;
        });
        // Inside this loop the name mixer is a pointer to one of the two shared_ptr members and
        // hides the fixture's field; after the loop it means the SoundMixerGroup again.
        for (auto* mixer : {&normal, &underwaterMixer}) {
            *mixer = engine::AudioMixer::Create(mixer == &normal ? "Normal" : "Underwater");
            (*mixer)->ExposeParameter("VolumeMusic", 0);
            (*mixer)->ExposeParameter("VolumeEnemies", -5);
            (*mixer)->ExposeParameter("VolumeBg", -10);
        }
        // The object is activated after all eight groups are set, so the component does not become
        // active with empty group fields.
        engine::GameObject& object = Inactive("SoundManager");
        mixer = &object.AddComponent<SoundMixerGroup>();
        mixer->musicNormal = normal->AddGroup("Master/Music");
        mixer->enemisNormal = normal->AddGroup("Master/Enemies");
        mixer->bgSoundsNormal = normal->AddGroup("Master/Bg");
        mixer->sfxNormal = normal->AddGroup("Master/Sfx");
        mixer->musicUnderwater = underwaterMixer->AddGroup("Master/Music");
        mixer->enemisUnderwater = underwaterMixer->AddGroup("Master/Enemies");
        mixer->bgSoundsUnderwater = underwaterMixer->AddGroup("Master/Bg");
        mixer->sfxUnderwater = underwaterMixer->AddGroup("Master/Sfx");
        object.SetActive(true);
    }
    ~MixerDuckingTest() override {
        // These classes hold static state, isUnderwater among it, which would otherwise carry over
        // into the next test.
        MissionInitializer::ResetForTesting();
        GameController::ResetForTesting();
        Weapon::ResetForTesting();
    }

    static Levels Of(const engine::AudioMixer& m) {
        Levels levels{};
        m.GetFloat("VolumeMusic", levels.music);
        m.GetFloat("VolumeEnemies", levels.enemies);
        m.GetFloat("VolumeBg", levels.bg);
        return levels;
    }
    // A tolerance of 0 demands equal values; the frozen-timeline test relies on that.
    static void ExpectNear(const Levels& actual, const Levels& expected, float tolerance) {
        EXPECT_NEAR(actual.music, expected.music, tolerance);
        EXPECT_NEAR(actual.enemies, expected.enemies, tolerance);
        EXPECT_NEAR(actual.bg, expected.bg, tolerance);
    }

    std::shared_ptr<engine::AudioMixer> normal;
    std::shared_ptr<engine::AudioMixer> underwaterMixer;
    SoundMixerGroup* mixer = nullptr;
    static constexpr Levels kFull{0, -5, -10};
    static constexpr Levels kDucked{-10, -25, -40};
};

TEST_F(MixerDuckingTest, TheScopeDucksInHalfASecondAndTheKillCamRestores) {
    SoundMixerGroup::Init.Fire();
    EXPECT_EQ(mixer->minEnemis, -25.0f);
    Weapon::onScopeEnabledStart.Fire();
    // 15 frames are 0.25 s, half of the fade, so bg must lie strictly between -10 and -40. The 20
    // frames below bring the total to about 0.58 s, past the end.
    engine.RunFrames(15, 1.0f / 60);
    const Levels half = Of(*normal);
    EXPECT_LT(half.bg, -10.0f);
    EXPECT_GT(half.bg, -40.0f);
    engine.RunFrames(20, 1.0f / 60);
    ExpectNear(Of(*normal), kDucked, 1.0f);

    GameController::onKillCam.Fire();
    engine.RunFrames(35, 1.0f / 60);
    ExpectNear(Of(*normal), kFull, 1.0f);
}

TEST_F(MixerDuckingTest, AStoppedGlobalTimelineFreezesTheDuckAtItsFraction) {
    SoundMixerGroup::Init.Fire();
    TimeManager::FreezeTime();
    Weapon::onScopeEnabledStart.Fire();
    engine.RunFrames(30, 1.0f / 60);
    ExpectNear(Of(*normal), kFull, 0.0f);  // t stays 0: nothing moves
    TimeManager::UnFreezeTime();
    // The duck was held, not dropped: no second scope event is fired, yet 35 running frames carry
    // it to the end.
    engine.RunFrames(35, 1.0f / 60);
    ExpectNear(Of(*normal), kDucked, 1.0f);
}

TEST_F(MixerDuckingTest, AKillCamRestoresAtItsFirstFractionWhileGlobalStands) {
    SoundMixerGroup::Init.Fire();
    Weapon::onScopeEnabledStart.Fire();
    engine.RunFrames(40, 1.0f / 60);
    GameController::onKillCam.Fire();
    TimeManager::FreezeTime();  // the kill cam stops Global in the same call
    engine.RunFrames(1, 1.0f / 60);
    const float first = Of(*normal).bg;
    EXPECT_GT(first, -40.0f) << "the first growth of the fraction moves the level";
    // If the frozen fraction is 1/30, one frame of a half-second fade, 200 frames leave
    // (29/30)^200, about 0.1 percent, of the 30 between -40 and -10. That is far inside the
    // tolerance of 0.5.
    engine.RunFrames(200, 1.0f / 60);
    const float frozen = Of(*normal).bg;
    EXPECT_GT(frozen, first);
    EXPECT_NEAR(frozen, -10.0f, 0.5f) << "each frame closes in at the frozen fraction";
    TimeManager::UnFreezeTime();
    engine.RunFrames(40, 1.0f / 60);
    ExpectNear(Of(*normal), kFull, 0.01f);
}

TEST_F(MixerDuckingTest, ScopeOpenedAndClosedQuicklyEndsAtTheFullLevelsWithoutAFight) {
    SoundMixerGroup::Init.Fire();
    Weapon::onScopeEnabledStart.Fire();
    // 10 frames are a third of the half second, so the restore has to start from partly ducked
    // levels.
    engine.RunFrames(10, 1.0f / 60);
    Weapon::onScopeDisabled.Fire();
    engine.RunFrames(40, 1.0f / 60);
    ExpectNear(Of(*normal), kFull, 0.5f);
}

TEST_F(MixerDuckingTest, ThePostGameFadesTheBackgroundAndIgnoresTheScopeUntilReset) {
    SoundMixerGroup::Init.Fire();
    GameController::PostGame.Fire();
    Weapon::onScopeEnabledStart.Fire();
    engine.RunFrames(100, 1.0f / 60);
    const Levels after = Of(*normal);
    EXPECT_EQ(after.music, 0.0f) << "the scope is ignored after the post-game";
    EXPECT_NEAR(after.bg, -40.0f, 1.0f);

    SoundMixerGroup::Reset.Fire();
    EXPECT_FALSE(mixer->end);
    engine.RunFrames(40, 1.0f / 60);
    ExpectNear(Of(*normal), kFull, 1.0f);
}

TEST_F(MixerDuckingTest, AnInitWhileDuckedKeepsTheFullLevelsOfTheMixer) {
    SoundMixerGroup::Init.Fire();
    Weapon::onScopeEnabledStart.Fire();
    engine.RunFrames(40, 1.0f / 60);
    // Bg stands at about -40 here. Taking that as the new full level would give a maximum of -40
    // and a minimum of -70, sinking further with each such start.
    SoundMixerGroup::Init.Fire();  // the next mission starts before the restore
    EXPECT_EQ(mixer->maxBg, -10.0f);
    EXPECT_EQ(mixer->minBg, -40.0f);
    SoundMixerGroup::Reset.Fire();
    engine.RunFrames(40, 1.0f / 60);
    ExpectNear(Of(*normal), kFull, 1.0f);
}

TEST_F(MixerDuckingTest, UnderwaterReadsItsOwnMixerWritesBothAndKeepsTheFlagAfterTheMission) {
    // -3 differs from the normal mixer's 0, so the result tells which one was read: -3 - 10 is
    // -13, while the normal mixer would lead to -10.
    underwaterMixer->SetFloat("VolumeMusic", -3);
    MissionInitializer::isUnderwater = true;
    SoundMixerGroup::Init.Fire();
    EXPECT_EQ(mixer->maxMusic, -3.0f);
    EXPECT_EQ(mixer->music(), mixer->musicUnderwater);
    EXPECT_EQ(mixer->sfx(), mixer->sfxUnderwater);

    Weapon::onScopeEnabledStart.Fire();
    // Clearing the flag in mid-fade must not change the target, so both mixers are checked against
    // -13.
    MissionInitializer::isUnderwater = false;  // the mission is left while ducking
    engine.RunFrames(40, 1.0f / 60);
    EXPECT_NEAR(Of(*underwaterMixer).music, -13.0f, 0.5f);
    EXPECT_NEAR(Of(*normal).music, -13.0f, 0.5f) << "both sets carry the same ducked level";
}

TEST_F(MixerDuckingTest, AParameterTheMixerDoesNotExposeReadsZero) {
    auto bare = engine::AudioMixer::Create("Bare");
    mixer->musicNormal = bare->AddGroup("Master/Music");
    EXPECT_EQ(mixer->musicVolume(), 0.0f);
    // The write has no parameter to land on, so the next read is still 0 and not -7.
    mixer->SetMusicVolume(-7);
    EXPECT_EQ(mixer->musicVolume(), 0.0f);
}

}  // namespace
}  // namespace fxtest
