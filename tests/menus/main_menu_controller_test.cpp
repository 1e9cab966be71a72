// The menu scene's controller: the order of its start, the page machine as
// one table of from-page × to-page, its refusals, the back key and the back
// button, the exit popup's save, the games-service buttons and the return
// from a mission.

#include "game/menus/main_menu_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "game/loading/startup/main_loader.h"
#include "game/loading/startup/startup_services.h"
#include "game/menus/profile_manager.h"
#include "game/services/google_play_manager.h"
#include "game/tools/ads/instant_video_example.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "tests/menus/menu_scene_support.h"

namespace {

using Page = Global::MenuPages;

// Runs the real menu controller inside the shared menu scene and checks the state it leaves in the
// static Global, MainMenuController and PlayerData members. A test first prepares the start-up
// state and flags, then calls Enter, which brings the menu up and fills the record of calls. After
// that it opens pages and reads the active page, the animation counter and the back action.
// Opening a page raises the counter and the slides' end events lower it again, so Settle has to
// run between two moves, or the second is refused.
class MainMenuTest : public menutest::MenuScene {};

TEST_F(MainMenuTest, InitRunsItsStepsOnceInOrderThenTheDailyMissions) {
    StartedUp();
    Enter();
    // The whole record is compared, so a step that is missing, repeated or out of order fails the
    // test.
    const std::vector<std::string> expected = {"mission selection", "bounties",       "update bonuses",
                                               "gun selection",     "gun lock timer", "daily item 0",
                                               "daily missions"};
    EXPECT_EQ(calls, expected) << "the first entry of the run offers the daily reward on the main page";
    EXPECT_TRUE(menu->initialized);
    // The entry itself clears this flag. Tests that want a later visit, without the first entry's
    // daily offer, set it to false before Enter.
    EXPECT_FALSE(Global::firstTime);
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Menu);
    EXPECT_TRUE(static_cast<bool>(MainMenuController::backButtonAction)) << "the main page's exit popup";
    EXPECT_EQ(MainMenuController::lastPageEvent, "navigation.main");

    // The start-up calls Init again when its curtain opens: nothing runs twice.
    StartupServices services;
    services.InitMainMenu();
    EXPECT_EQ(calls, expected);
}

TEST_F(MainMenuTest, ALaterEntryAllowsTheOfferBannerInsteadOfTheDailyReward) {
    StartedUp();
    Global::firstTime = false;
    Enter();
    EXPECT_TRUE(offerBanner);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test:
    // "daily item 0" gives 0 and fails, while "bounties" gives npos and passes.
    for (const std::string& call : calls) EXPECT_NE(call.rfind("daily item", 0), 0u) << call;
}

TEST_F(MainMenuTest, AMenuStartedOnItsOwnLoadsWhatTheStartUpWouldHave) {
    // StartedUp is left out on purpose here: nothing is loaded yet, so what the checks below find
    // was loaded in the course of Enter.
    ASSERT_FALSE(Global::dataLoaded);
    Enter();
    EXPECT_TRUE(Global::dataLoaded);
    EXPECT_TRUE(MainLoader::debugStart);
    const auto* video = engine::FindObjectOfType<Vexmo::Ads::Example::InstantVideoExample>();
    ASSERT_NE(video, nullptr) << "the shipped \"InstantVideo\" is placed";
    EXPECT_FALSE(video->isActiveAndEnabled()) << "no screen lets it show yet";
    EXPECT_TRUE(PlayerPrefsController::prefsContainer.has_value()) << "the record was loaded locally";
    EXPECT_GT(GameDataHolder::playerRanks.Count(), 0) << "the content tables were read";
    EXPECT_EQ(TutorialManager::step, TutorialStep::ClaimReward);
    EXPECT_TRUE(menu->initialized);
    // A debug start offers no daily reward; the tutorial is before ClaimReward, so no first page opens.
    for (const std::string& call : calls) EXPECT_NE(call.rfind("daily item", 0), 0u) << call;
    EXPECT_FALSE(static_cast<bool>(MainMenuController::backButtonAction));
}

