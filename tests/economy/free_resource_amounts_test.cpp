// What a free-resource row pays: the tuned amounts of rows 1 to 3 by the
// last unlocked map, capped at tier 5, read the same by every reader and
// never written into the shared rows.

#include "game/economy/free_resource_amounts.h"

#include <gtest/gtest.h>

#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "tests/data/prefs_test_support.h"

namespace {

class FreeResourceAmountsTest : public prefs_testing::SavedStateTest {
protected:
    FreeResourceAmountsTest() {
        GameDataHolder::LoadShopItems();
        PlayerInMenu();
        LoadFresh();
    }
    static void StoreTier(int tier) { PlayerData::prefs().latestTier = tier; }
};

TEST_F(FreeResourceAmountsTest, RowsOneToThreePayTheTunedAmountOfTheTier) {
    // The shipped tuning: "SliderDiamonds" 10, "SliderGold_Tier"t 500 to 8000,
    // "shareOrVideoEnergy_Tier"t 2 to 6.
    struct Case {
        int lastUnlockedMap;
        int diamonds;
        int gold;
        int energy;
    };
    const Case cases[] = {
        {0, 10, 500, 2},  // before the first unlock: tier 1
        {1, 10, 500, 2}, {3, 10, 2000, 4}, {5, 10, 8000, 6}, {8, 10, 8000, 6},  // above 5: the tier-5 keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastUnlockedMap);
        StoreTier(c.lastUnlockedMap);
        EXPECT_EQ(FreeResourceAmounts::FirstAmount(FreeResourceAmounts::kFreeDiamondsRow), c.diamonds);
        EXPECT_EQ(FreeResourceAmounts::FirstAmount(FreeResourceAmounts::kFreeGoldRow), c.gold);
        EXPECT_EQ(FreeResourceAmounts::FirstAmount(FreeResourceAmounts::kFreeEnergyRow), c.energy);
    }
}

TEST_F(FreeResourceAmountsTest, TheSharedRowsKeepTheirTableAmounts) {
    StoreTier(4);
    const ShopItemData& gold =
        **GameDataHolder::shopFreeResourceItems.Find(FreeResourceAmounts::kFreeGoldRow);
    const int tableAmount = gold.FirstAmount();
    EXPECT_EQ(FreeResourceAmounts::FirstAmount(gold), 4000);
    EXPECT_EQ(gold.FirstAmount(), tableAmount) << "a reader must not depend on which page wrote the row";
}

TEST_F(FreeResourceAmountsTest, OtherRowsPayTheirTableAmount) {
    StoreTier(5);
    // Row 0 is the offer wall: its table amount is -1 (no amount shown).
    EXPECT_EQ(FreeResourceAmounts::FirstAmount(0), -1);
    EXPECT_EQ(FreeResourceAmounts::FirstAmount(99), -1) << "no such row";

    ShopItemData energyPack;  // another group's row with the same key as a tuned one
    energyPack.type = ShopItemTypes::ShopEnergy;
    energyPack.order = FreeResourceAmounts::kFreeGoldRow;
    energyPack.shopItemPurchaseItemAmount = std::vector<int>{25};
    EXPECT_EQ(FreeResourceAmounts::FirstAmount(energyPack), 25);
}

}  // namespace
