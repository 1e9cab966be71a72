// The balance change path: without a top bar the sign of the amount picks the
// PlayerData call (0 counts as a gain, which reports the total of gold gained
// to its leaderboard), only gains grow that total, and every change requests
// a save; with a top bar the whole change is handed to it. The checked
// spends take a covered price through the path and refuse any other.

#include "game/economy/shop_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/data/player_prefs_controller.h"
#include "game/services/leaderboards.h"
#include "tests/data/prefs_test_support.h"

namespace {

// Runs ShopController's static balance calls against a freshly loaded saved state and reads the
// outcome back from PlayerData, Leaderboards and the lateSave flag. StartFrom must run before each
// call under test, because the record, the leaderboards and the flag are shared static state that
// a previous table row has already changed. A top bar is simulated by assigning the
// topBarGoldChange or topBarDiamondsChange hook; tests that assign neither exercise the direct
// path. These hooks capture locals of the test by reference, so they are valid only while its body
// runs.
class ShopControllerTest : public prefs_testing::SavedStateTest {
protected:
    ShopControllerTest() {
        PlayerInMenu();
        LoadFresh();
    }
    static constexpr int kGoldGainedSlot = 8;
    // Not zero, so a total that is added to can be told from one that is overwritten: a gain of 40
    // must give 100, not 40.
    static constexpr int kGainedBefore = 60;