// Every row opens `to` from `from`, adds `counter` to the UI animation
// counter, sends `event`, and leaves a back action that leads to `back`
// (None: no back action). Once the slide has played the counter is where it
// started: the clips' end events and the amounts agree.
TEST_F(MainMenuTest, ThePageMachineTable) {
    struct Case {
        const char* name;
        Page from;
        // A pointer to member lets one loop call a different Open method for each row.
        void (MainMenuController::*open)();
        Page to;
        // The rise expected right after the call. The loop asserts a counter of 0 before each row,
        // so the rise equals the counter's value.
        int counter;
        const char* event;
        // Rows that end on the main page also say None, although an action is expected there; the
        // loop deals with them before it reads this field.
        Page back;
    };
    using M = MainMenuController;
    // The way back depends on the way in, not just on the page opened: the gold page returns to
    // Main from main, to Shop from the shop, to Gun from the gun page and to Bounties from
    // bounties.
    const Case cases[] = {
        {"main to shop", Page::Main, &M::OpenShopPage, Page::Shop, 2, "navigation.shop", Page::Main},
        {"main to gold", Page::Main, &M::OpenShopGoldPage, Page::ShopGold, 2, "navigation.shop_gold",
         Page::Main},
        {"main to energy", Page::Main, &M::OpenShopEnergyPage, Page::ShopEnergy, 2, "navigation.shop_energy",
         Page::Main},
        {"main to diamonds", Page::Main, &M::OpenShopDiamondPage, Page::ShopDiamonds, 2,
         "navigation.shop_diamonds", Page::Main},
        {"main to free", Page::Main, &M::OpenShopFreeResourcesPage, Page::ShopFreeResources, 2,
         "navigation.shop_free", Page::Main},
        {"main to gun", Page::Main, &M::OpenGunPage, Page::Gun, 3, "navigation.weapons", Page::Main},
        {"shop to main", Page::Shop, &M::OpenMainMenuPage, Page::Main, 2, "navigation.main", Page::None},
        {"gold to main", Page::ShopGold, &M::OpenMainMenuPage, Page::Main, 2, "navigation.main", Page::None},
        {"gun to main", Page::Gun, &M::OpenMainMenuPage, Page::Main, 3, "navigation.main", Page::None},
        {"gold to shop", Page::ShopGold, &M::OpenShopPage, Page::Shop, 2, "navigation.shop", Page::Main},
        {"map to shop", Page::Map, &M::OpenShopPage, Page::Shop, 5, "navigation.shop", Page::Map},
        {"shop to gold", Page::Shop, &M::OpenShopGoldPage, Page::ShopGold, 2, "navigation.shop_gold",
         Page::Shop},
        {"energy to diamonds", Page::ShopEnergy, &M::OpenShopDiamondPage, Page::ShopDiamonds, 2,
         "navigation.shop_diamonds", Page::Shop},
        {"gun to gold", Page::Gun, &M::OpenShopGoldPage, Page::ShopGold, 5, "navigation.shop_gold",
         Page::Gun},
        {"map to energy", Page::Map, &M::OpenShopEnergyPage, Page::ShopEnergy, 5, "navigation.shop_energy",
         Page::Map},
        {"bounties to gold", Page::Bounties, &M::OpenShopGoldPage, Page::ShopGold, 2, "navigation.shop_gold",
         Page::Bounties},
        {"diamonds to free slides nothing", Page::ShopDiamonds, &M::OpenShopFreeResourcesPage,
         Page::ShopFreeResources, 0, "navigation.shop_free", Page::None},
        {"shop to gun", Page::Shop, &M::OpenGunPage, Page::Gun, 5, "navigation.weapons", Page::Main},
        {"items to gun", Page::Items, &M::OpenGunPage, Page::Gun, 5, "navigation.weapons", Page::Main},
        {"map to gun", Page::Map, &M::OpenGunPage, Page::Gun, 8, "navigation.weapons", Page::Main},
        {"gun to map", Page::Gun, &M::OpenMapPage, Page::Map, 8, "", Page::Gun},
        {"shop to map", Page::Shop, &M::OpenMapPage, Page::Map, 5, "", Page::Gun},
        {"items to map", Page::Items, &M::OpenMapPage, Page::Map, 5, "", Page::Gun},
        {"main to map slides nothing", Page::Main, &M::OpenMapPage, Page::Map, 0, "", Page::None},
        {"gun to bounties", Page::Gun, &M::OpenBountiesPage, Page::Bounties, 5, "navigation.bounties",
         Page::Gun},
        {"shop to items", Page::Shop, &M::OpenItemsPage, Page::Items, 2, "navigation.items", Page::Gun},
        {"map to items", Page::Map, &M::OpenItemsPage, Page::Items, 5, "navigation.items", Page::Map},
        {"map to bounties slides nothing", Page::Map, &M::OpenBountiesPage, Page::Bounties, 0,
         "navigation.bounties", Page::None},
        // The main bar's side-page buttons slide their pages in, and back out to the main page.
        {"main to bounties", Page::Main, &M::OpenBountiesPage, Page::Bounties, 2, "navigation.bounties",
         Page::Main},
        {"main to items", Page::Main, &M::OpenItemsPage, Page::Items, 2, "navigation.items", Page::Main},
        {"main to daily missions", Page::Main, &M::OpenDailyMissionsPage, Page::DailyMissions, 2,
         "navigation.daily_missions", Page::Main},
        {"bounties to main", Page::Bounties, &M::OpenMainMenuPage, Page::Main, 2, "navigation.main",
         Page::None},
        {"daily missions to main", Page::DailyMissions, &M::OpenMainMenuPage, Page::Main, 2,
         "navigation.main", Page::None},
        {"gold to daily missions", Page::ShopGold, &M::OpenDailyMissionsPage, Page::DailyMissions, 2,
         "navigation.daily_missions", Page::Gun},
    };
    StartedUp();
    Global::firstTime = false;
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start page is written straight into the state, with no slide, so a row does not
        // depend on where the previous one ended.
        Global::activePage = c.from;
        // Without this reset an action left by the previous row would fail the rows that expect
        // none, or hide that a row set none. The event is cleared for the same reason: "gun to
        // map" expects it to stay empty.
        MainMenuController::backButtonAction = nullptr;
        MainMenuController::lastPageEvent.clear();
        ASSERT_EQ(Global::animationCounter(), 0);
        // Through std::invoke: GCC 12's alignment check misreads a `->*` call here.
        std::invoke(c.open, *menu);
        // Read before any engine time passes, since the end events bring the counter down again.
        // For "gun to map" it is 8 here and 0 after Settle.
        EXPECT_EQ(Global::animationCounter(), c.counter);
        EXPECT_EQ(MainMenuController::lastPageEvent, c.event);
        EXPECT_EQ(Global::ActivePage(), c.to);
        Settle();
        EXPECT_EQ(Global::animationCounter(), 0) << "a clip's end event and the amount disagree";
        // The action on the main page is only checked for presence. Running it would open the exit
        // popup instead of leading to a page.
        if (c.to == Page::Main) {
            EXPECT_TRUE(static_cast<bool>(MainMenuController::backButtonAction)) << "the exit popup";
            continue;
        }
        if (c.back == Page::None) {
            EXPECT_FALSE(static_cast<bool>(MainMenuController::backButtonAction));
            continue;
        }
        // Fatal, because the next line calls the action and an empty one must not be called.
        ASSERT_TRUE(static_cast<bool>(MainMenuController::backButtonAction));
        MainMenuController::backButtonAction();
        EXPECT_EQ(Global::ActivePage(), c.back) << "the back action";
        // Going back can start slides of its own; they must end before the next row asserts a
        // counter of 0.
        Settle();
    }
}

