// The end of a mission behind the stone loader: the results page after a win,
// the respawn offer after a loss with kills (its price, the purchase variant,
// a refused purchase), the restart with and without energy and its wait for a
// running save, and the way back to the menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/mission/play_ani.h"
#include "tests/mission/mission_scene.h"

namespace missiontest {
namespace {

using Calls = std::vector<std::string>;

// Drives the end of a mission through GameController while a recorder stands in for the loader and
// the popups and notes their calls as strings in order. A test arms a mission, ends it by a win, a
// loss or a menu request, and then checks those strings, the game status and the player's diamonds
// or energy. For the respawn offer the recorder keeps the callbacks respawnYes and respawnClose,
// which a test calls as the player's answer. The cases of a table share this state, so the loops
// reset what they compare from one case to the next.
class MissionEndTest : public MissionScene {
protected:
    // A lost mission with `kills` counting kills, handed over at once.
    void LoseWithKills(int kills) {
        // Both numbers lie one above the kills, so the mission stays unfinished: LoseWithKills(4)
        // arms it with 5 and 5. The kill count is set after Arm so that arming cannot overwrite
        // it.
        Arm(kills + 1, kills + 1, HitBoxType::Any);
        progress->currentKillCount = kills;
        ASSERT_TRUE(controller->TryGoToPostGame(false, 0));
        Run(0.05);
    }
};

TEST_F(MissionEndTest, AWinShowsTheResultsBehindTheLoader) {
    Arm(1, 1, HitBoxType::Any);
    SpawnTarget();
    ASSERT_TRUE(progress->UpdateMissionProgress(kPreyID, HitBoxType::HeadShot, 16));
    GameController::GoToPostGame();  // the dying target hands over
    EXPECT_EQ(recorder.calls, (Calls{"close", "continue GoToPostGame"}));
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Postgame);
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::PostGame);
    EXPECT_TRUE(spawn->enemiesOnMap.empty()) << "every enemy back in its pool";
    EXPECT_FALSE(GameController::gameEnded);
    // A safety call still pending would run the hand-over a second time later on.
    EXPECT_FALSE(controller->IsInvoking("GoToPostGame")) << "the safety call is cancelled";
}

// The claw scratch is hidden by every end decision, the ones that lose to an
// earlier decision too, so it never stays over the hand-over.
TEST_F(MissionEndTest, EveryEndDecisionHidesTheClaw) {
    struct Case {
        const char* name;
        bool decidedBefore;
        bool viaEndGameplay;
    };
    const Case cases[] = {{"the first decision", false, false},
                          {"a decision after the first", true, false},
                          {"the end of play without a hand-over", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(1, 1, HitBoxType::Any);
        engine::GameObject& object = engine::GameObject::Create("Claw");
        auto& animator = object.AddComponent<engine::Animator>();
        auto& scratch = object.AddComponent<engine::SpriteRenderer>();
        auto& claw = object.AddComponent<PlayAni>();
        claw.animation = &animator;
        claw.OnActivated();  // takes the scratch from its animator's object
        // Setting waitingForLevelEnd stands for an earlier decision: TryGoToPostGame then returns
        // false, yet the claw has to go all the same.
        if (c.decidedBefore) progress->waitingForLevelEnd = true;
        const bool decided =
            c.viaEndGameplay ? GameController::EndGameplay(false) : controller->TryGoToPostGame(false, 5);
        EXPECT_EQ(decided, !c.decidedBefore);
        EXPECT_FALSE(scratch.enabled());
        EXPECT_FALSE(animator.enabled());
        // The delay of 5 leaves a hand-over pending, and the cases share one controller and one
        // progress object, so the pending call and both end flags are cleared before the next
        // case.
        controller->CancelInvoke();
        progress->waitingForLevelEnd = false;
        GameController::SetGameEnded(false);
        engine::Destroy(object);
        Run(0.05);
    }
}

TEST_F(MissionEndTest, ALossWithoutKillsGoesStraightToTheResults) {
    LoseWithKills(0);
    EXPECT_EQ(recorder.calls, (Calls{"close", "continue GoToPostGame"}));
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Postgame);
}

