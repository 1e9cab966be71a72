// The game-wide late start-up, run once the content tables are in: the energy
// timer runs for a player below the maximum, every map offers a fresh
// freelance mission drawn from a played list that starts over, and the
// offer-wall manager connects last.

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdk/offer_wall.h"
#include "game/ads/offerwall_manager.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/mission/game_mission_data.h"
#include "tests/ads/offerwall_test_support.h"
#include "tests/data/energy_test_support.h"

namespace {

class LateInitTest : public energy_testing::EnergyTest {
protected:
    LateInitTest() { offerwall_testing::ResetOfferwallStatics(); }
    ~LateInitTest() override { offerwall_testing::ResetOfferwallStatics(); }
};

TEST_F(LateInitTest, StartsTheEnergyTimerDrawsFreelanceMissionsAndConnectsTheOfferWallLast) {
    StoreEnergy(kMaximum - 3);
    PrefsContainer& record = PlayerData::prefs();
    record.latestMissionsUnlocked = {5, 0, 0, 0, 0};
    FreelancePrey row;
    row.id = 2;  // a tier-1 row, open from the start to the end of the tier
    row.lockFinishMaxID = 30;
    GameDataHolder::freelancePreyMissions.Add(row.id, row);
    record.freelancePreyPlayedMissions[0] = std::vector<int>{2};  // played in the last session

    Global::LateInit();

    EXPECT_TRUE(EnergyManager::energyTimerActive);
    ASSERT_NE(PlayerData::freelancePreyMapsRandom[0], nullptr);
    EXPECT_EQ(PlayerData::freelancePreyMapsRandom[0]->id, 2);
    EXPECT_EQ(PlayerData::freelancePreyMapsRandom[0]->type, MissionModes::FreelancePrey);
    EXPECT_EQ(record.freelancePreyPlayedMissions[0], std::vector<int>{2});
    EXPECT_EQ(PlayerData::freelanceHunterMapsRandom[0], nullptr);  // no hunter rows at all
    ASSERT_TRUE(OfferwallManager::instance);
    ASSERT_EQ(engine::OfferWall::Calls().size(), 1U);
    EXPECT_EQ(engine::OfferWall::Calls()[0].rfind("Connect ", 0), 0U);
}

}  // namespace
