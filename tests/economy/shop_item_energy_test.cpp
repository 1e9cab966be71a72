// The energy cards' rules: the refill price from the missing share of the
// maximum (shown and charged the same), the refill refused whenever it may
// not take its price, and unlimited energy reaching the top bar and open pages.

#include "game/economy/shop_item_energy.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/economy/energy_unlimited.h"
#include "game/menus/top_bar_controller.h"
#include "tests/data/energy_test_support.h"

namespace {

// Checks the refill from its price calculation to the charge, then the switch to unlimited energy.
// RefillPrice works either on plain numbers or on a row together with the player's stored energy,
// and RefillEnergy must charge that same price before filling up. The fixture supplies a row
// costing 50 diamonds for a full refill, and tests set the stored energy and diamonds first
// because both decide the outcome. EnergyUnlimited is reset before and after each test, as its
// state is static.
class ShopItemEnergyTest : public energy_testing::EnergyTest {
protected:
    ShopItemEnergyTest() {
        EnergyUnlimited::ResetForTesting();
        refillRow.type = ShopItemTypes::ShopEnergy;
        refillRow.shopItemCostCurrencyID = "1";
        refillRow.shopItemCost = 50;
    }
    ~ShopItemEnergyTest() override { EnergyUnlimited::ResetForTesting(); }

    static void StoreDiamonds(int value) { PlayerData::prefs().diamonds = value; }

    ShopItemData refillRow;
};

TEST_F(ShopItemEnergyTest, TheRefillPriceIsTheTruncatedShareOfTheFullCost) {
    struct Case {
        float fullCost;
        int energy;
        int maximum;
        int price;
    };
    // The price is fullCost * (maximum - energy) / maximum with the fraction dropped: 10 * 12 / 25
    // = 4.8 gives 4. The last two rows guard against a negative price and a division by zero.
    const Case cases[] = {
        {50, 3, 10, 35},  // 0.7 of 50, exactly: float rounding must not make it 34
        {10, 0, 25, 10},  // empty: the full cost
        {10, 24, 25, 0},  // 0.4 truncated
        {10, 13, 25, 4},  // 4.8 truncated
        {50, 10, 10, 0},  // full
        {50, 12, 10, 0},  // above the maximum: nothing missing
        {50, 3, 0, 0},    // no maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fullCost << " for " << c.energy << "/" << c.maximum);
        EXPECT_EQ(ShopItemEnergy::RefillPrice(c.fullCost, c.energy, c.maximum), c.price);
    }
    EXPECT_FLOAT_EQ(ShopItemEnergy::EnergyRefillAmount(3, 10), 0.7f);
    // Energy above the maximum gives a share of 0, not -0.2.
    EXPECT_FLOAT_EQ(ShopItemEnergy::EnergyRefillAmount(12, 10), 0.0f);
}

TEST_F(ShopItemEnergyTest, ARefillTakesThePriceItShowsAndFillsTheEnergy) {
    StoreEnergy(3);
    // 40 covers the partial price of 35 but not the full cost of 50, so a refill that demanded the
    // full cost would fail here.
    StoreDiamonds(40);
    ASSERT_EQ(ShopItemEnergy::RefillPrice(refillRow), 35);
    EXPECT_TRUE(ShopItemEnergy::RefillEnergy(refillRow));
    EXPECT_EQ(PlayerData::diamonds(), 5);
    EXPECT_EQ(PlayerData::energy(), kMaximum);
}

TEST_F(ShopItemEnergyTest, ARefillThatMayNotTakeItsPriceChangesNothing) {
    struct Case {
        const char* name;
        int energy;
        int diamonds;
        bool unlimited;
        const char* currency;
    };
    // Each row breaks one condition and meets the others; 34 diamonds is one short of the price of
    // 35 at energy 3.
    const Case cases[] = {
        {"diamonds short", 3, 34, false, "1"},
        {"unlimited energy", 3, 100, true, "1"},
        {"full energy", kMaximum, 100, false, "1"},
        {"not paid in a currency", 3, 100, false, "$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreEnergy(c.energy);
        StoreDiamonds(c.diamonds);
        // Set on every row, including the false ones, so the unlimited row does not decide the
        // rows after it.
        PlayerData::prefs().unlimitedEnergy = c.unlimited;
        refillRow.shopItemCostCurrencyID = c.currency;
        EXPECT_FALSE(ShopItemEnergy::RefillEnergy(refillRow));
        EXPECT_EQ(PlayerData::diamonds(), c.diamonds);
        EXPECT_EQ(PlayerData::energy(), c.energy);
    }
}

TEST_F(ShopItemEnergyTest, ASecondRefillOfTheSamePopupFindsNothingToRefill) {
    StoreEnergy(3);
    // 70 pays for two refills at 35, so the second refusal can only come from the energy being
    // full, not from a lack of diamonds.
    StoreDiamonds(70);
    EXPECT_TRUE(ShopItemEnergy::RefillEnergy(refillRow));
    EXPECT_FALSE(ShopItemEnergy::RefillEnergy(refillRow));
    EXPECT_EQ(PlayerData::diamonds(), 35);
}

TEST_F(ShopItemEnergyTest, UnlimitedEnergyFillsTheTopBarAndReachesOpenPages) {
    engine::GameObject& bar = engine::GameObject::Create("TopBar");
    engine::GameObject& label = engine::GameObject::Create("Energy");
    auto& topBar = bar.AddComponent<TopBarController>();
    topBar.energy = engine::Ref<StringLabel>(label.AddComponent<StringLabel>());
    TopBarController::instance = engine::Ref<TopBarController>(topBar);
    StoreEnergy(3);
    // The bar keeps its own energy figure, so it starts at 3 to make the later rise to the maximum
    // visible.
    topBar.currentEnergy = 3;
    int raised = 0;
    EnergyUnlimited::UnlimitedEvent.Add(*this, [&raised] {
        ++raised;
        // Checked inside the listener: the flag must already be set when the event fires, because
        // a page that reacts by reading it would otherwise still see limited energy.
        EXPECT_TRUE(PlayerData::prefs().unlimitedEnergy);
    });

    ShopItemEnergy::SetEnergyToUnlimited();

    EXPECT_EQ(PlayerData::energy(), kMaximum);
    EXPECT_EQ(topBar.currentEnergy, kMaximum);
    EXPECT_TRUE(PlayerData::prefs().unlimitedEnergy);
    EXPECT_EQ(raised, 1);
}

// No bar is created here, so the stored energy has to reach the maximum without one.
TEST_F(ShopItemEnergyTest, UnlimitedEnergyWithoutATopBarStillTurnsOn) {
    StoreEnergy(3);
    ShopItemEnergy::SetEnergyToUnlimited();
    EXPECT_EQ(PlayerData::energy(), kMaximum);
    EXPECT_TRUE(PlayerData::prefs().unlimitedEnergy);
}

}  // namespace
