/*
 * Sets up the main menu scene, routes the back key, and owns the exit popup, the backgrounds and
 * the sign-in buttons. OnConstruct makes sure the game data is loaded, then OnFirstFrame calls
 * Init, which runs the page slots in a fixed order and opens the first page. The pages are reached
 * through optional callbacks in the static pages struct. The static backButtonAction is what a
 * back press runs when no popup is open; pages and upgrade animations replace it as they come and
 * go.
 */
#include "game/menus/main_menu_controller.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/method_table.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "game/ads/offerwall_manager.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer_manager.h"
#include "game/fx/sound_manager.h"
#include "game/loading/startup/main_loader.h"
#include "game/menus/animation_manager.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/page_changed_helper.h"
#include "game/menus/profile_manager.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/player/input/flow_manager.h"
#include "game/player/input/multi_pad_controller.h"
#include "game/player/options.h"
#include "game/services/google_play_manager.h"
#include "game/services/privacy_policy.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_request.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "game/ui/tutorial/tutorial_element.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"

namespace {

const StaticReset kReset{"MainMenuController", &MainMenuController::ResetForTesting};

constexpr int kExitPopupLayout = 14;
constexpr int kDebugStartGunID = 31;

// Page slots are optional: one that was not set is skipped, so the menu can start without that
// page.
template <class F>
void Run(const F& slot) {
    if (slot) slot();
}

}  // namespace

// These are static and outlive the scene object, so one test's page slots and back action would
// otherwise leak into the next.
void MainMenuController::ResetForTesting() {
    backButtonAction = nullptr;
    lastPageEvent.clear();
    pages = Pages{};
    instance.Reset();
}

// Methods listed here can be called by name, as RunDefaultAction does through SendMessage. A
// renamed method needs its string changed as well, including where CancelInvoke uses it.
void MainMenuController::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("OpenMainMenuPage", &MainMenuController::OpenMainMenuPage);
    table.Add("OpenShopPage", &MainMenuController::OpenShopPage);
    table.Add("OpenShopGoldPage", &MainMenuController::OpenShopGoldPage);
    table.Add("OpenShopEnergyPage", &MainMenuController::OpenShopEnergyPage);
    table.Add("OpenShopDiamondPage", &MainMenuController::OpenShopDiamondPage);
    table.Add("OpenShopFreeResourcesPage", &MainMenuController::OpenShopFreeResourcesPage);
    table.Add("OpenGunPage", &MainMenuController::OpenGunPage);
    table.Add("OpenMapPage", &MainMenuController::OpenMapPage);
    table.Add("OpenBountiesPage", &MainMenuController::OpenBountiesPage);
    table.Add("OpenItemsPage", &MainMenuController::OpenItemsPage);
    table.Add("OpenDailyMissionsPage", &MainMenuController::OpenDailyMissionsPage);
    table.Add("FreeGoldAndWeaponAction", &MainMenuController::FreeGoldAndWeaponAction);
    table.Add("OpenDailyRewardPage", &MainMenuController::OpenDailyRewardPage);
    table.Add("OpenOptionsPage", &MainMenuController::OpenOptionsPage);
    table.Add("OpenLeaderBoards", &MainMenuController::OpenLeaderBoards);
    // GetBack is overloaded; the cast picks the version without arguments.
    table.Add("GetBack", static_cast<void (MainMenuController::*)()>(&MainMenuController::GetBack));
    table.Add("SwitchProfileWindow", &MainMenuController::SwitchProfileWindow);
    table.Add("ShowExitPopup", &MainMenuController::ShowExitPopup);
    table.Add("ShowMainBG", &MainMenuController::ShowMainBG);
    table.Add("HideMainBG", &MainMenuController::HideMainBG);
    table.Add("ShowWeaponBG", &MainMenuController::ShowWeaponBG);
    table.Add("HideWeaponBG", &MainMenuController::HideWeaponBG);
    table.Add("GoogleLogIn", &MainMenuController::GoogleLogIn);
    table.Add("Init", &MainMenuController::Init);
    table.Add("GunUpgradeShowPanes", &MainMenuController::GunUpgradeShowPanes);
    table.Add("GunUpgradeHidePanes", &MainMenuController::GunUpgradeHidePanes);
    table.Add("ShowUpgradeGunStatsWindow", &MainMenuController::ShowUpgradeGunStatsWindow);
    table.Add("HideGunForImportSkipUpgrade", &MainMenuController::HideGunForImportSkipUpgrade);
}