TEST_F(MainMenuTest, OpenMethodsRefuseWhileASlideRunsOrOnTheirOwnPage) {
    StartedUp();
    Global::firstTime = false;
    Enter();
    menu->OpenGunPage();
    ASSERT_EQ(Global::ActivePage(), Page::Gun);
    // By the table's "main to gun" row this is 3. The two refused calls below must leave it as it
    // is.
    const int raised = Global::animationCounter();
    menu->OpenShopPage();
    menu->FreeGoldAndWeaponAction();
    EXPECT_EQ(Global::ActivePage(), Page::Gun) << "refused while the slide runs";
    EXPECT_EQ(Global::animationCounter(), raised);
    Settle();
    // The counter is 0 by now, so this refusal comes from already being on the gun page and not
    // from a running slide.
    menu->OpenGunPage();
    EXPECT_EQ(Global::animationCounter(), 0) << "the second call to the page shown does nothing";

    // A clip that never reports its end: the counter is forced to 0 four seconds after its last change.
    Global::SetAnimationCounter(3);
    // The two runs straddle the four-second limit: at 3.9 seconds the counter still blocks, at 3.9
    // + 0.2 = 4.1 it has been forced to 0.
    engine.RunSeconds(3.9);
    // This refused call must not touch the counter either; a change would start the four seconds
    // anew and the reset would not have come by 4.1.
    menu->OpenMainMenuPage();
    EXPECT_EQ(Global::ActivePage(), Page::Gun);
    engine.RunSeconds(0.2);
    EXPECT_EQ(Global::animationCounter(), 0);
    menu->OpenMainMenuPage();
    EXPECT_EQ(Global::ActivePage(), Page::Main);
}

