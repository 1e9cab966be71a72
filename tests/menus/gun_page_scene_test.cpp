// The gun page in the shipped menu scene: the store's way to it.

#include <gtest/gtest.h>

#include "game/core/constants.h"
#include "game/economy/shop_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "tests/menus/menu_scene_support.h"

namespace {

class GunPageSceneTest : public menutest::MenuScene {};

TEST_F(GunPageSceneTest, TheStoreOpensTheGunPageOnTheGrantedGroupWithItsFirstLevelEquipped) {
    StartedUp();
    PlayerData::prefs().ownedGuns.at(5) = 1;
    PlayerData::prefs().gunStatus.at(5) = GunStatus::Owned;
    Enter();
    ASSERT_TRUE(ShopController::weaponPageOpener);
    ShopController::GoToWeaponPage(5);
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Gun);
    GunSelectionController* page = GunSelectionController::instance.Get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedGunGroup, 5);
    EXPECT_EQ(PlayerData::prefs().equippedGunID, 5 * Constants::gunUpgradeCount + 1);
    ASSERT_TRUE(MainMenuController::backButtonAction);
    MainMenuController::backButtonAction();
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Main);
}

}  // namespace
