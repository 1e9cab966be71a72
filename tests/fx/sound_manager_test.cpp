// The sound manager's own mechanisms: the main music's crossfade, the end
// wait of the win music, the menu and idle fades, the top bar's counting
// sound, the scope sound, the footsteps and the manager's place across scenes.

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/core/persistent_anchor.h"
#include "game/fx/sound/walk_sound_player.h"
#include "game/mission/game_status_holder.h"
#include "game/player/weapon.h"
#include "tests/fx/sound_test_support.h"

namespace fxtest {
namespace {

// Drives the sound manager through simulated frames and reads back source volumes, playing states
// and the manager's own references and counters. The constructor assigns three music players, so
// each test starts with combat, win and lose in place and adds further players as it needs them.
// Fades are sampled at their middle and again a few frames after their end, which checks both the
// slope and the final state. The game status and the weapon events are static and would leak into
// the next test, so the destructor resets them.
class SoundManagerTest : public SoundTest {
protected:
    // The base fixture's constructor has already registered the "SoundManager" template when
    // Instance() is called here. Player() gives a ceiling of 0.8 by default, so 0.8 is the full
    // level in the expectations below. Combat loops, while win and lose are 5 s clips that end by
    // themselves.
    SoundManagerTest() {
        manager = SoundManager::Instance();
        combat = &Player("Combat", 120, true, SoundManager::typeSource::music);
        win = &Player("Win", 5, false, SoundManager::typeSource::music);
        lose = &Player("Lose", 5, false, SoundManager::typeSource::music);
        manager->combatGamePlaySound = *combat;
        manager->winGamePlaySound = *win;
        manager->loseGamePlaySound = *lose;
    }
    // A derived destructor body runs before those of its bases, so these resets happen while the
    // saved record of SoundTest still exists.
    ~SoundManagerTest() override {
        GameStatusHolder::ResetForTesting();
        Weapon::ResetForTesting();
    }

