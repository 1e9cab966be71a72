// Buying usable items for diamonds, on the items page and from the HUD
// button: whole prices (a fractional table price is a logged content error),
// the checked spend that refuses a short balance, the first-buy bounty
// counting distinct kinds, and the HUD button's use rules and lock.

#include "game/economy/usable_items.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/reset_handler.h"
#include "game/core/time_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/tsv_data.h"
#include "game/economy/special_item_control.h"
#include "game/fx/infra_vision_helper.h"
#include "game/mission/game_status_holder.h"
#include "tests/data/energy_test_support.h"

namespace {

// These numbers index the record's item counts, and the button tests also use them as shop row
// ids, so both numberings have to stay aligned.
constexpr int kPowerRecharger = 0;
constexpr int kStunGrenade = 1;
constexpr int kCrystalBullet = 2;

class UsableItemsTest : public energy_testing::EnergyTest {
protected:
    // Loads the shop tables before a test body runs, because the button tests look up their price
    // rows there. The grenade row is built by hand instead, so the plain buy tests don't depend on
    // shipped prices.
    UsableItemsTest() {
        GameDataHolder::LoadShopItems();
        // Currency id "1" makes the price payable in diamonds; TryBuy refuses a row with an id
        // such as "Watch Movie".
        grenadeRow.shopItemCostCurrencyID = "1";
        grenadeRow.shopItemCost = 10;
        // A fresh record holds some of each; the tests count from none.
        for (int no : {kPowerRecharger, kStunGrenade, kCrystalBullet}) PlayerData::SetItem(no, 0);
    }
    // Sets the balance outright in the record instead of adding to it, so each test knows the
    // exact amount before a buy.
    static void StoreDiamonds(int value) { PlayerData::prefs().diamonds = value; }
    static std::string BoughtKinds() { return engine::Prefs::GetString(UsableItems::kBoughtKindsKey, ""); }

    // Tests may edit this row freely, since gtest builds a new fixture for each test.
    ShopItemData grenadeRow;
};

TEST_F(UsableItemsTest, TheFirstBuyBountyCountsDistinctKindsOnce) {
    UsableItems::AddItem(kStunGrenade, false);
    UsableItems::AddItem(kStunGrenade, false);
    UsableItems::AddItem(kCrystalBullet, true);
    EXPECT_EQ(PlayerData::GetItem(kStunGrenade), 2);
    EXPECT_EQ(PlayerData::GetItem(kCrystalBullet), 1);
    // Three buys of two kinds: the second grenade raises the item count but adds no entry here, so
    // the bounty stands at 2, not 3.
    EXPECT_EQ(BoughtKinds(), "1;2;");
    EXPECT_EQ(PlayerData::GetBountyProgress(UsableItems::kBountyKey), 2);
}

TEST_F(UsableItemsTest, ABuyTakesTheWholePriceOrRefusesAndChangesNothing) {
    StoreDiamonds(15);
    EXPECT_TRUE(UsableItems::TryBuy(kStunGrenade, grenadeRow));
    EXPECT_EQ(PlayerData::diamonds(), 5);
    EXPECT_EQ(PlayerData::GetItem(kStunGrenade), 1);

    EXPECT_FALSE(UsableItems::TryBuy(kStunGrenade, grenadeRow)) << "5 does not cover 10";
    EXPECT_EQ(PlayerData::diamonds(), 5);
    EXPECT_EQ(PlayerData::GetItem(kStunGrenade), 1);

    grenadeRow.shopItemCostCurrencyID = "Watch Movie";
    // The balance far exceeds the price of 10, so only the currency can cause this refusal.
    StoreDiamonds(100);
    EXPECT_FALSE(UsableItems::TryBuy(kStunGrenade, grenadeRow)) << "not paid in a currency";
    EXPECT_EQ(PlayerData::diamonds(), 100);
}

TEST_F(UsableItemsTest, AFractionalDiamondPriceIsLoadedWholeAndLogged) {
    // Row 41 carries the fractional diamond price, row 42 a whole one, and row 43 a fractional
    // price in "$", which must pass unrounded. The lookups below go by orderID within a group, so
    // id 41 is special item 0.
    const std::string table =
        "id\tgroup\torderID\tcost_currency\tcost_quant\n"
        "41\tSpecialItems\t0\t1\t2.5\n"
        "42\tSpecialItems\t1\t1\t10\n"
        "43\tShopGold\t0\t$\t0.99";
    // Has to exist before the load, or the error for row 41 would not be captured.
    engine::LogCapture log;
    GameDataHolder::LoadShopItemsSplited(TSVData::GetDataFromTSVText(table, 0, 1), "test/shopitems");
    EXPECT_FLOAT_EQ((*GameDataHolder::shopSpecialItems.Find(0))->shopItemCost, 3);
    EXPECT_FLOAT_EQ((*GameDataHolder::shopSpecialItems.Find(1))->shopItemCost, 10);
    EXPECT_FLOAT_EQ((*GameDataHolder::shopGoldItems.Find(0))->shopItemCost, 0.99f) << "store prices stay";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("test/shopitems: row id 41"));

