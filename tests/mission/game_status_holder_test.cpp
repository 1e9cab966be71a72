// The running mission's status: what a mission (re)start resets and what it
// keeps, the QTE counters that mark the mission's outcome without storing it,
// and the clamped count of QTEs in a mission.

#include "game/mission/game_status_holder.h"

#include <gtest/gtest.h>

#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "tests/data/prefs_test_support.h"

namespace {

using LoseReason = GameStatusHolder::LoseReason;

// Reloads the saved state before each test, because the status and the counters are static and
// would carry over from one test to the next.
class GameStatusHolderTest : public prefs_testing::SavedStateTest {
protected:
    GameStatusHolderTest() { LoadFresh(); }
};

TEST_F(GameStatusHolderTest, AMissionStartResetsThePlayFlagsAndKeepsTheRespawnAndTheLoss) {
    // Each field gets a value other than the one expected after Reset, so a field that Reset skips
    // is seen.
    GameStatusHolder::gameStatus = GameStatus::Postgame;
    GameStatusHolder::thisMissionQTEResult = -1;
    // 2 lies within the limit of 3 and is stored as it is, so the 0 read later comes from Reset
    // and not from the clamp.
    GameStatusHolder::SetMissionQTEOccurence(2);
    GameStatusHolder::levelCompleted = true;
    GameStatusHolder::silentShotActive = GameStatusHolder::crystalBulletActive = true;
    GameStatusHolder::qteForcing = GameStatusHolder::killCamActive = true;
    GameStatusHolder::freelanceEnemyAlerted = GameStatusHolder::ingameCombatEnabled = true;
    GameStatusHolder::spawningDisabled = true;
    GameStatusHolder::saveProgress = true;
    GameStatusHolder::loseReason = LoseReason::KilledByPredator;
    GameStatusHolder::spawnTimerModificator = 0.2f;

    GameStatusHolder::Reset();

    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Pregame);
    EXPECT_EQ(GameStatusHolder::thisMissionQTEResult, 0);
    EXPECT_EQ(GameStatusHolder::missionQTEOccurence(), 0);
    EXPECT_FALSE(GameStatusHolder::levelCompleted || GameStatusHolder::silentShotActive ||
                 GameStatusHolder::crystalBulletActive || GameStatusHolder::qteForcing ||
                 GameStatusHolder::killCamActive || GameStatusHolder::freelanceEnemyAlerted ||
                 GameStatusHolder::ingameCombatEnabled || GameStatusHolder::spawningDisabled);
    // These three survive a restart: Reset must leave them exactly as they were set above.
    EXPECT_TRUE(GameStatusHolder::saveProgress);
    EXPECT_EQ(GameStatusHolder::loseReason, LoseReason::KilledByPredator);
    EXPECT_FLOAT_EQ(GameStatusHolder::spawnTimerModificator, 0.2f);
}

TEST_F(GameStatusHolderTest, TheQTECountInAMissionIsClampedToTheTuning) {
    // Pairs the number passed in with the number read back: 7 is cut to 3, -1 is raised to 0 and 2
    // passes unchanged.
    struct Case {
        int set, stored;
    };
    // "QTEMaxPenalties" is 3 in the shipped table.
    for (const Case c : {Case{7, 3}, Case{-1, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.set);
        GameStatusHolder::SetMissionQTEOccurence(c.set);
        EXPECT_EQ(GameStatusHolder::missionQTEOccurence(), c.stored);
    }
}

TEST_F(GameStatusHolderTest, TheStreakSettersMarkTheMissionAndStoreNothing) {
    // The stored streaks are written straight to the prefs, past the setters, so the later reads
    // of 4 and 1 prove that the setters left them alone.
    PlayerData::prefs().qteWinCnt = 4;
    PlayerData::prefs().qteFailCnt = 1;
    // Passing 0 still marks the mission as won, but the success rate stays at 0. Passing 5 below
    // raises the rate to 1, while the stored streak remains 4.
    GameStatusHolder::SetQteWinCnt(0);
    EXPECT_EQ(GameStatusHolder::thisMissionQTEResult, 1);
    EXPECT_EQ(SwrveUserAttributesManager::qteSuccessRate(), 0) << "0 counts no won QTE";
    GameStatusHolder::SetQteWinCnt(5);
    EXPECT_EQ(SwrveUserAttributesManager::qteSuccessRate(), 1);
    EXPECT_EQ(GameStatusHolder::qteWinCnt(), 4);
    // The latest setter decides the mark: the result goes from 1 to -1, and the stored fail count
    // stays 1 although 2 was passed.
    GameStatusHolder::SetQteFailCnt(2);
    EXPECT_EQ(GameStatusHolder::thisMissionQTEResult, -1);
    EXPECT_EQ(GameStatusHolder::qteFailCnt(), 1);
}

}  // namespace
