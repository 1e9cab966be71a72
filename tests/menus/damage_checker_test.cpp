// The recommended-gun search over owned guns and levels, and the save-version
// gift of 1.03 for records that owned the two groups laid out differently.

#include "game/menus/damage_checker.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/prefs.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/menus/update_bonuses.h"
#include "game/mission/game_mission_data.h"
#include "tests/data/prefs_test_support.h"

namespace {

using Status = RecommendDamageStatus;

// Every group's level l deals 10 l, and l under water.
class GunRecordTest : public prefs_testing::SavedStateTest {
protected:
    // Builds 14 groups of 15 levels, giving ids 1 to 210. A group index counts from 0, while gunID
    // counts from 1. An id is group * 15 + level, so id 20 is group 1 at level 5 and id 16 is
    // group 1 at level 1; the numbers expected in the tests below are read that way. The records
    // go in after LoadFresh, on top of whatever it leaves in the table.
    GunRecordTest() {
        PlayerInMenu();
        LoadFresh();
        for (int group = 0; group < 14; ++group) {
            for (int level = 1; level <= 15; ++level) {
                Gun gun;
                gun.id = group * 15 + level;
                gun.gunID = group + 1;
                gun.damage = 10 * level;
                gun.damageUnderwater = level;
                GameDataHolder::guns.Add(gun.id, gun);
            }
        }
    }
    // Sets the owned level per group: groups not named drop to level 0, so no level leaks from one
    // case into the next. gunStatus is written just for the named groups, and a status set earlier
    // stays. A test that needs another status has to set it after this call.
    static void Own(const std::map<int, int>& levels) {
        for (int group = 0; group < 14; ++group) PlayerData::prefs().ownedGuns[group] = 0;
        for (const auto& [group, level] : levels) {
            PlayerData::prefs().ownedGuns[group] = level;
            PlayerData::prefs().gunStatus[group] = GunStatus::Owned;
        }
    }
    static GameMissionData MissionOf(MissionModes type, int recommended, int levelID = 1) {
        GameMissionData mission;
        mission.type = type;
        mission.recommendedDamage = recommended;
        mission.levelID = levelID;
        return mission;
    }
};

// The answer pairs a status with a gun id, and what the id means depends on the status. Selected
// names the equipped gun and Owned the level the player has, whereas Upgrade and Buy name level 1
// of the group on offer.
TEST_F(GunRecordTest, TheSearchFindsTheEquippedThenOwnedThenUpgradeThenBuyInTheFixedGroupOrder) {
    struct Case {
        const char* name;
        std::map<int, int> owned;
        int equipped;
        int recommended;
        GunRecommendData expected;
    };
    // Traced: in the second case groups 1 and 13 both deal 50 at level 5, and the answer is 13 *
    // 15 + 5 = 200, so group 13 is asked first. In the third, group 0 wins over 13 and 5 with id
    // 9. In the fourth, level 4 deals 40 of the wanted 50; the group can still reach it, so the
    // answer is Upgrade with 3 * 15 + 1 = 46. A top level deals 150, which is why 150 still finds
    // a gun and 151 ends in ErrorInContent.
    const Case cases[] = {
        {"the equipped gun with exactly the damage", {{1, 5}}, 20, 50, {Status::Selected, 20}},
        {"a later normal group before an earlier one",
         {{1, 5}, {13, 5}, {2, 1}},
         32,
         50,
         {Status::Owned, 200}},
        {"premium groups before normal ones, from the array's end",
         {{13, 9}, {5, 9}, {0, 9}},
         196,
         90,
         {Status::Owned, 9}},
        {"an owned level, not the top one, is compared", {{3, 4}}, 49, 50, {Status::Upgrade, 46}},
        {"upgrade also searches premium first", {{2, 1}, {8, 1}}, 31, 100, {Status::Upgrade, 121}},
        {"buy offers the first normal group, owned or not", {{1, 1}}, 16, 150, {Status::Upgrade, 16}},
        {"buy never offers a premium group", {}, 16, 150, {Status::Buy, 16}},
        {"no gun reaches the damage", {{0, 15}}, 15, 151, {Status::ErrorInContent, 0}},
        {"an equipped id without a record is no equipped gun", {{4, 10}}, 999, 100, {Status::Owned, 70}},
        {"the same with nothing owned", {}, 0, 10, {Status::Buy, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(c.owned);
        PlayerData::prefs().equippedGunID = c.equipped;
        EXPECT_EQ(DamageChecker::CheckGunRecommendedDamage(MissionOf(MissionModes::Mission, c.recommended)),
                  c.expected);
    }
}

// Level id 100 stands for the underwater map here. The mission kind matters as well as the map: a
// main mission or a boss with the same level id is still measured by the normal damage.
TEST_F(GunRecordTest, OnlyFreelanceAndDailyMissionsOnTheUnderwaterMapCompareUnderwaterDamage) {
    Own({{1, 5}});
    PlayerData::prefs().equippedGunID = 20;  // 50 damage, 5 under water
    struct Case {
        const char* name;
        MissionModes type;
        int levelID;
        GunRecommendData expected;
    };
    // The wanted damage is 10 throughout. The equipped gun's 50 passes on land, but its 5 under
    // water does not; group 1 reaches 10 under water at level 10, hence Upgrade with id 16. A
    // mission without a kind answers id -1, unlike the 0 given when no gun is strong enough.
    const Case cases[] = {
        {"underwater prey", MissionModes::FreelancePrey, 100, {Status::Upgrade, 16}},
        {"underwater hunter", MissionModes::FreelanceHunter, 100, {Status::Upgrade, 16}},
        {"underwater daily hunt", MissionModes::DailyHunting, 100, {Status::Upgrade, 16}},
        {"prey on land", MissionModes::FreelancePrey, 3, {Status::Selected, 20}},
        {"an underwater main mission", MissionModes::Mission, 100, {Status::Selected, 20}},
        {"an underwater boss", MissionModes::Boss, 100, {Status::Selected, 20}},
        {"no mission kind", MissionModes::None, 1, {Status::ErrorInContent, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DamageChecker::CheckGunRecommendedDamage(MissionOf(c.type, 10, c.levelID)), c.expected);
    }
}

// Keys and values are gun ids, group * 15 + level. Key 78, group 5 at level 3, leads to 124, group
// 8 at level 4. The top levels have no higher level to go to and spill into the next group: 90
// leads to 91, group 6 at level 1, and 133 to 135 lead to 136, group 9 at level 1.
TEST(UpdateBonusesMap, HoldsTheThirtyPairsOfTheOldLayout) {
    std::map<int, int> expected;
    for (int level = 1; level <= 14; ++level)
        expected[75 + level] = 8 * 15 + level + 1;  // group 8, one level higher
    expected[90] = 91;
    for (int level = 1; level <= 11; ++level)
        expected[120 + level] = 7 * 15 + level + 4;  // group 7, four levels higher
    expected[132] = 120;
    for (int id = 133; id <= 135; ++id) expected[id] = 136;
    EXPECT_EQ(UpdateBonuses::update103Map, expected);
    // 14 + 1 + 11 + 1 + 3 pairs. The count also guards the expected map, where two loops writing
    // the same key would silently leave fewer entries.
    EXPECT_EQ(UpdateBonuses::update103Map.size(), 30U);
}

TEST_F(GunRecordTest, TheGiftOf103IsGivenOnceForTheOneOldGroupAndTheBestGunIsEquipped) {
    struct Case {
        const char* name;
        float version;
        std::map<int, int> owned;
        std::map<int, int> afterwards;
        int equippedAfter;
    };
    // Traced for the fourth case: group 8 at level 1 is id 121, which maps to 110, group 7 at
    // level 5. That beats the owned level 3 and replaces it. With level 6 owned the gift is
    // dropped, yet the strongest gun, id 111, is still equipped.
    const Case cases[] = {
        {"group 5 at its top becomes group 6 at level 1", 1.0f, {{5, 15}}, {{5, 15}, {6, 1}}, 90},
        {"group 5 below its top becomes group 8 a level higher", 1.0f, {{5, 3}}, {{5, 3}, {8, 4}}, 124},
        {"with both, only group 8 is compensated", 1.02f, {{5, 2}, {8, 12}}, {{5, 2}, {8, 12}, {7, 15}}, 120},
        {"a lower owned level of the new group is replaced", 1.0f, {{8, 1}, {7, 3}}, {{8, 1}, {7, 5}}, 110},
        {"the same level counts as at least", 1.0f, {{8, 1}, {7, 5}}, {{8, 1}, {7, 5}}, 110},
        {"a higher owned level receives nothing", 1.0f, {{8, 1}, {7, 6}}, {{8, 1}, {7, 6}}, 111},
        {"group 8 at the top becomes group 9 at level 1", 1.0f, {{8, 15}}, {{8, 15}, {9, 1}}, 135},
        {"a record of 1.03 receives nothing and equips nothing", 1.03f, {{5, 15}}, {{5, 15}}, 16},
        {"a new record receives nothing and equips nothing", 0.0f, {}, {}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(c.owned);
        PlayerData::prefs().lastAppVersion = c.version;
        // Id 16 belongs to group 1, which no case owns, so finding it again afterwards proves that
        // nothing was equipped.
        PlayerData::prefs().equippedGunID = 16;
        UpdateBonuses::CheckUpdateBonuses();
        std::map<int, int> owned;
        for (int group = 0; group < 14; ++group) {
            if (PlayerData::GetOwnedGun(group) > 0) owned[group] = PlayerData::GetOwnedGun(group);
        }
        EXPECT_EQ(owned, c.afterwards);
        EXPECT_EQ(PlayerData::prefs().equippedGunID, c.equippedAfter);
        EXPECT_FLOAT_EQ(PlayerData::prefs().lastAppVersion, UpdateBonuses::kVersion103);
        // A second menu start gives nothing more.
        UpdateBonuses::CheckUpdateBonuses();
        // Group 7 is where a repeated gift would show. In the second case the first start grants
        // group 8 at level 4, id 124, and a second pass over the map would turn that into 113,
        // group 7 at level 8.
        EXPECT_EQ(PlayerData::GetOwnedGun(7), owned.contains(7) ? owned[7] : 0);
    }
}

TEST_F(GunRecordTest, TheStoredVersionIsWrittenAtOnceAndAGiftEndsAnImportOfTheNewGroup) {
    Own({{5, 15}, {6, 0}});
    // Has to follow Own, which marks group 6 as Owned even though its level is 0.
    PlayerData::prefs().gunStatus[6] = GunStatus::Importing;
    engine::Prefs::SetInt("gunImportTimePrefs6", 600);
    engine::Prefs::SetString("gunImportDatePrefs6", "1/1/2026 12:00:00 PM");
    PlayerData::prefs().lastAppVersion = 1.0f;
    UpdateBonuses::CheckUpdateBonuses();
    EXPECT_EQ(PlayerData::GetGunStatus(6), GunStatus::Owned);
    EXPECT_EQ(PlayerData::GetOwnedGun(6), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("gunImportTimePrefs6"));
    EXPECT_FALSE(engine::Prefs::HasKey("gunImportDatePrefs6"));
    EXPECT_TRUE(PlayerData::IsImported(6));
    EXPECT_EQ(PlayerData::GetGunStatus(5), GunStatus::Owned) << "the old group keeps its state";
    ASSERT_TRUE(engine::Prefs::WaitForWrites());
    // Looks into the saved text instead of the field in memory, once the pending writes are done.
    EXPECT_NE(engine::Prefs::GetString("FullSnapShot").find("\"lastAppVersion\":1.03"), std::string::npos);
}

}  // namespace
