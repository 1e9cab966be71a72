// The reward dispatcher: every reward id pays into its own store with the
// caller's options (item bar or not, top bar or not), an amount of 0 still
// goes through, and an id that names no reward, or a negative amount, is a
// logged content error that pays nothing.

#include "game/economy/reward_dispatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "game/core/global.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/shop_controller.h"
#include "game/player/item_bar.h"
#include "tests/data/energy_test_support.h"

namespace {

class RewardDispatcherTest : public energy_testing::EnergyTest {
protected:
    struct Balances {
        int gold;
        int diamonds;
        std::array<int, 3> items;
        int energy;
        bool operator==(const Balances&) const = default;
    };
    // The three item counts differ from one another, so a payment to the wrong slot can't look
    // right by chance.
    static constexpr Balances kStart{100, 7, {1, 2, 3}, 4};

    static void StartFrom(const Balances& start) {
        PrefsContainer& record = PlayerData::prefs();
        record.gold = start.gold;
        record.diamonds = start.diamonds;
        record.usableItems.assign(start.items.begin(), start.items.end());
        StoreEnergy(start.energy);
        // Cleared after the balances are written, so a true value later comes from the payment and
        // not from this preparation.
        PlayerPrefsController::lateSave = false;
    }
    // Expects three usable items in the record, which StartFrom puts there.
    [[nodiscard]] static Balances Now() {
        const PrefsContainer& record = PlayerData::prefs();
        return {record.gold,
                record.diamonds,
                {record.usableItems[0], record.usableItems[1], record.usableItems[2]},
                record.energy};
    }
    static Balances With(int gold, int diamonds, std::array<int, 3> items, int energy) {
        return {gold, diamonds, items, energy};
    }
};

TEST_F(RewardDispatcherTest, EachIdPaysIntoItsOwnStoreAndAnUnknownIdPaysNothing) {
    struct Case {
        const char* name;
        int id;
        int amount;
        bool paid;
        Balances after;
    };
    // An item's slot is its id minus 4: id 5 with amount 2 turns {1, 2, 3} into {1, 4, 3}. Energy
    // is the one store here with a ceiling, so 4 + 30 ends at kMaximum and still counts as paid.
    // An amount of 0 also returns true and requests a save, unlike the refused rows, which leave
    // the same balances.
    const Case cases[] = {
        {"1 diamonds", 1, 5, true, With(100, 12, {1, 2, 3}, 4)},
        {"3 gold", 3, 40, true, With(140, 7, {1, 2, 3}, 4)},
        {"4 power recharger, item 0", 4, 2, true, With(100, 7, {3, 2, 3}, 4)},
        {"5 stun grenade, item 1", 5, 2, true, With(100, 7, {1, 4, 3}, 4)},
        {"6 crystal bullet, item 2", 6, 2, true, With(100, 7, {1, 2, 5}, 4)},
        {"7 energy", 7, 3, true, With(100, 7, {1, 2, 3}, 7)},
        {"energy beyond the maximum stops there", 7, 30, true, With(100, 7, {1, 2, 3}, kMaximum)},
        {"an amount of 0 goes through", 3, 0, true, kStart},
        {"2 is no reward", 2, 5, false, kStart},
        {"0 is no reward", 0, 5, false, kStart},
        {"8 is no reward", 8, 5, false, kStart},
        {"a negative amount is refused", 1, -5, false, kStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom(kStart);
        // A new capture for each case, so the count below holds that case's errors alone.
        engine::LogCapture log;
        EXPECT_EQ(RewardDispatcher::Pay(c.id, c.amount), c.paid);
        EXPECT_EQ(Now(), c.after);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.paid ? 0 : 1);
        EXPECT_EQ(log.Contains("content error"), !c.paid);
        EXPECT_EQ(PlayerPrefsController::lateSave, c.paid) << "a payment requests a save, a refusal none";
    }
}

TEST_F(RewardDispatcherTest, GoldAndDiamondsCountOnTheTopBarOnlyWhenAsked) {
    std::vector<std::string> handed;
    // The handler adds the gold itself because the dispatcher leaves that to the top bar. If both
    // added it, the 40 gold would count twice and the final balance would be 190 instead of 150.
    ShopController::topBarGoldChange = [&](int amount, float time, bool send, bool add) {
        handed.push_back("gold " + std::to_string(amount) + " " + std::to_string(time) + " " +
                         std::to_string(send) + " " + std::to_string(add));
        PlayerData::AddGold(amount, send, add);
    };
    ShopController::topBarDiamondsChange = [&](int amount, bool send, bool add) {
        handed.push_back("diamonds " + std::to_string(amount) + " " + std::to_string(send) + " " +
                         std::to_string(add));
        PlayerData::AddDiamonds(amount, send, add);
    };
    StartFrom(kStart);

    // The first call turns sendUserData off and the second leaves it at its default, so the
    // recorded lines show 0 for the gold and 1 for the diamonds.
    EXPECT_TRUE(RewardDispatcher::Pay(3, 40, {.onTopBar = true, .sendUserData = false}));
    EXPECT_TRUE(RewardDispatcher::Pay(1, 5, {.onTopBar = true}));
    EXPECT_TRUE(RewardDispatcher::Pay(3, 10, {.onTopBar = false}));
    EXPECT_TRUE(RewardDispatcher::Pay(1, 1, {.onTopBar = false}));

    // Two lines for four payments: those made with onTopBar false bypass the handlers. The gold
    // line also fixes the count-up time at 1 second.
    EXPECT_EQ(handed, (std::vector<std::string>{"gold 40 1.000000 0 1", "diamonds 5 1 1"}));
    // Both routes add up: 100 + 40 + 10 gold and 7 + 5 + 1 diamonds.
    EXPECT_EQ(Now(), With(150, 13, {1, 2, 3}, 4)) << "every amount reaches the balance";
    EXPECT_EQ(PlayerData::totalGoldGained(), 50);
}

// The item bar holds the menu's animation lock while it counts up; an item
// paid past the bar takes no lock and leaves the bar hidden.
TEST_F(RewardDispatcherTest, ItemsGoThroughTheItemBarOnlyWhenAsked) {
    ItemBar& bar = engine::GameObject::Create("ItemBar").AddComponent<ItemBar>();
    // The dispatcher has no bar passed to it, so the test first makes sure that the shared
    // reference points to this one.
    ASSERT_EQ(ItemBar::instance.Get(), &bar);
    Global::SetActivePage(Global::MenuPages::Main);
    StartFrom(kStart);

    // The payment past the bar goes first, while the counter is still 0; after the other one a
    // lock already held would blur the result.
    EXPECT_TRUE(RewardDispatcher::Pay(5, 2, {.throughItemBar = false}));
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_TRUE(RewardDispatcher::Pay(6, 1, {.throughItemBar = true}));
    EXPECT_EQ(Global::animationCounter(), 1);
    // Read with no frame run in between: both items are in the record at once, 2 + 2 and 3 + 1,
    // even while the bar is still counting up.
    EXPECT_EQ(Now(), With(100, 7, {1, 4, 4}, 4));
}

}  // namespace

namespace {

// The log names an amount by its reward, as the calendar's claim line always
// did: a bare "N of reward K" left the reader to look the id up.
TEST(RewardDispatcherLogText, AnAmountIsNamedByItsReward) {
    struct Case {
        const char* name;
        int rewardID;
        int amount;
        const char* text;
    };
    // The last row has an id without a name: the text keeps the number and leaves out the
    // brackets, so a bad id can still be read in the log.
    const Case cases[] = {
        {"diamonds", RewardDispatcher::kDiamonds, 2, "2 of reward 1 (diamonds)"},
        {"gold", RewardDispatcher::kGold, 50, "50 of reward 3 (gold)"},
        {"energy", RewardDispatcher::kEnergy, 5, "5 of reward 7 (energy)"},
        {"an id that names no reward", 2, 1, "1 of reward 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RewardDispatcher::LogText(c.rewardID, c.amount), c.text);
    }
}

}  // namespace