    SoundManager* manager = nullptr;
    SoundPlayer* combat = nullptr;
    SoundPlayer* win = nullptr;
    SoundPlayer* lose = nullptr;
};

TEST_F(SoundManagerTest, MainMusicStartsAtFullVolumeThenCrossfadesInTwoSeconds) {
    manager->SafePlayMainMusic(*combat);
    EXPECT_TRUE(combat->IsPlaying());
    EXPECT_EQ(combat->source->volume(), 0.8f) << "nothing played: no crossfade";
    manager->SafePlayMainMusic(*combat);
    EXPECT_FALSE(manager->mainMusicFade) << "the current music asked again changes nothing";

    manager->SafePlayMainMusic(*win);
    EXPECT_TRUE(win->IsPlaying());
    EXPECT_EQ(win->source->volume(), 0.0f);
    // Half of the 2 s fade: both musics stand at 0.8 * 0.5 = 0.4, one falling and one rising. A
    // frame moves the volume by 0.8 / 120, about 0.007, so the tolerance of 0.02 allows about
    // three frames.
    engine.RunFrames(60, 1.0f / 60);  // 1 s
    EXPECT_NEAR(combat->source->volume(), 0.4f, 0.02f);
    EXPECT_NEAR(win->source->volume(), 0.4f, 0.02f);
    manager->SafePlayMainMusic(*win);
    EXPECT_EQ(manager->nextMainSoundElement.Get(), win) << "the incoming music asked again changes nothing";
    // Two frames more than the remaining second, 122 in all, so rounding in the summed frame times
    // cannot leave the fade just short of its end.
    engine.RunFrames(62, 1.0f / 60);
    EXPECT_FALSE(combat->IsPlaying());
    // At the end the incoming music moves from the next reference to the current one, and the
    // outgoing player is really stopped, not only silent.
    EXPECT_EQ(manager->currentMainSoundElement.Get(), win);
    EXPECT_FALSE(manager->mainMusicFade);
}

TEST_F(SoundManagerTest, AnInterruptedCrossfadeStopsTheOutgoingAndFadesTheFormerIncomingFromFull) {
    SoundPlayer& idle = Player("Other", 120, true, SoundManager::typeSource::music);
    manager->SafePlayMainMusic(idle);
    manager->SafePlayMainMusic(*combat);
    // After 0.5 s of the fade combat has risen to a quarter of its way, about 0.2. The request for
    // win then makes combat the outgoing music, and its new fade starts from 0.8, not from 0.2.
    engine.RunFrames(30, 1.0f / 60);
    manager->SafePlayMainMusic(*win);
    EXPECT_FALSE(idle.IsPlaying()) << "the music fading out stops at once";
    EXPECT_EQ(manager->currentMainSoundElement.Get(), combat);
    // One frame of the new fade takes 0.8 down to about 0.793, which the tolerance of 0.01 still
    // admits; a second frame would already fall outside it.
    engine.RunFrame(1.0f / 60);
    EXPECT_NEAR(combat->source->volume(), 0.8f, 0.01f) << "the former incoming music jumps to its full level";
    engine.RunFrames(125, 1.0f / 60);
    EXPECT_FALSE(combat->IsPlaying());
    EXPECT_EQ(manager->currentMainSoundElement.Get(), win);
}

TEST_F(SoundManagerTest, TheWinMusicsEndWaitLeavesTheQueueAndInGameMusicCancelsIt) {
    manager->PlayIngameWinMusic();
    ASSERT_EQ(manager->queuedDelayedSounds.size(), 1u);
    // The win clip lasts 5 s, so at 5.2 s both the music and the entry that waited for its end
    // must be gone.
    engine.RunSeconds(5.2);
    EXPECT_FALSE(win->IsPlaying());
    EXPECT_TRUE(manager->queuedDelayedSounds.empty()) << "the wait removes itself at the clip's end";

    // Puts a fresh wait into the queue, so that the empty queue after TryPlayIngameMusic shows a
    // cancelled wait and not one that ran out. Only the wait is cancelled; the lose clip is left
    // to finish.
    manager->PlayIngameLoseMusic();
    // With combat disabled the request raises the idle music, so the player assigned below is the
    // one whose fade is measured.
    GameStatusHolder::ingameCombatEnabled = false;
    SoundPlayer& idle = Player("Idle", 60, true, SoundManager::typeSource::music);
    manager->idleGamePlaySound = idle;
    manager->TryPlayIngameMusic();
    EXPECT_TRUE(manager->queuedDelayedSounds.empty());
    EXPECT_TRUE(lose->IsPlaying()) << "the lose music plays on";
    EXPECT_EQ(idle.source->volume(), 0.0f);
    // 45 frames are 0.75 s, half of the 1.5 s fade, hence 0.4. The 50 frames after it pass the end
    // at frame 90, and the volume then rests exactly on the ceiling.
    engine.RunFrames(45, 1.0f / 60);
    EXPECT_NEAR(idle.source->volume(), 0.4f, 0.03f);
    engine.RunFrames(50, 1.0f / 60);
    EXPECT_EQ(idle.source->volume(), 0.8f) << "a 1.5 s fade-in";
}

TEST_F(SoundManagerTest, TheMenuMusicFadesToSilenceAndIsNeitherRestartedNorRaised) {
    SoundPlayer& menu = Player("Menu", 200, true, SoundManager::typeSource::music);
    manager->menuMusic = menu;
    manager->PlayMenuMusic();
    EXPECT_TRUE(menu.IsPlaying());
    manager->FadeMusicMenu();
    // The menu fade also takes 2 s: 0.4 after 60 frames and 0 after 122. The source keeps running
    // at zero volume, so its playing state cannot tell whether the music is audible.
    engine.RunFrames(60, 1.0f / 60);
    EXPECT_NEAR(menu.source->volume(), 0.4f, 0.02f);
    engine.RunFrames(62, 1.0f / 60);
    EXPECT_EQ(menu.source->volume(), 0.0f);
    EXPECT_TRUE(menu.IsPlaying()) << "silent but playing";
    // No frame runs between this reading and the comparison, so the position must match exactly; a
    // restart would put it back to 0.
    const float into = menu.source->time();
    manager->PlayMenuMusic();
    EXPECT_EQ(menu.source->volume(), 0.0f);
    EXPECT_EQ(menu.source->time(), into);
}

TEST_F(SoundManagerTest, TheCountingSoundSpansOverlappingCountUpsAndResetsAfterTwoSeconds) {
    // The clip loops, so it never ends by itself and a stop seen below comes from the manager.
    SoundPlayer& counting = Player("TopBar", 1, true);
    manager->topBarChange = counting;
    GameStatusHolder::gameStatus = GameStatus::Menu;

    manager->PlayTopBarChangeSound();
    manager->PlayTopBarChangeSound();
    EXPECT_EQ(manager->topBarSoundCounter, 2);
    manager->TopBarChangeSoundEnded();
    EXPECT_TRUE(counting.IsPlaying()) << "one count-up still runs";
    // The counter goes 2, 1, 0 and the sound stops on reaching 0. The third end finds nothing to
    // take away; a count of -1 would make the next count-up end at the wrong call.
    manager->TopBarChangeSoundEnded();
    EXPECT_FALSE(counting.IsPlaying());
    manager->TopBarChangeSoundEnded();
    EXPECT_EQ(manager->topBarSoundCounter, 0) << "never below 0";

    manager->PlayTopBarChangeSound();
    // Past the 2 s reset, which clears the counter but leaves the looping sound on. That is why
    // the force end right after it does nothing: it acts on the counter, not on the playing state.
    engine.RunSeconds(2.1);
    EXPECT_EQ(manager->topBarSoundCounter, 0) << "a count-up without an end is forgotten";
    EXPECT_TRUE(counting.IsPlaying());
    manager->TopBarChangeSoundForceEnd();
    EXPECT_TRUE(counting.IsPlaying()) << "the force end needs a count";
    manager->PlayTopBarChangeSound();
    EXPECT_EQ(manager->topBarSoundCounter, 1);
    manager->TopBarChangeSoundForceEnd();
    EXPECT_FALSE(counting.IsPlaying());

    // During a mission the request is refused altogether: it neither raises the counter nor starts
    // the sound that the force end has just stopped.
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    manager->PlayTopBarChangeSound();
    EXPECT_EQ(manager->topBarSoundCounter, 0);
    EXPECT_FALSE(counting.IsPlaying());
}

TEST_F(SoundManagerTest, TheScopeSoundFollowsTheScopeAndStopsAtAShotOrASceneLoad) {
    SoundPlayer& scope = Player("Scope", 10, true);
    // Without this parent the scene load of the last case would destroy the player together with
    // its scene, and the final check would read a dead object.
    scope.transform().SetParent(&PersistentAnchor::Get());
    manager->scope = scope;
    struct Case {
        const char* name;
        void (*stop)();
    };
    const Case cases[] = {{"zoom out", [] { Weapon::onScopeDisabledStart.Fire(); }},
                          {"shot", [] { Weapon::PostShoot.Fire(); }},
                          {"scene load", [] { engine::SceneManager::LoadScene("Menu"); }}};
    engine::SceneManager::RegisterScene("Menu", [] {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts the sound again and checks that it plays, so the silence after the stop
        // is the result of that case's own trigger.
        Weapon::onScopeEnabled.Fire();
        EXPECT_TRUE(scope.IsPlaying());
        c.stop();
        engine.RunFrame();
        EXPECT_FALSE(scope.IsPlaying());
    }
}

TEST_F(SoundManagerTest, WalkingAlternatesStepsAndSetUpsAreBoundedByTheirArrays) {
    WalkSoundPlayer& walk = Walker();
    manager->walk = walk;
    engine.RunFrame();
    SoundManager::PlayWalk();
    SoundManager::PlayWalk();
    // The first step uses clip2. Had the second request been accepted, the clip would have changed
    // to clip1.
    EXPECT_EQ(walk.source->clip(), walk.clip2) << "the second request found the first step playing";
    // Longer than a step of 0.3 s, so the next request finds the source free and takes the other
    // clip. The request counter reaches 3 because the refused request is counted too.
    engine.RunSeconds(0.4);
    SoundManager::PlayWalk();
    EXPECT_EQ(walk.source->clip(), walk.clip1);
    EXPECT_EQ(SoundManager::walkRequests, 3);

    // Two entries make 0 and 1 the valid indices; 2 is the first one past the end and -1 lies
    // before the start. The step set-ups are left unfilled here, so even index 0 yields null.
    manager->roarSoundSetups.resize(2);
    EXPECT_NE(manager->GetRoarSoundSetup(1), nullptr);
    EXPECT_EQ(manager->GetRoarSoundSetup(2), nullptr);
    EXPECT_EQ(manager->GetRoarSoundSetup(-1), nullptr);
    EXPECT_EQ(manager->GetStepSoundSetup(0), nullptr);
}

TEST_F(SoundManagerTest, TheManagerFollowsThePlayerAndOutlivesTheMissionScene) {
    engine::SceneManager::RegisterScene("Mission", [] {});
    engine::SceneManager::RegisterScene("Menu", [] {});
    engine::SceneManager::LoadScene("Mission");
    engine.RunFrame();
    // Fetched again after the load, so the checks below use the instance that is current in the
    // mission scene.
    manager = SoundManager::Instance();
    engine::GameObject& view = engine::GameObject::Create("FPSController");
    view.transform().SetPosition({3, 1, 4});
    manager->FollowPlayer(view.transform());
    // Moving the view after the call distinguishes following from a position copied once, which
    // would stay at (3, 1, 4).
    view.transform().SetPosition({5, 1, 4});
    engine.RunFrame();
    EXPECT_EQ(manager->transform().position(), engine::Vector3(5, 1, 4));

    engine::SceneManager::LoadScene("Menu");  // no re-parent before the change
    engine.RunFrame();
    // Compares addresses: a manager lost with the mission scene would be replaced by another
    // object or none.
    EXPECT_EQ(SoundManager::Instance(), manager) << "the scene change leaves the manager alone";
}

}  // namespace
}  // namespace fxtest
