// The mission's progress: kills counted by the zone rule, targets used up by
// kills and escapes, the win, the loss with its reason and its hand-over delay,
// the predictions for the shot resolver, and a paid respawn keeping the kills.

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "game/sequences/kill_cam_manager.h"
#include "tests/mission/mission_scene.h"

namespace missiontest {
namespace {

using LoseReason = GameStatusHolder::LoseReason;

// One step of a scripted case, played by Play. The zone matters for kills alone, so an escape can
// be written with its kind only and the default body shot goes unread.
struct Event {
    enum Kind { KillTarget, KillFake, EscapeTarget, EscapeFake } kind;
    HitBoxType zone = HitBoxType::BodyShot;
};

class MissionProgressTest : public MissionScene {
protected:
    // Kills are reported by enemy id and zone, with no enemy on the map. An escape needs a real
    // one, so SpawnTarget first puts it on the spawner's lists. The id makes the difference
    // between target and fake: Arm names kPreyID as the mission's target, so kHunterID is a fake.
    void Play(const Event& event) {
        switch (event.kind) {
            case Event::KillTarget:
                progress->UpdateMissionProgress(kPreyID, event.zone, 16);
                break;
            case Event::KillFake:
                progress->UpdateMissionProgress(kHunterID, event.zone, 16);
                break;
            case Event::EscapeTarget:
                progress->TargetEscaped(SpawnTarget(kPreyID));
                break;
            case Event::EscapeFake:
                progress->TargetEscaped(SpawnTarget(kHunterID));
                break;
        }
    }
    // Seconds until the hand-over after the decision, to a tenth; -1 when none within 10 s.
    double SecondsToHandOver() {
        // Time is moved on by the measuring itself, so a caller must read the state right after
        // the events first. The status has to be Ingame on entry, as Arm leaves it; otherwise the
        // first step would already return 0.1.
        for (int tenth = 1; tenth <= 100; ++tenth) {
            Run(0.1);
            if (GameStatusHolder::gameStatus != GameStatus::Ingame) return tenth / 10.0;
        }
        return -1;
    }
};

// Each row arms a new mission on the same objects, plays its events, checks the decision at once
// and then times the hand-over.
TEST_F(MissionProgressTest, KillsAndEscapesDecideTheMissionOnce) {
    const Event head{Event::KillTarget, HitBoxType::HeadShot};
    const Event brain{Event::KillTarget, HitBoxType::BrainShot};
    const Event heart{Event::KillTarget, HitBoxType::HeartShot};
    const Event body{Event::KillTarget, HitBoxType::BodyShot};
    const Event escape{Event::EscapeTarget};
    struct Case {
        const char* name;
        MissionModes type;
        // `available` is how many targets may be used up, by a right kill, a wrong kill or an
        // escape; `toKill` is how many right kills win.
        int available, toKill;
        HitBoxType killType;
        std::vector<Event> events;
        bool decided, won;
        // Checked for wins too. A win whose kill also uses up the last target leaves WrongShoots
        // behind, while a win with a target still left keeps NotDefined, so the reason means
        // something only together with `won`.
        LoseReason reason;
        double handOver;  // seconds after the last event; the 8 s safety call for a win
    };
    // A loss waits until the targets run out, not until the goal is out of reach. With 3 available
    // and 2 heart kills needed, two body shots leave one target, too few to win, yet the mission
    // runs on. The third event then sets the reason and the delay: an escape gives PreysEscaped
    // after 1 s, a body shot WrongShoots after 1.5 s.
    const Case cases[] = {
        {"a brain kill counts for a head mission",
         MissionModes::Mission,
         1,
         1,
         HitBoxType::HeadShot,
         {brain},
         true,
         true,
         LoseReason::WrongShoots,
         8},
        {"a heart kill uses the head mission's target up",
         MissionModes::Mission,
         1,
         1,
         HitBoxType::HeadShot,
         {heart},
         true,
         false,
         LoseReason::WrongShoots,
         1.5},
        {"a head kill does not count for a brain mission",
         MissionModes::Mission,
         1,
         1,
         HitBoxType::BrainShot,
         {head},
         true,
         false,
         LoseReason::WrongShoots,
         1.5},
        {"a boss counts in any zone",
         MissionModes::Boss,
         1,
         1,
         HitBoxType::HeartShot,
         {body},
         true,
         true,
         LoseReason::WrongShoots,
         8},
        {"two wrong kills of three leave the mission running",
         MissionModes::Mission,
         3,
         2,
         HitBoxType::HeartShot,
         {body, body},
         false,
         false,
         LoseReason::NotDefined,
         -1},
        {"then the last target escapes",
         MissionModes::Mission,
         3,
         2,
         HitBoxType::HeartShot,
         {body, body, escape},
         true,
         false,
         LoseReason::PreysEscaped,
         1},
        {"then the last target dies by a body shot",
         MissionModes::Mission,
         3,
         2,
         HitBoxType::HeartShot,
         {body, body, body},
         true,
         false,
         LoseReason::WrongShoots,
         1.5},
        {"the last kill meets the goal as the targets run out",
         MissionModes::Mission,
         2,
         2,
         HitBoxType::Any,
         {body, body},
         true,
         true,
         LoseReason::WrongShoots,
         8},
        {"a fake's death and escape change nothing",
         MissionModes::Mission,
         1,
         1,
         HitBoxType::Any,
         {{Event::KillFake}, {Event::EscapeFake}},
         false,
         false,
         LoseReason::NotDefined,
         -1},
        {"an escape after the win changes no reason",
         MissionModes::Mission,
         2,
         1,
         HitBoxType::Any,
         {body, escape},
         true,
         true,
         LoseReason::NotDefined,
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHandler::ResetAll();
        // The reason is static and outlives a row. Without this, a row that expects NotDefined
        // would read the WrongShoots of the row before it.
        GameStatusHolder::loseReason = LoseReason::NotDefined;
        // The order differs from the rows: Arm takes the mode last. It also puts the status back
        // to Ingame, which the previous row's hand-over had changed.
        Arm(c.available, c.toKill, c.killType, c.type);
        for (const Event& event : c.events) Play(event);
        EXPECT_EQ(progress->waitingForLevelEnd, c.decided);
        EXPECT_EQ(GameStatusHolder::levelCompleted, c.won);
        EXPECT_EQ(GameStatusHolder::loseReason, c.reason);
        EXPECT_EQ(GameController::inGameControlActive, false);
        // The tolerance is about half a step of 0.1 s, so the hand-over has to be seen in exactly
        // the expected tenth: 1.6 fails against 1.5. The -1 of an undecided row matches only
        // itself.
        EXPECT_NEAR(SecondsToHandOver(), c.handOver, 0.051);
        // The controller is shared by the rows, so a call still scheduled here, such as a win's
        // later one, must not fire during the next row.
        controller->CancelInvoke();
        // Enemies spawned for the escapes would otherwise stay on the spawner's lists for the next
        // row.
        spawn->DestroyEnemies();
    }
}

// A loss is decided first, then a win is tried in three ways: through the controller twice and
// through a winning kill. None of them may turn the result round.
TEST_F(MissionProgressTest, TheFirstDecisionStandsAndTheHandOverHappensOnce) {
    Arm(1, 1, HitBoxType::Any);
    int handOvers = 0;
    // Counts the hand-overs themselves, while the recorder shows what they asked of the loader.
    GameController::PostGame.Add("count", [&handOvers] { ++handOvers; });
    // Accepts a loss with a delay of 1 s, so the later attempts fall between the decision and the
    // hand-over.
    ASSERT_TRUE(controller->TryGoToPostGame(false, 1));
    EXPECT_FALSE(controller->EndGameplay(true));
    EXPECT_FALSE(controller->TryGoToPostGame(true, 0));
    progress->UpdateMissionProgress(kPreyID, HitBoxType::HeadShot, 16);  // the goal, too late
    EXPECT_FALSE(GameStatusHolder::levelCompleted);
    // Just past the delay of 1 s and well before the 8 s safety call, so the hand-over seen next
    // comes from the timer.
    Run(1.1);
    // A loss with a kill: the loader closes over the offer of a paid respawn.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"close", "respawn offer 5"}));
    GameController::GoToPostGame();  // the dying enemy's call after the timer's
    Run(10);                         // past the safety call
    EXPECT_EQ(handOvers, 1);
}

// The answers are asked for before a hit lands, so the kill count is set by hand and no kill is
// reported.
TEST_F(MissionProgressTest, PredictionsForTheShotResolverAndTheQTE) {
    struct Case {
        const char* name;
        MissionModes type;
        int toKill, killed;
        int enemy;
        HitBoxType zone;
        // `lastOne` is the answer of CompareKillAndMissionTarget and `completes` that of
        // WillCompleteLevel. The two agree in these rows.
        bool lastOne, completes;
    };
    const Case cases[] = {
        {"the target in the zone, one kill to go", MissionModes::Mission, 2, 1, kPreyID,
         HitBoxType::HeartShot, true, true},
        {"the target in the zone, two kills to go", MissionModes::Mission, 2, 0, kPreyID,
         HitBoxType::HeartShot, false, false},
        {"a brain hit counts for a head mission", MissionModes::Mission, 1, 0, kPreyID, HitBoxType::BrainShot,
         true, true},
        {"a non-target on a boss mission", MissionModes::Boss, 1, 0, kHunterID, HitBoxType::BodyShot, true,
         true},
        {"a non-target elsewhere", MissionModes::Mission, 1, 0, kHunterID, HitBoxType::HeartShot, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mission's zone is derived from the hit: a brain hit is tried on a head mission, the
        // others on a heart mission. The boss row's body shot by a non-target therefore matches
        // neither id nor zone and still completes, while the last row has the right zone and fails
        // on the id alone.
        Arm(3, c.toKill, c.zone == HitBoxType::BrainShot ? HitBoxType::HeadShot : HitBoxType::HeartShot,
            c.type);
        // Has to follow Arm, which starts the count anew. One kill of two done means the next
        // makes 1 + 1 = 2 and wins; from none it makes 1 and does not.
        progress->currentKillCount = c.killed;
        EXPECT_EQ(progress->CompareKillAndMissionTarget(c.enemy, c.zone), c.lastOne);
        EXPECT_EQ(progress->WillCompleteLevel(c.enemy, c.zone), c.completes);
    }

    // The wait from the winning kill to the results follows the kill camera's view.
    for (const bool thirdPerson : {false, true}) {
        KillCamManager::tppKillCam = thirdPerson;
        EXPECT_FLOAT_EQ(MissionProgressController::GetEndGameTime(), thirdPerson ? 4.5f : 0.5f);
    }
    // The flag is static, so it is put back for the tests that run afterwards.
    KillCamManager::tppKillCam = false;
}

// Both victims are non-targets, which separates the lasting statistics, which grow, from the
// mission's own count, which stays at 0. Each death is reported twice: ReportKill takes the id,
// UpdateMissionProgress adds the zone.
TEST_F(MissionProgressTest, KillsFeedTheBountiesTheDailyMissionsAndTheLifetimeCounters) {
    Arm(3, 3, HitBoxType::Any);
    std::vector<std::pair<int, int>> daily;
    MissionProgressController::onDailyMissionProgress.Add(
        "record", [&daily](int delta, int table) { daily.emplace_back(delta, table); });
    progress->ReportKill(kHunterID);
    progress->UpdateMissionProgress(kHunterID, HitBoxType::HeadShot, 16);
    progress->ReportKill(kZombieID);
    progress->UpdateMissionProgress(kZombieID, HitBoxType::HeartShot, 16);
    EXPECT_EQ(PlayerData::GetBountyProgress("kill_head_5"), 1);
    EXPECT_EQ(PlayerData::GetBountyProgress("kill_head_50"), 1);
    EXPECT_EQ(PlayerData::GetBountyProgress("kill_heart_5"), 1);
    EXPECT_EQ(PlayerData::GetBountyProgress("kill_enemy_9"), 1);
    // Two deaths give five reports of one each: tables 0 and 9 twice, table 1 once. The comparison
    // also fixes their order.
    EXPECT_EQ(daily, (std::vector<std::pair<int, int>>{{1, 0}, {1, 9}, {1, 1}, {1, 0}, {1, 9}}));
    const PrefsContainer& saved = PlayerData::prefs();
    EXPECT_EQ(saved.totalDinoKilled, 1);
    EXPECT_EQ(saved.totalZombieKilled, 1);
    EXPECT_EQ(saved.totalHunterKilled, 1);
    // No enemy with the prey's id dies here. The zombie's row in the scene has the type Prey, so
    // its death counts both as a zombie and as a prey.
    EXPECT_EQ(saved.totalPreyKilled, 1);
    EXPECT_EQ(progress->currentKills(), 0) << "non-target deaths change no count";
}

// A hunt that keeps sending targets has no count of them left to tell.
TEST_F(MissionProgressTest, TheLogTellsTheTargetsLeftOrThatTheyAreUnlimited) {
    // Has to exist before the first message, since it is asked afterwards for what was logged.
    engine::LogCapture log;
    Arm(3, 2, HitBoxType::Any);
    // Takes the targets from 3 to 2. The kill that follows takes them to 1 and is the first of the
    // two needed.
    progress->TargetEscaped(SpawnTarget());
    progress->UpdateMissionProgress(kPreyID, HitBoxType::BodyShot, 16);
    EXPECT_TRUE(log.Contains("a target escaped: 2 left"));
    EXPECT_TRUE(log.Contains("target kill 1 of 2, 1 targets left"));
    // The largest int stands for an unlimited supply, and the log then says so in place of a
    // number. Arming again also restarts the kill count, so the message reads 1 of 2 once more.
    Arm(std::numeric_limits<int>::max(), 2, HitBoxType::Any, MissionModes::FreelancePrey);
    progress->TargetEscaped(SpawnTarget());
    progress->UpdateMissionProgress(kPreyID, HitBoxType::BodyShot, 16);
    EXPECT_TRUE(log.Contains("a target escaped: unlimited left"));
    EXPECT_TRUE(log.Contains("target kill 1 of 2, unlimited targets left"));
}

// Two kills and one escape use up the three targets one kill short of the goal, which loses the
// mission. The same reset is then run with saveProgress on and off to show what the flag protects.
TEST_F(MissionProgressTest, APaidRespawnKeepsTheKillsAndBringsTheTargetsBack) {
    Arm(3, 3, HitBoxType::Any);
    progress->UpdateMissionProgress(kPreyID, HitBoxType::BodyShot, 16);
    progress->UpdateMissionProgress(kPreyID, HitBoxType::BodyShot, 16);
    progress->headShotsBonus = 25;
    progress->TargetEscaped(SpawnTarget());
    // The reset below has to have a decision to undo, or the check after it would prove nothing.
    ASSERT_TRUE(progress->waitingForLevelEnd);
    // With the flag set, the reset keeps the kills and the headshot bonus, yet it still refills
    // the targets to 3 and lifts the decision.
    GameStatusHolder::saveProgress = true;
    progress->ResetToDefault();
    EXPECT_FALSE(progress->waitingForLevelEnd);
    EXPECT_EQ(progress->targetAvailable, 3);
    EXPECT_EQ(progress->currentKills(), 2);
    EXPECT_EQ(progress->headShotsBonus, 25);
    // Drops the hand-over that the escape scheduled, so it cannot end the resumed mission.
    controller->CancelInvoke();
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    // The two kept kills and this one make 3 of 3. Had the count been cleared, this would be 1 of
    // 3 and return false.
    EXPECT_TRUE(progress->UpdateMissionProgress(kPreyID, HitBoxType::BodyShot, 16)) << "one more kill wins";

    GameStatusHolder::saveProgress = false;
    progress->ResetToDefault();
    EXPECT_EQ(progress->currentKills(), 0);
    EXPECT_EQ(progress->headShotsBonus, 0);
}

}  // namespace
}  // namespace missiontest