TEST_F(MainMenuTest, TheFreeGoldButtonLeadsToTheFreePageOrFromAShopToTheGunPage) {
    struct Case {
        const char* name;
        Page from;
        Page to;
    };
    // The three shop pages listed lead to the gun page, and the other six rows to the free page.
    const Case cases[] = {{"main", Page::Main, Page::ShopFreeResources},
                          {"gun", Page::Gun, Page::ShopFreeResources},
                          {"map", Page::Map, Page::ShopFreeResources},
                          {"bounties", Page::Bounties, Page::ShopFreeResources},
                          {"items", Page::Items, Page::ShopFreeResources},
                          {"daily missions", Page::DailyMissions, Page::ShopFreeResources},
                          {"shop", Page::Shop, Page::Gun},
                          {"gold", Page::ShopGold, Page::Gun},
                          {"free", Page::ShopFreeResources, Page::Gun}};
    StartedUp();
    Global::firstTime = false;
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::activePage = c.from;
        menu->FreeGoldAndWeaponAction();
        EXPECT_EQ(Global::ActivePage(), c.to);
        // The button is refused during a slide, so each row has to play out before the next one
        // presses it.
        Settle();
        EXPECT_EQ(Global::animationCounter(), 0);
    }
}

TEST_F(MainMenuTest, TheBackKeyWalksMapGunMainAndThenAsksToQuit) {
    StartedUp();
    Global::firstTime = false;
    Enter();
    // The map is reached through the shop to show that back does not retrace the visit: from the
    // map it leads to the gun page, as in the table's "shop to map" row.
    menu->OpenShopPage();
    Settle();
    menu->OpenMapPage();
    Settle();
    // Passing false stands for the device's back key; the call without an argument, used in the
    // next test, is the top bar's button.
    menu->GetBack(false);
    Settle();
    EXPECT_EQ(Global::ActivePage(), Page::Gun);
    menu->GetBack(false);
    Settle();
    EXPECT_EQ(Global::ActivePage(), Page::Main);
    menu->GetBack(false);
    Settle();
    ASSERT_TRUE(PopupHelper::AnyPopupIsActive()) << "the exit popup";
    // While the popup is open the same call closes it, rather than asking a second time.
    menu->GetBack(false);
    Settle();
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive()) << "the back key closes it again";
}

TEST_F(MainMenuTest, TheTopBarBackButtonOnTheMainPageTogglesTheProfile) {
    StartedUp();
    Global::firstTime = false;
    Enter();
    ProfileManager& profile = *menu->profile;
    ASSERT_FALSE(profile.isVisible());
    EXPECT_FALSE(topBar().backButtonText->activeSelf()) << "the profile icon on the main page";
    menu->GetBack();
    // The profile counts as visible at once, before its slide-in has played. Closing differs: it
    // stays visible until the slide-out ends, hence the Settle before the last checks.
    EXPECT_TRUE(profile.isActiveAndVisible());
    EXPECT_TRUE(topBar().backButtonText->activeSelf()) << "an arrow while the profile is open";
    Settle();
    menu->GetBack();
    Settle();
    EXPECT_FALSE(profile.isVisible()) << "the panel goes once its slide-out has played";
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive()) << "no exit popup from the top bar";
}