// ---- scene start ----

void MainMenuController::OnConstruct() {
    if (!Global::dataLoaded) {
        // Started without the start-up scene: what the start-up would have done, in its order.
        if (const engine::Template* video = engine::Resources::LoadTemplate("InstantVideo"))
            engine::Instantiate(*video);
        if (PlayerPrefsController* prefs = PlayerPrefsController::Instance()) {
            prefs->Init();
            prefs->LoadPrefsLocal(true);
        }
        // Read again later: Init then skips the daily item and the offer banner, and
        // OpenInitialPage equips the debug gun.
        MainLoader::debugStart = true;
        Global::Init();
        ShopController::Init();
        if (MultiPadController* pads = MultiPadController::Instance()) pads->Init();
        FlowManager::Create();
        TutorialManager::Create();
        TutorialManager::ChangeStep(TutorialStep::ClaimReward);
        TutorialManager::Save(false);
        GameDataHolder::Init();
        Global::LateInit();
        GameStatusHolder::gameStatus = GameStatus::Menu;
        // Set once the data is in place; Init returns without doing anything while this is false.
        Global::dataLoaded = true;
    }
    SpecialOfferManager::LoadActiveOffer();
    SpecialOfferManager::TryActivateOffer();
    SoundManager::PlayMusicClip(0);
    // Published last, so code called by the steps above does not find this menu through instance
    // yet.
    instance = this;
}

void MainMenuController::OnFirstFrame() {
    Init();
    // Runs after Init, and also when Init returned early.
    Run(pages.initDailyMissions);
}

void MainMenuController::Init() {
    // Makes repeated calls harmless: Init can also be called by name, and a second run would set
    // up the pages again.
    if (!Global::dataLoaded || initialized) return;
    SetFreeGoldText();
    Run(pages.initMissionSelection);
    if (TutorialPositionersHolder* holder = tutorialPositionHolder.Get()) holder->Init();
    if (!TutorialManager::IsAllDone()) {
        MenuTutorialController::Instance()->Init();
        // Enters the current step again, now that the menu's tutorial controller has been
        // initialised.
        TutorialManager::ChangeStep(TutorialManager::step);
    }
    Run(pages.initBounties);
    Run(pages.checkUpdateBonuses);
    Run(pages.initGunSelection);
    Run(pages.initGunLockTimer);
    if (!MainLoader::debugStart) {
        // The first menu of a run tries the daily item, later ones the offer banner. The flag is
        // cleared at the end of Init, after this test has read it.
        if (Global::firstTime)
            TryShowDailyItem(Global::MenuPages::Main);
        else
            OfferBanner(true);
    }
    if (TopBarController* bar = topBarController.Get()) bar->Init();
    UpdateMenuItems();
    // Until the reward step of the tutorial is done no page is opened here, and the exit action
    // for the back key is not set either.
    if (TutorialManager::StepIsDone(TutorialStep::ClaimReward)) OpenInitialPage();
    GameStatusHolder::gameStatus = GameStatus::Menu;
    OfferwallManager::CheckBalance();
    // Stays false through the setup above, and other code reads it: GunUpgradeMask::MoveBar raises
    // the animation counter only when this is true.
    initialized = true;
    Global::firstTime = false;
}