    // Writes the record's fields directly, so the setup itself goes through no gain or spend call.
    // The save flag is cleared here, so a true value seen later comes from the call under test.
    static void StartFrom(int gold, int diamonds) {
        PrefsContainer& record = PlayerData::prefs();
        record.gold = gold;
        record.diamonds = diamonds;
        record.totalGoldGained = kGainedBefore;
        Leaderboards::ResetForTesting();
        PlayerPrefsController::lateSave = false;
    }
};

TEST_F(ShopControllerTest, WithoutATopBarGoldGoesToTheAddOrSpendCallBySign) {
    struct Case {
        const char* name;
        int amount;
        // False means the balance already holds the change: gold stays at 100, yet a gain of 40
        // still moves the total gained from 60 to 100.
        bool addToBalance;
        int expectedGold;
        int expectedGained;
        // The reported figure is the running total, not the amount: a change of 0 reports 60.
        // Since the total starts at 60, a 0 here cannot be mistaken for a report.
        std::int64_t expectedReported;  // on the gold-gained leaderboard; 0: never reported
    };
    const Case cases[] = {
        {"a gain adds and counts as gained", 40, true, 140, 100, 100},
        {"0 takes the add branch: reported, nothing gained", 0, true, 100, 60, 60},
        {"a spend never touches the total gained", -30, true, 70, 60, 0},
        {"a gain already in the balance is still counted", 40, false, 100, 100, 100},
        {"a spend already taken is not counted", -30, false, 100, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom(100, 7);
        ShopController::ChangeGoldBalance(c.amount, 2.0f, true, c.addToBalance);
        EXPECT_EQ(PlayerData::gold(), c.expectedGold);
        EXPECT_EQ(PlayerData::totalGoldGained(), c.expectedGained);
        EXPECT_EQ(Leaderboards::leaderboards[kGoldGainedSlot].Value, c.expectedReported);
        // The diamonds stay at their starting 7, which catches a change applied to the wrong
        // currency.
        EXPECT_EQ(PlayerData::diamonds(), 7);
        EXPECT_TRUE(PlayerPrefsController::lateSave) << "no save requested";
    }
}

TEST_F(ShopControllerTest, WithoutATopBarDiamondsChangeAtOnceBySign) {
    struct Case {
        const char* name;
        int amount;
        bool addToBalance;
        int expectedDiamonds;
    };
    // From 7 diamonds, a gain of 25 gives 32 and a spend of 5 gives 2; with addToBalance false the
    // 7 stays, but a save is still expected.
    const Case cases[] = {
        {"a gain", 25, true, 32},
        {"0", 0, true, 7},
        {"a spend", -5, true, 2},
        {"a spend already taken", -5, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom(100, 7);
        ShopController::ChangeDiamondBalance(c.amount, true, c.addToBalance);
        EXPECT_EQ(PlayerData::diamonds(), c.expectedDiamonds);
        EXPECT_EQ(PlayerData::gold(), 100);
        // A diamond gain must not feed the gold total.
        EXPECT_EQ(PlayerData::totalGoldGained(), kGainedBefore);
        EXPECT_TRUE(PlayerPrefsController::lateSave) << "no save requested";
    }
}

// The top bar makes the PlayerData call itself; a recording double that does
// not shows that the path hands the change over and does nothing else.
TEST_F(ShopControllerTest, ATopBarTakesTheWholeChangeOver) {
    std::vector<std::string> handed;
    // std::to_string prints a float with six decimals and a bool as 1 or 0, so 2.0f with both
    // flags set becomes "2.000000 1 1".
    ShopController::topBarGoldChange = [&](int amount, float time, bool send, bool add) {
        handed.push_back("gold " + std::to_string(amount) + " " + std::to_string(time) + " " +
                         std::to_string(send) + " " + std::to_string(add));
    };
    ShopController::topBarDiamondsChange = [&](int amount, bool send, bool add) {
        handed.push_back("diamonds " + std::to_string(amount) + " " + std::to_string(send) + " " +
                         std::to_string(add));
    };
    StartFrom(100, 7);

    // The spend keeps its minus sign and the 0 is passed on as well, so the receiver of the hook
    // sees the amount exactly as the caller gave it.
    ShopController::ChangeGoldBalance(-30, 2.0f, true, true);
    ShopController::ChangeGoldBalance(0, 1.0f, false, true);
    ShopController::ChangeDiamondBalance(25, false, true);

    // Comparing the whole list checks the number of calls and their order along with the
    // arguments.
    EXPECT_EQ(handed,
              (std::vector<std::string>{"gold -30 2.000000 1 1", "gold 0 1.000000 0 1", "diamonds 25 0 1"}));
    EXPECT_EQ(PlayerData::gold(), 100);
    EXPECT_EQ(PlayerData::diamonds(), 7);
    EXPECT_FALSE(PlayerPrefsController::lateSave);
}

// A double tap on a buy button spends twice; the second must find the balance short.
TEST_F(ShopControllerTest, ACheckedSpendTakesACoveredPriceAndRefusesAnyOther) {
    struct Case {
        const char* name;
        CurrencyEnum currency;
        int price;
        bool spent;
        int expectedGold;
        int expectedDiamonds;
    };
    const Case cases[] = {
        {"gold covered", CurrencyEnum::Gold, 60, true, 40, 7},
        {"gold to exactly 0", CurrencyEnum::Gold, 100, true, 0, 7},
        {"gold short by one", CurrencyEnum::Gold, 101, false, 100, 7},
        {"diamonds covered", CurrencyEnum::Diamond, 7, true, 100, 0},
        {"diamonds short", CurrencyEnum::Diamond, 8, false, 100, 7},
        {"a price of 0 is always covered", CurrencyEnum::Diamond, 0, true, 100, 7},
        {"a negative price would pay out: refused", CurrencyEnum::Gold, -50, false, 100, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom(100, 7);
        // A new capture for each row keeps the refusal logged by one row from satisfying the check
        // of a later one.
        engine::LogCapture log;
        // The price is passed as a positive number for a spend, unlike the signed amount of the
        // Change calls.
        const bool spent = c.currency == CurrencyEnum::Gold
                               ? ShopController::TrySpendGold(c.price, 2.0f, true)
                               : ShopController::TrySpendDiamonds(c.price, true);
        EXPECT_EQ(spent, c.spent);
        EXPECT_EQ(PlayerData::gold(), c.expectedGold);
        EXPECT_EQ(PlayerData::diamonds(), c.expectedDiamonds);
        EXPECT_EQ(PlayerData::totalGoldGained(), kGainedBefore);
        EXPECT_EQ(PlayerPrefsController::lateSave, c.spent) << "a refusal requests no save";
        // A refusal has to leave a log line containing "refused", and a completed spend must not.
        EXPECT_EQ(log.Contains("refused"), !c.spent);
    }
}

// The hook spends at once, so the first purchase leaves 30 - 20 = 10 and the second check already
// sees that 10 is less than 20. A hook that delayed its spend would leave 30 in place for the
// second check.
TEST_F(ShopControllerTest, ASecondSpendOfTheSameBuyFindsTheBalanceShortEvenWithATopBar) {
    int handed = 0;
    ShopController::topBarDiamondsChange = [&](int amount, bool send, bool add) {
        ++handed;
        PlayerData::SpendDiamonds(amount, send, add);
    };
    StartFrom(100, 30);
    EXPECT_TRUE(ShopController::TrySpendDiamonds(20, true));
    EXPECT_FALSE(ShopController::TrySpendDiamonds(20, true));
    EXPECT_EQ(PlayerData::diamonds(), 10);
    // The refused spend stops before the hook, so the top bar hears of one change only.
    EXPECT_EQ(handed, 1);
}

}  // namespace