TEST_F(MainMenuTest, QuittingWritesThePendingLateSaveBeforeTheStoreIsFlushed) {
    StartedUp();
    Global::firstTime = false;
    Enter();
    PlayerData::AddGold(123, false, true);  // a save request: merged into a late save
    ASSERT_TRUE(PlayerPrefsController::lateSave);
    // The full balance, not just the 123 added, since the record stores the total. It is read
    // before quitting to compare with the stored text.
    const int gold = PlayerData::gold();
    menu->ShowExitPopup();
    Settle();
    // The cast gives null if another kind of popup is active, and the assert then stops the test
    // before the button is pressed.
    auto* view = dynamic_cast<PopupGenericController*>(PopupHelper::Instance()->activePopupController());
    ASSERT_NE(view, nullptr);
    view->DoAction1();  // "button_quit"
    EXPECT_TRUE(engine::Application::quitRequested());
    // Read from the store and not from PlayerData, whose value in memory would be right even if
    // nothing had been written.
    const std::string stored = engine::Prefs::GetString(PlayerPrefsController::fullPrefsName);
    EXPECT_NE(stored.find("\"gold\":" + std::to_string(gold)), std::string::npos) << stored.substr(0, 200);
    EXPECT_FALSE(PlayerPrefsController::lateSave);
}

TEST_F(MainMenuTest, ExactlyOneGamesServiceButtonShows) {
    StartedUp();
    Global::firstTime = false;
    Enter();
    menu->SelectLeaderGoogleBtn();
    // Both expectations derive from this one value, so the test holds whether or not the player is
    // signed in, and exactly one button may be active.
    const bool signedIn = GooglePlayManager::IsPlayerAuthenticated();
    EXPECT_EQ(menu->leaderBoardsBtn->activeSelf(), signedIn);
    EXPECT_EQ(menu->googleLoginBtn->activeSelf(), !signedIn);
    // Two sign-in taps subscribe the handlers once: one failure report unsubscribes them.
    menu->GoogleLogIn();
    menu->GoogleLogIn();
    menu->ShowLeaderBoardsBtn();
    GooglePlayManager::GoogleAuthFailed.Fire();
    // After the failure report the button must follow the sign-in state again, whatever
    // ShowLeaderBoardsBtn did to it.
    EXPECT_EQ(menu->leaderBoardsBtn->activeSelf(), GooglePlayManager::IsPlayerAuthenticated());
    // One failure must empty both events, the success one included, so that no handler from this
    // attempt remains.
    EXPECT_FALSE(static_cast<bool>(GooglePlayManager::GoogleAuthFailed));
    EXPECT_FALSE(static_cast<bool>(GooglePlayManager::GoogleAuthSuccessfull));
}

// Back from a mission the menu opens the Map page without the main bar or
// the profile; after a boss mission it also offers the daily reward there,
// once every slide has ended.
TEST_F(MainMenuTest, BackFromABossMissionTheMapAndTheDailyReward) {
    StartedUp();
    Global::firstTime = false;
    // Set before Enter, because the entry uses it to decide on the daily reward and then resets it
    // to None.
    Global::lastCompletedLevel = MissionModes::Boss;
    // PostGame is only the page the scene is entered with; the menu moves on to the map by itself.
    Enter(Page::PostGame);
    EXPECT_EQ(Global::ActivePage(), Page::Map);
    EXPECT_FALSE(panels().bottomBarMain->gameObject().activeSelf()) << "no main bar over the map";
    EXPECT_EQ(Global::lastCompletedLevel, MissionModes::None);
    // Only the presence of the call matters here, not its place in the record.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "daily item 8"), calls.end());
    // The main bar slides back in with the gun page, and the counter comes back.
    menu->OpenGunPage();
    Settle();
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_TRUE(panels().bottomBarMain->gameObject().activeSelf());
}

TEST_F(MainMenuTest, BackFromAnyOtherMissionTheMapAlone) {
    StartedUp();
    Global::firstTime = false;
    // The mode is the one difference from the boss test's setup, so the missing daily offer is
    // down to it.
    Global::lastCompletedLevel = MissionModes::Mission;
    Enter(Page::PostGame);
    EXPECT_EQ(Global::ActivePage(), Page::Map);
    // Reaching the end of the record means the call was never made.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "daily item 8"), calls.end());
}

}  // namespace