    // Shown, compared and taken as the same 3.
    ShopItemData row = **GameDataHolder::shopSpecialItems.Find(0);
    // With 2 diamonds, a price cut down to 2 would pass as affordable; the loaded price of 3 must
    // not.
    StoreDiamonds(2);
    EXPECT_FALSE(UsableItems::CanAfford(row));
    StoreDiamonds(3);
    EXPECT_TRUE(UsableItems::TryBuy(kPowerRecharger, row));
    EXPECT_EQ(PlayerData::diamonds(), 0);
}

class SpecialItemControlTest : public UsableItemsTest {
protected:
    SpecialItemControlTest() {
        engine::Resources::RegisterTemplate(
            "TimeManager", [](engine::GameObject& root) { root.AddComponent<TimeManager>(); });
    }
    // Each call makes a separate object, so a lock set on one button does not touch another.
    SpecialItemControl& Button(int no) {
        auto& button = engine::GameObject::Create("ItemButton").AddComponent<SpecialItemControl>();
        button.itemNo = no;
        button.shopItemID = no;  // the shipped rows 0 to 2 sell one item of that number
        return button;
    }
};

TEST_F(SpecialItemControlTest, WhoMayBeUsedNow) {
    SpecialItemControl& recharger = Button(kPowerRecharger);
    SpecialItemControl& grenade = Button(kStunGrenade);
    SpecialItemControl& bullet = Button(kCrystalBullet);
    SpecialItemControl& unknown = Button(7);

    GameStatusHolder::crystalBulletActive = false;
    EXPECT_TRUE(bullet.CanUse());
    GameStatusHolder::crystalBulletActive = true;
    EXPECT_FALSE(bullet.CanUse()) << "a crystal bullet is loaded";
    // The lock is set while no bullet is loaded, so the next check shows the effect of canUse
    // alone.
    bullet.canUse = false;
    GameStatusHolder::crystalBulletActive = false;
    EXPECT_TRUE(bullet.CanUse()) << "the bullet is never locked by the button";

    EXPECT_TRUE(grenade.CanUse());
    grenade.canUse = false;
    EXPECT_FALSE(grenade.CanUse());

    // Compared with the live state because the test does not set the charge itself: a full one
    // refuses the recharger.
    EXPECT_EQ(recharger.CanUse(), !InfraVisionHelper::IsFull());
    recharger.canUse = false;
    EXPECT_FALSE(recharger.CanUse());

    // Its canUse was never cleared, so the refusal comes from the item number 7.
    EXPECT_FALSE(unknown.CanUse());
}

TEST_F(SpecialItemControlTest, AGrenadeUseLocksTheButtonUntilAMissionRestart) {
    SpecialItemControl& grenade = Button(kStunGrenade);
    // Two grenades, so that the second tap still has one in stock and can be stopped only by the
    // lock.
    PlayerData::AddToItem(kStunGrenade, 2, false);
    grenade.TryUseItem();
    EXPECT_EQ(PlayerData::GetItem(kStunGrenade), 1);
    EXPECT_FALSE(grenade.canUse);
    grenade.TryUseItem();
    EXPECT_EQ(PlayerData::GetItem(kStunGrenade), 1) << "locked";
    // Must also cancel the pending unlock, not just set canUse again.
    grenade.ResetToDefault();
    EXPECT_TRUE(grenade.canUse);
    // 90 frames at 1/60 s are 1.5 s, well past the moment the one-second unlock would have fired.
    engine.RunFrames(90, 1.0f / 60.0f);
    EXPECT_TRUE(grenade.canUse) << "the stopped unlock does not come back";
}

TEST_F(SpecialItemControlTest, TheLockEndsAfterOneSecondOfTheGlobalTimeline) {
    SpecialItemControl& grenade = Button(kStunGrenade);
    PlayerData::AddToItem(kStunGrenade, 1, false);
    grenade.TryUseItem();
    // 54 frames make 0.9 s and the 12 after them 1.1 s, leaving a margin on both sides of the
    // one-second limit so that float rounding of frame times cannot decide the result.
    engine.RunFrames(54, 1.0f / 60.0f);
    EXPECT_FALSE(grenade.canUse) << "0.9 s";
    engine.RunFrames(12, 1.0f / 60.0f);
    EXPECT_TRUE(grenade.canUse) << "1.1 s";
}

TEST_F(SpecialItemControlTest, BuyAndUseTakesTheDiamondsOnceOrRefuses) {
    SpecialItemControl& grenade = Button(kStunGrenade);
    const ShopItemData* row = grenade.Row();
    ASSERT_NE(row, nullptr);
    // Read from the loaded row, so the test survives a price change as long as the row stays
    // priced in diamonds.
    const int price = *UsableItems::DiamondCost(*row);
    StoreDiamonds(price);

    EXPECT_TRUE(grenade.BuyAndUseItem());
    EXPECT_EQ(PlayerData::diamonds(), 0);
    EXPECT_EQ(PlayerData::GetItem(kStunGrenade), 0) << "bought and used at once";
    EXPECT_EQ(PlayerData::GetBountyProgress(UsableItems::kBountyKey), 1);

    // Lifts the lock left by the first use; otherwise the refusal below could come from the lock
    // instead of the empty balance.
    grenade.ResetToDefault();
    EXPECT_FALSE(grenade.BuyAndUseItem()) << "a second tap of the same popup";
    EXPECT_FALSE(grenade.BuyItem());
    EXPECT_EQ(PlayerData::diamonds(), 0);
    EXPECT_EQ(PlayerData::GetItem(kStunGrenade), 0);
}

}  // namespace
