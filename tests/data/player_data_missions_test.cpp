// The facade's map-page state: the freelance pick of a map drawn on first use
// only, and the record's play time as the profile shows it.

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/mission/game_mission_data.h"
#include "tests/data/prefs_test_support.h"

namespace {

// Checks what a mission map page reads from the facade: the freelance pick of a map, the formatted
// play time, and the reset of both kinds of page state, single fields and per-map slots. The
// fixture loads a fresh record and seeds the random generator; each test then adds only the table
// rows it needs. The unlock counts are written after LoadFresh, because loading builds the record
// that holds them.
class PlayerDataMissionsTest : public prefs_testing::SavedStateTest {
protected:
    PlayerDataMissionsTest() {
        PlayerInMenu();
        LoadFresh();
        engine::Random::InitState(8);
        // One count per tier. At 30 missions a tier, this is global mission 2 * 30 + 12 = 72,
        // below the lockFinishMaxID of 90 that the rows get.
        PlayerData::prefs().latestMissionsUnlocked = {30, 30, 12, 0, 0};
    }
};

TEST_F(PlayerDataMissionsTest, FreelancePickOfAMapIsDrawnOnceAndThenKept) {
    // Map 3's rows: prey ids 37 to 54, hunter ids 43 to 63.
    for (int id : {37, 38, 54}) {
        FreelancePrey row;
        row.id = id;
        row.lockFinishMaxID = 90;
        GameDataHolder::freelancePreyMissions.Add(id, row);
    }
    FreelanceHunter hunter;
    hunter.id = 63;
    hunter.lockFinishMaxID = 90;
    GameDataHolder::freelanceHunterMissions.Add(63, hunter);

    // Three rows can be drawn, so the checks compare with whatever came back instead of a fixed
    // id.
    const auto prey = PlayerData::GetFreelancePrey(3);
    ASSERT_NE(prey, nullptr);
    // Maps count from 1 and the slots from 0, so map 3 is kept at index 2.
    EXPECT_EQ(PlayerData::freelancePreyMapsRandom[2], prey);
    EXPECT_EQ(PlayerData::GetFreelancePrey(3), prey);
    // Two calls have been made by now; a single id in the list shows that the second one neither
    // drew nor recorded again.
    EXPECT_EQ(PlayerData::prefs().freelancePreyPlayedMissions[2], (std::vector<int>{prey->id}));
    EXPECT_EQ(PlayerData::latestRandomedFreelancePrey[2], prey->id);

    const auto predator = PlayerData::GetFreelanceHunter(3);
    ASSERT_NE(predator, nullptr);
    EXPECT_EQ(predator->id, 63);
    EXPECT_EQ(PlayerData::GetFreelanceHunter(3), predator);
    EXPECT_EQ(PlayerData::prefs().freelanceHunterPlayedMissions[2], (std::vector<int>{63}));
}

TEST_F(PlayerDataMissionsTest, MapWithoutFreelanceRowsGivesNoneEachTime) {
    EXPECT_EQ(PlayerData::GetFreelancePrey(2), nullptr);
    EXPECT_EQ(PlayerData::GetFreelanceHunter(2), nullptr);
    EXPECT_EQ(PlayerData::GetFreelancePrey(2), nullptr);
}

TEST_F(PlayerDataMissionsTest, TimeSpentInGameIsTheRecordsPlayTimeInHoursAndMinutes) {
    // The 59 spare seconds are cut off, not rounded up: 25559 s reads as 05M, not 06M.
    PlayerData::prefs().timeSpentInGame = 7 * 3600 + 5 * 60 + 59;
    EXPECT_EQ(PlayerData::timeSpentInGame(), "07H 05M");
}

TEST_F(PlayerDataMissionsTest, ResetForTestingForgetsTheMapPageState) {
    PlayerData::activeMode = MissionModes::Boss;
    PlayerData::selectedMissionGameData = std::make_shared<GameMissionData>();
    PlayerData::freelanceHunterMapsRandom[4] = std::make_shared<GameMissionData>();
    PlayerData::ResetForTesting();
    EXPECT_EQ(PlayerData::activeMode, MissionModes::None);
    EXPECT_EQ(PlayerData::selectedMissionGameData, nullptr);
    EXPECT_EQ(PlayerData::freelanceHunterMapsRandom[4], nullptr);
}

}  // namespace
