// The bounty logic's follow-ups of a progress change: the completed marker,
// set once and never over a claimed reward, and the update event; and the gun
// upgrades that feed the two upgrade bounties through it.

#include "game/economy/bounty_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "tests/data/energy_test_support.h"

namespace {

using State = PrefsContainer::BountyState;

class BountyHelperTest : public energy_testing::EnergyTest {
protected:
    BountyHelperTest() {
        GameDataHolder::bounties.Find(std::string("Bounty1"))->quantity = 3;
        GameDataHolder::bounties.Find(std::string("Bounty2"))->quantity = 3;
        BountyHelper::onBountyUpdated.Add(*this, [this](const std::string& key) { updated.push_back(key); });
    }
    std::vector<std::string> updated;
};

TEST_F(BountyHelperTest, ReachingTheQuantityMarksATableBountyCompletedOnce) {
    struct Case {
        const char* name;
        const char* key;
        int stateBefore;  // 1: no entry
        int progressBefore;
        bool set;  // SetBountyProgress with 3, else AddBountyProgress of 1
        int stateAfter;
    };
    const Case cases[] = {
        {"an add reaching the quantity", "Bounty1", 0, 2, false, State::kCompletedReported},
        {"a set reaching the quantity", "Bounty1", 0, 0, true, State::kCompletedReported},
        {"an add below the quantity", "Bounty1", 0, 1, false, 0},
        {"an entry made by the change", "Bounty2", 1, 0, true, State::kCompletedReported},
        {"progress after completion", "Bounty1", State::kCompletedReported, 5, false,
         State::kCompletedReported},
        {"a claimed reward stays claimed", "Bounty1", State::kRewardClaimed, 5, false, State::kRewardClaimed},
        {"a key outside the table", "kill_enemy_5", 1, 7, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().bountiesData.emplace();
        if (c.stateBefore != 1)
            PlayerData::prefs().bountiesData->emplace(c.key, State{c.progressBefore, c.stateBefore});
        else if (c.progressBefore != 0)
            PlayerData::prefs().bountiesData->emplace(c.key, State{c.progressBefore, -1});
        updated.clear();

        if (c.set) {
            BountyHelper::SetBountyProgress(c.key, 3);
        } else {
            BountyHelper::AddBountyProgress(c.key, 1);
        }
        EXPECT_EQ(PlayerData::GetBountyState(c.key), c.stateAfter);
        EXPECT_EQ(PlayerData::GetBountyProgress(c.key), c.set ? 3 : c.progressBefore + 1);
        EXPECT_EQ(updated, std::vector<std::string>{c.key});
    }
}

TEST_F(BountyHelperTest, GunUpgradesFeedTheUpgradeBountiesThroughTheBountyLogic) {
    BountyItem upgrade;
    upgrade.quantity = 15;
    GameDataHolder::bounties.Add("upgrade_weapon", upgrade);
    PlayerData::SetOwnedGun(2, 15);
    EXPECT_EQ(PlayerData::GetOwnedGun(2), 15);
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon_10"), 1);
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon"), 15);
    EXPECT_EQ(PlayerData::GetBountyState("upgrade_weapon"), State::kCompletedReported);
    EXPECT_EQ(updated, (std::vector<std::string>{"upgrade_weapon_10", "upgrade_weapon"}));

    updated.clear();
    PlayerData::SetOwnedGun(3, 3);  // below the stored upgrade progress
    EXPECT_EQ(PlayerData::GetOwnedGun(3), 3);
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon"), 15);
    EXPECT_TRUE(updated.empty());
}

}  // namespace
