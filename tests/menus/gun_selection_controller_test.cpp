// The gun page's status of a gun group, as the strip and the next-gun
// queries read it without the page.

#include "game/menus/gun_selection_controller.h"

#include <gtest/gtest.h>

#include "game/core/constants.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/player/gun.h"
#include "tests/data/prefs_test_support.h"

namespace {

using GunState = GunStatusHelper::GunState;

class GunSelectionControllerTest : public prefs_testing::SavedStateTest {
protected:
    GunSelectionControllerTest() {
        PlayerInMenu();
        LoadFresh();
        // Group g's guns unlock at map tier g (level 1) and g + 10 (the other levels).
        AddGunTable([](Gun& gun, int group, int level) { gun.mapLockMin = level == 1 ? group : group + 10; });
    }
};

TEST_F(GunSelectionControllerTest, AGroupsStateFollowsItsSavedStatusTheEquippedGunAndItsOwnMapLock) {
    struct Case {
        const char* name;
        int group;
        GunStatus status;
        int equippedGunID;
        int latestTier;
        GunState state;
    };
    const Case cases[] = {
        {"owned and equipped", 4, GunStatus::Owned, 4 * 15 + 7, 1, GunState::Equipped},
        {"owned, another group equipped", 4, GunStatus::Owned, 16, 1, GunState::TapToEquip},
        {"importing counts as owned", 4, GunStatus::Importing, 4 * 15 + 1, 1, GunState::Equipped},
        {"equipped id beyond the table matches no group", 4, GunStatus::Owned, 500, 1, GunState::TapToEquip},
        {"not owned, below its map lock", 4, GunStatus::NotOwned, 16, 3, GunState::CompleteWorld},
        {"not owned, at its map lock", 4, GunStatus::NotOwned, 16, 4, GunState::BuyToEquip},
        {"not owned and equipped still needs buying", 2, GunStatus::NotOwned, 2 * 15 + 1, 5,
         GunState::BuyToEquip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().gunStatus.at(c.group) = c.status;
        PlayerData::prefs().equippedGunID = c.equippedGunID;
        PlayerData::prefs().latestTier = c.latestTier;
        EXPECT_EQ(GunSelectionController::GetGunStatus(c.group), c.state);
    }
}

TEST_F(GunSelectionControllerTest, TheLockIsTheAskedGroupsNotThatOfTheGunThePageShows) {
    PlayerData::prefs().latestTier = 3;
    PlayerData::SetSelectedGunID(9 * 15 + 1);  // the page shows group 9, locked until tier 9
    EXPECT_EQ(GunSelectionController::GetGunStatus(2), GunState::BuyToEquip);
    PlayerData::SetSelectedGunID(1 * 15 + 1);  // group 1, open since tier 1
    EXPECT_EQ(GunSelectionController::GetGunStatus(12), GunState::CompleteWorld);
}

}  // namespace