void MainMenuController::OpenInitialPage() {
    if (MainLoader::debugStart) {
        PlayerData::SetEquippedGunID(kDebugStartGunID);
        // The group is read from the player data, so the gun has to be equipped first.
        PlayerData::SetOwnedGunDEBUG(PlayerData::equippedGunGroup(), 1);
        PlayerData::ClearGunImportList();
        RunDefaultAction();
    }
    // Read after the default action, which may have opened a page. If it did, the page is no
    // longer Main and the main-page setup below is skipped.
    const Global::MenuPages page = Global::ActivePage();
    if (page == Global::MenuPages::PostGame) {
        OpenMapPage();
        return;
    }
    if (page != Global::MenuPages::Main) return;
    ShowMainBG();
    // On the main page there is nothing to go back to, so the back key offers to leave the game.
    backButtonAction = ExitPopupAction();
    lastPageEvent = "navigation.main";
    SwrveEventsController::SendEvent(lastPageEvent);
    FlowManager::WaitForAnimEnd();
}

void MainMenuController::RunDefaultAction() {
    // An empty name means no default action. The message goes to this object, so the name has to
    // be one from DeclareMethods.
    if (defaultAction.empty()) return;
    gameObject().SendMessage(defaultAction);
}

void MainMenuController::TryShowDailyItem(Global::MenuPages postClaimPage) {
    if (pages.showDailyItem) pages.showDailyItem(postClaimPage);
}

void MainMenuController::TryShowDailyItemMap() {
    // The open popup is closed first, so that the daily item does not come up over it.
    PopupHelper::TryClosePopup(false, "SlideOutTopPopup", false);
    TryShowDailyItem(Global::MenuPages::Map);
}

void MainMenuController::UpdateMenuItems() {
    if (TopBarController* bar = topBarController.Get()) bar->QuickUpdateTopBar();
}

// ---- back key ----

void MainMenuController::FrameUpdate() {
    // With input disabled both the back key and the any-key action are ignored.
    if (!Global::inputEnabled) return;
    // Tested first, so a back press is not also taken as the any-key press below.
    if (FlowManager::GetKeyDown(Options::GetKeys(GameInputKey::Back))) {
        // A privacy window over the menu answers the press by closing.
        if (!Vexmo::Other::Info::PrivacyPolicy::HoldsBackKey()) GetBack(true);
    } else if (engine::Input::anyKeyDown() && Global::anyKeyAction) {
        Global::anyKeyAction.Fire();
    }
}

// One press is answered by the first that applies: a running drag, the back action when no popup
// is open, the daily item, the popup's own close action, then a plain close. So a page's back
// action, an upgrade skip included, waits until popups are closed.
void MainMenuController::GetBack(bool focus) {
    Run(pages.plugTier6Off);
    // The press ends drag mode and nothing else; the page or popup behind it stays.
    if (FlowManager::IsDragEnabled()) {
        FlowManager::DragSwitch();
        return;
    }
    if (!PopupHelper::AnyPopupIsActive()) {
        if (!backButtonAction) return;
        // The action may replace itself (a page open sets the next one).
        const std::function<void()> action = backButtonAction;
        action();
    } else if (pages.dailyItemIsActive && pages.dailyItemIsActive()) {
        // Back on the daily item claims it instead of closing the popup unclaimed.
        Run(pages.claimDailyItem);
        return;
    } else if (BasicPopupController* popup = PopupHelper::Instance()->activePopupController();
               popup != nullptr && popup->customCloseAction) {
        popup->RunCustomCloseAction();
    } else {
        PopupHelper::ClosePopup();
    }
    // The key press passes true and the parameterless GetBack passes false. Presses that ended a
    // drag, claimed the daily item or found no action have returned before this.
    if (focus) FlowManager::WaitForAnimEnd();
}

void MainMenuController::GetBack() {
    SoundManager::PlayVerticalMove();
    // Main with a popup open still goes back, closing the popup; Main with none open toggles the
    // profile window instead.
    if (Global::ActivePage() != Global::MenuPages::Main || PopupHelper::AnyPopupIsActive())
        GetBack(false);
    else
        SwitchProfileWindow();
    MissionSelectionController::notier6.Fire();
}

