// The menu's top bar: its two count-up durations, count-ups that run into
// each other, the back button's three forms and the experience bar's
// rank-ups with the rank-up popup's claim.

#include "game/menus/top_bar_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/prefs.h"
#include "engine/core/world.h"
#include "game/data/string_label.h"
#include "game/economy/shop_controller.h"
#include "game/fx/sound_manager.h"
#include "game/menus/experience_helper.h"
#include "game/menus/level_up_popup_controller.h"
#include "game/menus/profile_manager.h"
#include "game/ui/widgets/bar_mask_new.h"
#include "game/ui/widgets/basic_button.h"
#include "tests/menus/menu_scene_support.h"

namespace {

// Uses the full menu scene because the top bar is changed from outside: by the shop, the popups,
// the profile panel and the experience code.
class TopBarTest : public menutest::MenuScene {
protected:
    // The first-time flag is cleared before the menu is entered, so the entry already sees a
    // returning player.
    TopBarTest() {
        StartedUp();
        Global::firstTime = false;
        Enter();
    }
    // How many count-ups are sounding right now. A count that is stopped or finished must give its
    // sound back, or this number never returns to 0.
    [[nodiscard]] static int CountingSounds() { return SoundManager::Instance()->topBarChangeSoundLoopCnt(); }
};

// The two functions are static and depend only on their arguments, so no scene is needed.
TEST(TopBarDurations, OnlyTwoDurationsPerCurrency) {
    struct Case {
        const char* name;
        int amount;
        float time;
        float gold;
        float diamonds;
    };
    // The rows stand on both sides of each limit. Gold changes at 50: 49 takes 0.3 seconds, 50
    // takes the given time. Diamonds change at 30: 29 takes 0.45 seconds, 30 takes 1.5. The amount
    // is compared with its sign, so -500 is short although it is a large change.
    const Case cases[] = {
        {"49 short gold", 49, 1, 0.3f, 1.5f},       {"29 diamonds short", 29, 1, 0.3f, 0.45f},
        {"30 diamonds long", 30, 1, 0.3f, 1.5f},    {"50 gold long", 50, 1, 1.0f, 1.5f},
        {"5000 no longer", 5000, 1, 1.0f, 1.5f},    {"time scales gold", 50, 2, 2.0f, 1.5f},
        {"a spend is short", -500, 1, 0.3f, 0.45f}, {"nothing is short", 0, 1, 0.3f, 0.45f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(TopBarController::GoldCountSeconds(c.amount, c.time), c.gold);
        EXPECT_FLOAT_EQ(TopBarController::DiamondCountSeconds(c.amount), c.diamonds);
    }
}

// 100 gold is over the limit of 50, so the count takes the full second: at 0.5 the number shown is
// between the two balances, at 1.1 it has arrived. The bar only displays the change and must not
// be used as the balance.
TEST_F(TopBarTest, ABalanceChangeCountsUpWhileTheSavedBalanceIsFinalAtOnce) {
    const int before = PlayerData::gold();
    ASSERT_EQ(topBar().currentCash, before);
    ShopController::ChangeGoldBalance(100, 1, false, true);
    EXPECT_EQ(PlayerData::gold(), before + 100) << "the stored balance changes in the call";
    EXPECT_EQ(CountingSounds(), 1);
    engine.RunSeconds(0.5);
    EXPECT_GT(topBar().currentCash, before);
    EXPECT_LT(topBar().currentCash, before + 100);
    engine.RunSeconds(0.6);
    EXPECT_EQ(topBar().currentCash, before + 100);
    EXPECT_EQ(CountingSounds(), 0) << "the completed count ended its sound";
}

// The first count of 300 would take 1.5 seconds and is cut off after 0.5. The second, of -20,
// takes only 0.45.
TEST_F(TopBarTest, ASecondCountStartsWhereTheFirstHadGotAndEndsItsSoundOnce) {
    const int before = PlayerData::diamonds();
    ShopController::ChangeDiamondBalance(300, false, true);
    engine.RunSeconds(0.5);
    const int reached = topBar().currentDiamonds;
    ASSERT_GT(reached, before);
    ShopController::ChangeDiamondBalance(-20, false, true);
    EXPECT_EQ(CountingSounds(), 1) << "the stopped count's sound ended, the new one's started";
    engine.RunFrame();
    // One frame into the new count, the number must still be near the one that was on display when
    // the first was stopped.
    EXPECT_LE(std::abs(topBar().currentDiamonds - reached), 20) << "from the number shown, not the old start";
    engine.RunSeconds(0.5);
    // The target is the saved balance, 300 - 20 = 280 more than at the start, and not the
    // interrupted number less 20. Otherwise the unfinished part of the first count would be lost
    // from the display.
    EXPECT_EQ(topBar().currentDiamonds, before + 280);
    EXPECT_EQ(PlayerData::diamonds(), before + 280);
    EXPECT_EQ(CountingSounds(), 0);
}

TEST_F(TopBarTest, TheBackButtonIsAnXUnderAPopupAnArrowOffTheMainPageElseTheProfileIcon) {
    TopBarController& bar = topBar();
    // The arrow is asked for first because it overrides the sprite. The extra check that xSprite
    // is set keeps two empty sprites from comparing equal and being reported as an X.
    const auto shows = [&bar] {
        if (bar.backButtonText->activeSelf()) return std::string("arrow");
        return std::string(bar.backButtonXSprite->sprite() == bar.xSprite && bar.xSprite ? "x" : "icon");
    };
    // Two separate sprites are made so that comparing pointers can tell the X from the icon.
    bar.xSprite = std::make_shared<engine::Sprite>();
    bar.profileSprite = std::make_shared<engine::Sprite>();
    // The argument says whether a popup is open; the page and the profile panel are found out by
    // the bar itself.
    bar.UpdateBackBtn(false);
    EXPECT_EQ(shows(), "icon");
    bar.UpdateBackBtn(true);
    EXPECT_EQ(shows(), "x");
    menu->SwitchProfileWindow();
    bar.UpdateBackBtn(false);
    EXPECT_EQ(shows(), "arrow") << "the profile is open";
    Settle();
    menu->SwitchProfileWindow();
    Settle();
    // No UpdateBackBtn call follows, so the arrow has to come from the page change.
    menu->OpenShopPage();
    EXPECT_EQ(shows(), "arrow") << "off the main page, through the page-change event";
}

// A popup's background locks the plus buttons; on the menu pages the back
// button stays live (it closes the popup), and unlocking brings the plus
// buttons back on every page, the main page included.
TEST_F(TopBarTest, APopupLocksThePlusButtonsButNotTheMenusBackButton) {
    TopBarController& bar = topBar();
    bar.DisableTopBar();
    EXPECT_FALSE(bar.goldPlus->btnEnabled);
    EXPECT_FALSE(bar.freeGoldButton->btnEnabled);
    EXPECT_TRUE(bar.backBtn->btnEnabled) << "in the menu the back button closes the popup";
    // On the main page too: a popup closed there must not leave the plus buttons dead.
    bar.EnableTopBar();
    EXPECT_TRUE(bar.goldPlus->btnEnabled) << "re-enabled on the main page";
    EXPECT_TRUE(bar.freeGoldButton->btnEnabled);
    // Locked once more, so that the unlocking on the shop page has something to undo.
    bar.DisableTopBar();
    Global::activePage = Global::MenuPages::Shop;
    bar.EnableTopBar();
    EXPECT_TRUE(bar.goldPlus->btnEnabled);
    // The back button's exception depends on the active page, so the page is changed before the
    // bar is locked.
    Global::activePage = Global::MenuPages::PostGame;
    bar.DisableTopBarQuick();
    EXPECT_FALSE(bar.backBtn->btnEnabled) << "outside the menu pages the back button locks too";
}

// The limit lies between 10 and 11 diamonds. Each end is bracketed by looking 0.05 seconds before
// it and 0.05 after it.
TEST_F(TopBarTest, TheMiniBarCountsItsDiamondsInOneOrOneAndAHalfSeconds) {
    struct Case {
        const char* name;
        int amount;
        double endsAfter;
    };
    const Case cases[] = {{"10 in a second", 10, 1.0}, {"11 in a second and a half", 11, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = engine::GameObject::Create("MiniTopBar");
        auto& mini = object.AddComponent<MiniTopBar>();
        mini.diamonds = engine::Ref<StringLabel>(object.AddComponent<StringLabel>());
        // Read anew in each case, as the diamonds of the case before stay in the balance.
        const int before = PlayerData::diamonds();
        bool completed = false;
        mini.AddDiamonds(
            c.amount, [&completed] { completed = true; }, true, true);
        EXPECT_EQ(PopupHelper::popupAnimationCounter(), 1) << "it raised the popup counter";
        EXPECT_EQ(PlayerData::diamonds(), before + c.amount);
        engine.RunSeconds(c.endsAfter - 0.05);
        EXPECT_FALSE(completed);
        engine.RunSeconds(0.1);
        EXPECT_TRUE(completed);
        // Put back to 0 by hand, so that the next case can again expect exactly 1.
        PopupHelper::SetPopupAnimationCounter(0);
        engine::Destroy(object);
    }
}

TEST_F(TopBarTest, ExperienceForTwoRanksOpensOneRankUpPopupPerRankAndEachRankPays) {
    PrefsContainer& record = PlayerData::prefs();
    // A reference to the live record, not a copy: the rank read from it further down is the one
    // the game has just written.
    record.rank = 1;
    record.xp = 0;
    // Emptied first, so that full energy later can only come from the rank-up.
    PlayerData::SetEnergy(0);
    // The rank and experience were written behind the bar's back, so it has to be set up again
    // from the record.
    topBar().Init();
    const PlayerRank second = GameDataHolder::playerRanks[2];
    const PlayerRank third = GameDataHolder::playerRanks[3];
    const int diamonds = PlayerData::diamonds();
    // The second reward's ID is turned into an index in the item list by subtracting 4.
    const int items = PlayerData::GetItem(second.rewardID2 - 4);
    int ended = 0;
    // Starting from 0, this passes the sums of ranks 2 and 3 in one go and leaves 10 over.
    ASSERT_TRUE(ExperienceHelper::AddExperience(third.sumXP + 10, nullptr, [&ended] { ++ended; }));

    engine.RunSeconds(2);
    ASSERT_TRUE(PopupHelper::AnyAnimationHelperActive()) << "the first rank-up popup";
    // The experience already covers rank 3, but the ranks are given one at a time: the next one
    // waits for this popup's claim.
    EXPECT_EQ(record.rank, 2);
    EXPECT_EQ(PlayerData::energy(), Global::maximumEnergy()) << "a rank-up refills the energy";
    EXPECT_EQ(LevelUpPopupController::rank.id, second.id);
    EXPECT_EQ(ended, 0);
    Settle();
    menu->GetBack(false);  // the back key claims too
    engine.RunSeconds(2);
    ASSERT_TRUE(PopupHelper::AnyAnimationHelperActive()) << "the second rank-up popup";
    EXPECT_EQ(record.rank, 3);
    // Each rank's rewards come with the rank: the third's are in as its popup shows.
    EXPECT_EQ(PlayerData::diamonds(), diamonds + second.rewardQuant1 + third.rewardQuant1)
        << "reward 1 is paid in diamonds";
    // If both ranks give the same item, its count holds both rewards. If not, the third rank's
    // items are counted elsewhere and add nothing here.
    const int thirdItems = third.rewardID2 == second.rewardID2 ? third.rewardQuant2 : 0;
    EXPECT_EQ(PlayerData::GetItem(second.rewardID2 - 4), items + second.rewardQuant2 + thirdItems)
        << "reward 2 is an item";
    Settle();
    menu->GetBack(false);
    engine.RunSeconds(2);
    // The second claim must not pay again what came with the rank.
    EXPECT_EQ(PlayerData::diamonds(), diamonds + second.rewardQuant1 + third.rewardQuant1);
    EXPECT_FALSE(PopupHelper::AnyAnimationHelperActive());
    EXPECT_EQ(ended, 1) << "the fill into the third rank reports its end once";
}

// The rank's rewards come with the rank in one change of the record, handed
// to the writer before the popup can be claimed: a kill while it shows keeps
// them, and no later start pays a rank it sees reached.
TEST_F(TopBarTest, TheRankUpPaysItsRewardsWithTheRankBeforeThePopupIsClaimed) {
    PrefsContainer& record = PlayerData::prefs();
    record.rank = 1;
    record.xp = 0;
    topBar().Init();
    const PlayerRank second = GameDataHolder::playerRanks[2];
    const int diamonds = PlayerData::diamonds();
    const int items = PlayerData::GetItem(second.rewardID2 - 4);
    // Exactly the sum for rank 2 and no more: reaching the number is enough, it need not be
    // passed.
    ASSERT_TRUE(ExperienceHelper::AddExperience(second.sumXP, nullptr, nullptr));
    engine.RunSeconds(2);
    ASSERT_TRUE(PopupHelper::AnyAnimationHelperActive()) << "the rank-up popup, not claimed";

    // Parses the stored text instead of asking PlayerData, which would show the values in memory
    // whether or not they had been handed over for saving.
    const nlohmann::json stored =
        nlohmann::json::parse(engine::Prefs::GetString(PlayerPrefsController::fullPrefsName));
    // The fallback of 0 makes a missing key fail the comparison instead of throwing.
    EXPECT_EQ(stored.value("rank", 0), 2);
    EXPECT_EQ(stored.value("diamonds", 0), diamonds + second.rewardQuant1);
    EXPECT_EQ(stored["usableItems"].at(static_cast<size_t>(second.rewardID2 - 4)).get<int>(),
              items + second.rewardQuant2);
    EXPECT_FALSE(ExperienceHelper::IsRankUpOwed());

    Settle();
    menu->GetBack(false);  // the claim shows them and pays nothing more
    engine.RunSeconds(2);
    EXPECT_EQ(PlayerData::diamonds(), diamonds + second.rewardQuant1);
    EXPECT_EQ(PlayerData::GetItem(second.rewardID2 - 4), items + second.rewardQuant2);
}

// Both ways of adding experience are tried. Their callbacks share one counter, so a single call
// from any of them would be noticed.
TEST_F(TopBarTest, AtTheLastRankNoExperienceIsAddedAndNoEndIsReported) {
    PrefsContainer& record = PlayerData::prefs();
    // Ranks are numbered from 1, so the count is also the number of the last rank.
    record.rank = GameDataHolder::playerRanks.Count();
    const int xp = record.xp;
    int reports = 0;
    EXPECT_FALSE(ExperienceHelper::AddExperience(
        500, [&reports] { ++reports; }, [&reports] { ++reports; }));
    EXPECT_FALSE(ExperienceHelper::AddExperienceQuick(
        500, [&reports] { ++reports; }, [&reports] { ++reports; }));
    // Leaves time for a report that would come late, after an animation.
    engine.RunSeconds(1);
    EXPECT_EQ(record.xp, xp);
    EXPECT_EQ(reports, 0);
    EXPECT_FLOAT_EQ(TopBarController::GetExperienceProgress(), 0);
}

}  // namespace