TEST_F(MissionEndTest, TheRespawnCostsTheRestartAndMoreForEveryFurtherKill) {
    // The price is 5 + 2 * (kills - 1): one kill gives 5, four kills give 5 + 6 = 11. The last two
    // cases stand on either side of it, 11 diamonds still buying the respawn and 10 leading to the
    // purchase.
    struct Case {
        const char* name;
        int kills, diamonds;
        const char* offer;
    };
    // restartCost 5, "AdditionalCostPerDino" 2 in the shipped table.
    const Case cases[] = {
        {"one kill costs the restart alone", 1, 100, "respawn offer 5"},
        {"four kills", 4, 100, "respawn offer 11"},
        {"exactly the cost is enough", 4, 11, "respawn offer 11"},
        {"one diamond short offers the purchase", 4, 10, "respawn purchase 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        PlayerData::SetDiamonds(c.diamonds, false);
        ResetHandler::ResetAll();
        LoseWithKills(c.kills);
        EXPECT_EQ(recorder.calls, (Calls{"close", c.offer}));
        EXPECT_TRUE(controller->backActionEnabled);
    }
}

TEST_F(MissionEndTest, AnAcceptedRespawnPaysOnceAndPlaysOnWithTheKills) {
    PlayerData::SetDiamonds(20, false);
    LoseWithKills(2);
    ASSERT_TRUE(recorder.respawnYes);
    recorder.respawnYes();
    // Two kills cost 5 + 2 = 7, which leaves 13.
    EXPECT_EQ(PlayerData::diamonds(), 20 - 7);
    EXPECT_EQ(PlayerData::GetBountyProgress("keep_progress"), 1);
    Run(0.1);  // the popup's close animation is over
    // Just the last two entries are compared, because the close and the offer from the loss stand
    // before them in the list.
    EXPECT_EQ((Calls(recorder.calls.end() - 2, recorder.calls.end())),
              (Calls{"continue GoToGamePlay", "open"}));
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
    EXPECT_FALSE(GameStatusHolder::saveProgress) << "cleared when play begins again";
    EXPECT_EQ(progress->currentKills(), 2);
    EXPECT_FALSE(progress->waitingForLevelEnd);
}

TEST_F(MissionEndTest, ARespawnIsRefusedWhenTheDiamondsWentMeanwhile) {
    PlayerData::SetDiamonds(20, false);
    LoseWithKills(2);
    // 20 diamonds covered the price of 7 when the offer was made; the 3 left now do not, so the
    // answer has to be checked against the balance again and ends in the purchase offer, with
    // nothing taken.
    PlayerData::SetDiamonds(3, false);  // spent while the offer was up
    recorder.respawnYes();
    EXPECT_EQ(PlayerData::diamonds(), 3);
    EXPECT_FALSE(GameStatusHolder::saveProgress);
    EXPECT_EQ(recorder.calls.back(), "respawn purchase 7");
}

TEST_F(MissionEndTest, ADeclinedRespawnShowsTheResults) {
    PlayerData::SetDiamonds(20, false);
    LoseWithKills(1);
    recorder.respawnClose();
    Run(0.1);
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Postgame);
    EXPECT_EQ(recorder.calls.back(), "continue GoToPostGame");
    EXPECT_EQ(PlayerData::diamonds(), 20);
}

TEST_F(MissionEndTest, ARestartSpendsTheEnergyItMay) {
    struct Case {
        const char* name;
        bool unlimited, respawned;
        int energy;
        int energyAfter;
        bool restarts;
    };
    // The mission costs 4 energy: 10 leaves 6, 4 leaves 0, and 3 is refused and stays 3.
    const Case cases[] = {
        {"energy enough", false, false, 10, 6, true},
        {"exactly enough", false, false, 4, 0, true},
        {"too little", false, false, 3, 3, false},
        {"unlimited energy books only the statistics", true, false, 10, 10, true},
        {"after a respawn nothing is booked", false, true, 10, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        Arm(1, 1, HitBoxType::Any);
        PlayerData::prefs().unlimitedEnergy = c.unlimited;
        PlayerData::SetEnergy(c.energy);
        PlayerData::energySpentOnMap.entries.clear();
        GameStatusHolder::saveProgress = c.respawned;
        controller->Restart();
        EXPECT_EQ(PlayerData::energy(), c.energyAfter);
        // The map's energy statistics get an entry when the restart goes through and no respawn
        // came before it; with unlimited energy that entry is made although the 10 stays
        // untouched.
        EXPECT_EQ(!PlayerData::energySpentOnMap.entries.empty(), c.restarts && !c.respawned);
        EXPECT_EQ(recorder.calls.front(), c.restarts ? "close" : "not enough energy");
        Run(0.1);
        // Ends what the restart still has running, so that it cannot reach into the next case.
        controller->StopAllRoutines();
    }
}

TEST_F(MissionEndTest, TheRestartWaitsOnlyWhileASaveRunsAndAtMostThreeSeconds) {
    struct Case {
        const char* name;
        bool saving;
        double saveSeconds;  // how long the save runs
        double playsAfter;   // seconds until play begins again
    };
    const Case cases[] = {
        {"no save: at once", false, 0, 0.1},
        {"a short save", true, 1, 1.1},
        {"a save that never ends", true, 100, 3.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(1, 1, HitBoxType::Any);
        GameStatusHolder::gameStatus = GameStatus::Postgame;
        PlayerData::SetEnergy(10);
        PlayerPrefsController::saveInProgress = c.saving;
        controller->Restart();
        double waited = 0;
        // The save flag is cleared by the test itself once saveSeconds have passed. The 100
        // seconds of the last case lie beyond the loop's limit of 5, so there play can begin
        // solely through the controller's own limit of about 3 seconds.
        while (GameStatusHolder::gameStatus != GameStatus::Ingame && waited < 5) {
            Run(0.05);
            waited += 0.05;
            if (waited >= c.saveSeconds) PlayerPrefsController::saveInProgress = false;
        }
        // Time moves in steps of 0.05, so the tolerance allows about two steps: a short save may
        // end the wait between 0.99 and 1.21 seconds.
        EXPECT_NEAR(waited, c.playsAfter, 0.11);
    }
}

TEST_F(MissionEndTest, BackToTheMenuSavesAndLoadsTheMenuThroughTheRelay) {
    Arm(1, 1, HitBoxType::Any);
    // Switched off beforehand so that the expectation at the end proves the way to the menu
    // switches input on.
    Global::inputEnabled = false;
    int interstitials = 0;
    GameController::TryShowInterstitial.Add(
        "ads", [&interstitials](const std::function<void()>&) { ++interstitials; });
    Global::SetAnimationCounter(1);
    controller->GoToMenu();
    EXPECT_TRUE(recorder.calls.empty()) << "refused while a menu animation runs";
    Global::SetAnimationCounter(0);
    controller->GoToMenu();
    EXPECT_EQ(recorder.calls, (Calls{"close MenuNEW", "continue GoToMenu"}));
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Menu);
    EXPECT_EQ(Global::levelToLoad, "MenuNEW");
    EXPECT_TRUE(Global::inputEnabled);
    EXPECT_EQ(interstitials, 0) << "no advert is loaded, so none is offered";
}

}  // namespace
}  // namespace missiontest