void MainMenuController::SwitchProfileWindow() {
    if (ProfileManager* panel = profile.Get()) {
        // Both flags must be true to hide; a panel that is visible but not active is shown again.
        if (panel->isVisible() && panel->isActive)
            panel->HideProfile();
        else
            panel->ShowProfile();
    }
    SoundManager::PlayVerticalMove();
}

bool MainMenuController::IsProfileVisible() const {
    const ProfileManager* panel = profile.Get();
    // A missing panel counts as not visible.
    return panel != nullptr && panel->isVisible();
}

// ---- exit ----

void MainMenuController::ShowExitPopup() {
    // No exit popup while a menu animation is running.
    if (Global::animationCounter() > 0) return;
    SwrveEventsController::SendEvent("navigation.exit",
                                     {{"energyAmount", std::to_string(PlayerData::energy())}});
    // The popup keeps the button actions, so they hold a Ref and check it when pressed instead of
    // capturing this.
    const engine::Ref<MainMenuController> self(this);
    Hashtable entries;
    // Actions and captions are matched by position: the first entry quits, the second just closes
    // the popup.
    entries["BtnAction"] = std::vector<PopupButtonAction>{[self] {
                                                              PopupHelper::ClosePopup();
                                                              if (MainMenuController* menu = self.Get())
                                                                  menu->QuitGame();
                                                          },
                                                          [] { PopupHelper::ClosePopup(); }};
    entries["PopupText"] =
        std::vector<StringPointer>{std::make_shared<StringData>(""), StringManager::GetData("popup_quit")};
    entries["ButtonText"] = std::vector<StringPointer>{StringManager::GetData("button_quit"),
                                                       StringManager::GetData("button_no")};
    entries["ButtonActive"] = std::vector<bool>{true, true};
    entries["IapActive"] = false;
    Hashtable overrides;
    overrides["PopupTextPos.1"] = engine::Vector3{0, 0.1f, -0.01f};
    PopupHelper::CreatePopup(kExitPopupLayout, entries, true, &overrides);
}

// A late save still waiting would be lost with the process: it is written
// before the store is flushed.
void MainMenuController::QuitGame() {
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance()) prefs->WritePendingNow("the quit");
    engine::Prefs::Save();
    engine::Application::Quit();
}

void MainMenuController::OnPaused(bool paused) {
    if (!paused) return;
    // A paused app can be killed by the system without another call, so the waiting save is
    // written now, and before the flush, as in QuitGame. Resuming needs nothing.
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance()) prefs->WritePendingNow("the pause");
    engine::Prefs::Save();
}

// ---- labels and backgrounds ----

void MainMenuController::SetFreeGoldText() {
    // The same label also serves SetWeaponsText, so the text shown is that of whichever was called
    // last.
    if (StringLabel* label = freeGoldAndWeaponText.Get()) label->RefreshWithId("other_free");
}

void MainMenuController::SetWeaponsText() {
    if (StringLabel* label = freeGoldAndWeaponText.Get()) label->RefreshWithId("button_weapons");
}

void MainMenuController::ShowMainBG() {
    // A delayed hide still pending would switch the background off again after this call.
    CancelInvoke("HideMainBG");
    if (engine::Renderer* background = mainBG.Get()) background->SetEnabled(true);
}

void MainMenuController::HideMainBG() {
    if (engine::Renderer* background = mainBG.Get()) background->SetEnabled(false);
}

void MainMenuController::ShowWeaponBG() {
    // Show and hide each cancel the other's pending call, so the latest request wins.
    CancelInvoke("HideWeaponBG");
    // The state is given to the animator as a flag, where the main background is switched on and
    // off directly.
    if (engine::Animator* background = weaponBGAnimator.Get()) background->SetBool("Visible", true);
}

void MainMenuController::HideWeaponBG() {
    CancelInvoke("ShowWeaponBG");
    if (engine::Animator* background = weaponBGAnimator.Get()) background->SetBool("Visible", false);
}

// ---- games service ----

void MainMenuController::SelectLeaderGoogleBtn() {
    if (GooglePlayManager::IsPlayerAuthenticated())
        ShowLeaderBoardsBtn();
    else
        ShowGoogleLoginBtn();
}

// The two buttons share one slot in meaning: showing either hides the other, so a player sees
// sign-in or leaderboards, not both.
void MainMenuController::ShowLeaderBoardsBtn() {
    if (engine::GameObject* button = leaderBoardsBtn.Get()) button->SetActive(true);
    if (engine::GameObject* button = googleLoginBtn.Get()) button->SetActive(false);
}

void MainMenuController::ShowGoogleLoginBtn() {
    if (engine::GameObject* button = leaderBoardsBtn.Get()) button->SetActive(false);
    if (engine::GameObject* button = googleLoginBtn.Get()) button->SetActive(true);
}

void MainMenuController::GoogleLogIn() {
    if (GooglePlayManager::IsPlayerAuthenticated()) {
        ShowLeaderBoardsBtn();
        return;
    }
    // Taking the handlers off before adding them keeps repeated taps from subscribing twice and
    // handling one answer twice.
    RemoveAuthenticationHandlers();
    // Subscribed before the request, so an answer given during the call is still heard.
    GooglePlayManager::GoogleAuthFailed.Add(*this, &MainMenuController::EndAuthenticatioFailed);
    GooglePlayManager::GoogleAuthSuccessfull.Add(*this, &MainMenuController::SuccessAuthentication);
    PlayerPrefsController::firstSilent = true;
    // A tap asks with the sign-in screen: silently, once the process's one
    // retry is spent, a tap would never show it.
    GooglePlayManager::AuthenticatePlayer(false);
}

void MainMenuController::SuccessAuthentication() {
    // Asks the service for its state again instead of relying on which event came, so both results
    // share the same button choice.
    SelectLeaderGoogleBtn();
    RemoveAuthenticationHandlers();
}

void MainMenuController::EndAuthenticatioFailed() {
    SelectLeaderGoogleBtn();
    RemoveAuthenticationHandlers();
}

// Either answer removes both handlers, since one sign-in attempt is over with its first result.
void MainMenuController::RemoveAuthenticationHandlers() {
    GooglePlayManager::GoogleAuthFailed.Remove(*this, &MainMenuController::EndAuthenticatioFailed);
    GooglePlayManager::GoogleAuthSuccessfull.Remove(*this, &MainMenuController::SuccessAuthentication);
}

void MainMenuController::OpenOptionsPage() {
    PopupHelper::ShowOptionsPopup();
}

void MainMenuController::OpenLeaderBoards() {
    GooglePlayManager::ShowLeaderboards();
}

// ---- tutorial ----

void MainMenuController::EndBoostsTutorial() {
    TutorialElementsHolder* holder = TutorialElementsHolder::instance.Get();
    TutorialElement* element = holder != nullptr ? holder->GetCurrentElement() : nullptr;
    // Without a current element nothing is sent and the boost step stays as it was.
    if (element == nullptr) return;
    // The event carries the action counter's value, so it is built before that name is
    // deregistered below.
    SwrveEventsController::SendEventOnce(
        "tutorial.triggered.boosts.items_page_enter",
        {{"actionsCounterSinceMissionWinOrFail",
          std::to_string(SwrveEventsController::Get(
              SwrveEventsController::Counter::actionsCounterSinceMissionWinOrFail))}});
    PageChangedHelper::Deregister("actionsCounterSinceMissionWinOrFail");
    // The element is hidden before the boost step moves on, while it is still the current one.
    holder->HideCurrentElement();
    TutorialManager::ChangeBoostStep(BoostTutStep::BoostTutorialComplete);
    TutorialManager::TutorialEventCompleted(TutorialEvent::BoostTut);
}
