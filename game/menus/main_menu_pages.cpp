// The page machine's open methods: the steps every open shares, then the
// slide chosen by the page being left. From a page a method does not list
// it only changes the active page, with no slide and no back action.

#include "game/core/routine_manager.h"
#include "game/fx/sound_manager.h"
#include "game/menus/animation_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mission_selection_controller.h"
#include "game/services/facebook_event.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {

using Page = Global::MenuPages;

// Seconds StartGunTutorialStep waits before it launches the tutorial step, counted from the call,
// so the slide into the gun page is already running by then.
constexpr float kGunTutorialDelaySeconds = 0.35f;

// The selection page and its four tabs together. BeginOpen uses this group to choose the label of
// the free-gold button, so a new shop page has to be added here as well as in PanelOf and
// OpenerOf.
[[nodiscard]] bool IsShop(Page page) noexcept {
    return page == Page::Shop || page == Page::ShopGold || page == Page::ShopEnergy ||
           page == Page::ShopFreeResources || page == Page::ShopDiamonds;
}

// The tabs without the selection page: leaving a tab for Shop or Main needs a different slide or
// bar setup than leaving the selection page itself.
[[nodiscard]] bool IsShopTab(Page page) noexcept {
    return IsShop(page) && page != Page::Shop;
}

// The three pages opened by OpenSidePage. The other open methods slide them out like a shop tab,
// through PanelOf(from).
[[nodiscard]] bool IsSidePage(Page page) noexcept {
    return page == Page::Bounties || page == Page::Items || page == Page::DailyMissions;
}

}  // namespace

// ---- shared steps ----

bool MainMenuController::BeginOpen(Page target, std::string_view event, bool raisesNoTier6) {
    // Both refusals come before any side effect, so a refused tap sends no event and keeps the
    // current label and back action. On success the active page is still the old one, which is why
    // callers read it as `from` after this call and before EndOpen.
    if (Global::animationCounter() > 0 || Global::ActivePage() == target) return false;
    if (raisesNoTier6) MissionSelectionController::notier6.Fire();
    // OpenMapPage passes an empty event: nothing is sent then, and lastPageEvent keeps the event
    // of the page before.
    if (!event.empty()) {
        lastPageEvent = event;
        SwrveEventsController::SendEvent(event);
    }
    // Drops the action of the page being left, so it cannot run on the new page. The open method
    // or its slide has to set the next one after this point.
    backButtonAction = nullptr;
    // The label follows what FreeGoldAndWeaponAction does on the new page: from a shop page the
    // button leads to the guns, from the other pages it handles it leads to the free resources.
    if (IsShop(target))
        SetWeaponsText();
    else
        SetFreeGoldText();
    return true;
}

// Has to come after the slide, because the open methods choose their branch and outgoing panel by
// the old page. The banner is allowed again on Main and Map only; the slides that leave Main
// switch it off.
void MainMenuController::EndOpen(Page target) {
    Global::SetActivePage(target);
    if (target == Page::Main || target == Page::Map) OfferBanner(true);
}

void MainMenuController::OfferBanner(bool canShow) const {
    if (pages.setOfferCanShow) pages.setOfferCanShow(canShow);
}

// Gives the one panel that stands for a page. Main, Gun and Map are made of several parts with
// slides of their own, so they give null, as does a missing animation manager; Play skips a null
// panel.
AnimationHelper* MainMenuController::PanelOf(Page page) const {
    AnimationManager* panels = animationManager.Get();
    if (panels == nullptr) return nullptr;
    switch (page) {
        case Page::Shop:
            return panels->shopSelection.Get();
        case Page::ShopGold:
            return panels->shopGold.Get();
        case Page::ShopEnergy:
            return panels->shopEnergy.Get();
        case Page::ShopFreeResources:
            return panels->shopFreeResources.Get();
        case Page::ShopDiamonds:
            return panels->shopDiamonds.Get();
        case Page::Bounties:
            return panels->bountiesPage.Get();
        case Page::Items:
            return panels->itemsPage.Get();
        case Page::DailyMissions:
            return panels->dailyMissionsPage.Get();
        default:
            return nullptr;
    }
}

// Builds a back action that opens the given page through its normal open method, with all the
// checks of BeginOpen. The result goes into the static backButtonAction, which can outlive this
// component, so the closure holds a Ref and tests it when it runs instead of capturing `this`.
std::function<void()> MainMenuController::OpenerOf(Page page) {
    const engine::Ref<MainMenuController> self(this);
    void (MainMenuController::*open)() = nullptr;
    switch (page) {
        case Page::Main:
            open = &MainMenuController::OpenMainMenuPage;
            break;
        case Page::Shop:
            open = &MainMenuController::OpenShopPage;
            break;
        case Page::ShopGold:
            open = &MainMenuController::OpenShopGoldPage;
            break;
        case Page::ShopEnergy:
            open = &MainMenuController::OpenShopEnergyPage;
            break;
        case Page::ShopFreeResources:
            open = &MainMenuController::OpenShopFreeResourcesPage;
            break;
        case Page::ShopDiamonds:
            open = &MainMenuController::OpenShopDiamondPage;
            break;
        case Page::Gun:
            open = &MainMenuController::OpenGunPage;
            break;
        case Page::Map:
            open = &MainMenuController::OpenMapPage;
            break;
        case Page::Bounties:
            open = &MainMenuController::OpenBountiesPage;
            break;
        case Page::Items:
            open = &MainMenuController::OpenItemsPage;
            break;
        case Page::DailyMissions:
            open = &MainMenuController::OpenDailyMissionsPage;
            break;
        // A page without an open method here, such as Daily or PostGame, gives an empty function.
        // A slide that receives an empty back action puts its own default in its place.
        default:
            return nullptr;
    }
    return [self, open] {
        if (MainMenuController* menu = self.Get()) (menu->*open)();
    };
}

std::function<void()> MainMenuController::ExitPopupAction() {
    const engine::Ref<MainMenuController> self(this);
    return [self] {
        if (MainMenuController* menu = self.Get()) menu->ShowExitPopup();
    };
}

// ---- Main ----

void MainMenuController::OpenMainMenuPage() {
    if (!BeginOpen(Page::Main, "navigation.main", false)) return;
    SoundManager::PlayVerticalMove();
    const Page from = Global::ActivePage();
    // Stays true for the pages listed below; for others the back action remains empty, as
    // BeginOpen left it.
    bool slid = true;
    if (from == Page::Shop) {
        // The bar may still be off from an earlier visit to the gun page. For example Shop to Gun
        // switches it off in SwapToGunBar, and Gun to a shop tab to Shop does not switch it on
        // again, so it is restored here before the main page shows.
        if (engine::GameObject* bar = backBarMain.Get()) {
            bar->SetActive(true);
            bar->transform().SetLocalPosition(centerPosition);
        }
        MainMenuAnimationIn(PanelOf(from));
    } else if (IsShopTab(from) || IsSidePage(from)) {
        MainMenuAnimationIn(PanelOf(from));
    } else if (from == Page::Daily) {
        // No slide of this class runs for the daily page. The counter goes up by 3 before the
        // claim is handed to its subsystem, so other opens are refused in the meantime.
        RaiseCounter(3);
        if (pages.claimDailyItem) pages.claimDailyItem();
    } else if (from == Page::Gun) {
        GunPageExit();
    } else {
        slid = false;
    }
    // Main is the root of the back chain, so back asks to quit here. It is set after the slide
    // because neither MainMenuAnimationIn nor GunPageExit sets a back action.
    if (slid) backButtonAction = ExitPopupAction();
    EndOpen(Page::Main);
}

// ---- the shop ----

void MainMenuController::OpenShopPage() {
    if (!BeginOpen(Page::Shop, "navigation.shop", false)) return;
    SoundManager::PlayVerticalMove();
    const Page from = Global::ActivePage();
    if (from == Page::Main) {
        MainToPanelSlide(PanelOf(Page::Shop));
        // MainToPanelSlide sets no back action, so it is set here; the other two slides take
        // theirs as an argument.
        backButtonAction = OpenerOf(Page::Main);
    } else if (IsShopTab(from)) {
        // Back leads to Main and not to the tab just left: the tab's own back action may be the
        // shop, and the two would then send the player round in a loop.
        ShopSelectionAnimationIn(PanelOf(from), OpenerOf(Page::Main));
    } else if (from == Page::Map) {
        MapAnimationOut(PanelOf(Page::Shop), OpenerOf(Page::Map));
    }
    EndOpen(Page::Shop);
    FacebookEvent::totalShopEntries();
}

void MainMenuController::OpenShopGoldPage() {
    OpenShopTab(Page::ShopGold, "navigation.shop_gold");
}

void MainMenuController::OpenShopEnergyPage() {
    OpenShopTab(Page::ShopEnergy, "navigation.shop_energy");
}

void MainMenuController::OpenShopDiamondPage() {
    OpenShopTab(Page::ShopDiamonds, "navigation.shop_diamonds");
}

void MainMenuController::OpenShopFreeResourcesPage() {
    OpenShopTab(Page::ShopFreeResources, "navigation.shop_free");
}

// The free-resources page is not slid to from the diamond tab, and only the
// gold, energy and diamond tabs hide the map's tier-6 plug.
void MainMenuController::OpenShopTab(Page target, std::string_view event) {
    if (!BeginOpen(target, event, target != Page::ShopFreeResources)) return;
    SoundManager::PlayVerticalMove();
    const Page from = Global::ActivePage();
    AnimationHelper* panel = PanelOf(target);
    // For the gold, energy and diamond tabs each shop page counts, the selection page included;
    // the target itself cannot be `from`, since BeginOpen has refused that case.
    const bool fromShop = target == Page::ShopFreeResources
                              ? from == Page::Shop || from == Page::ShopGold || from == Page::ShopEnergy
                              : IsShop(from);
    if (from == Page::Main) {
        MainToPanelSlide(panel);
        backButtonAction = OpenerOf(Page::Main);
    } else if (fromShop) {
        // Back goes one level up to the selection page, whichever tab was left. From the gun, map
        // and side pages below, back returns to the page the player came from.
        PageChangeSimpleAnimationIn(panel, PanelOf(from), OpenerOf(Page::Shop));
    } else if (from == Page::Gun) {
        GunAnimationOut(panel, OpenerOf(Page::Gun), 0);
    } else if (from == Page::Map) {
        MapAnimationOut(panel, OpenerOf(Page::Map));
    } else if (IsSidePage(from)) {
        PageChangeSimpleAnimationIn(panel, PanelOf(from), OpenerOf(from));
    }
    EndOpen(target);
}

// ---- Gun ----

void MainMenuController::OpenGunPage() {
    if (!BeginOpen(Page::Gun, "navigation.weapons", false)) return;
    SoundManager::PlayChangePage();
    const Page from = Global::ActivePage();
    // Set once for all origins, as none of the slides below sets a back action. Map to Gun
    // therefore goes back to Main, not to the map.
    backButtonAction = OpenerOf(Page::Main);
    if (from == Page::Main) {
        MainToGunSlide();
    } else if (IsShop(from) || IsSidePage(from)) {
        GunAnimationIn(PanelOf(from), "SlideOutTop", 0);
    } else if (from == Page::Map) {
        MapToGunSlide();
    }
    if (!TutorialManager::IsMainDone()) StartGunTutorialStep();
    EndOpen(Page::Gun);
}

void MainMenuController::StartGunTutorialStep() const {
    SwrveEventsController::SendEventOnce("tutorial.menu.step14_main_play_tap");
    // The callback captures nothing and calls static functions only, so it does not depend on this
    // component still being there when the delay ends.
    RoutineManager::RunDelayed(kGunTutorialDelaySeconds, [] {
        RoutineManager::LaunchRoutine(
            MenuTutorialController::DoStep(TutorialStep::GoToWeaponMenu, TutorialStep::BuyFirstGun, true));
    });
}

// ---- Map ----

void MainMenuController::OpenMapPage() {
    if (!BeginOpen(Page::Map, "", false)) return;
    const Page from = Global::ActivePage();
    bool slid = true;
    if (IsShop(from) || from == Page::Items) {
        SoundManager::PlayChangePage();
        MapAnimationIn(PanelOf(from));
    } else if (from == Page::Gun) {
        SoundManager::PlayChangePage();
        GunToMapSlide();
    } else if (from == Page::PostGame) {
        PostGameEntry();
    } else {
        SoundManager::PlayVerticalMove();
        slid = false;
    }
    // Back from the map leads to the gun page whichever page it was opened from. PostGameEntry
    // sets no action of its own, so this line is needed for it; for the other slides it repeats
    // their default.
    if (slid) backButtonAction = OpenerOf(Page::Gun);
    EndOpen(Page::Map);
}

// ---- bounties, items, daily missions ----

void MainMenuController::OpenBountiesPage() {
    OpenSidePage(Page::Bounties, "navigation.bounties");
}

void MainMenuController::OpenItemsPage() {
    if (TutorialManager::boostStep == BoostTutStep::ItemsPageTutSetted) EndBoostsTutorial();
    OpenSidePage(Page::Items, "navigation.items");
}

void MainMenuController::OpenDailyMissionsPage() {
    OpenSidePage(Page::DailyMissions, "navigation.daily_missions");
}

void MainMenuController::OpenSidePage(Page target, std::string_view event) {
    if (!BeginOpen(target, event, false)) return;
    SoundManager::PlayVerticalMove();
    const Page from = Global::ActivePage();
    AnimationHelper* panel = PanelOf(target);
    // The main bar holds these pages' buttons: they slide in over the main
    // page as a shop tab does, and the back key slides them out again.
    if (from == Page::Main) {
        MainToPanelSlide(panel);
        backButtonAction = OpenerOf(Page::Main);
    } else if (IsShop(from)) {
        // Back leads on to the gun page here, not to the shop page that was left.
        PageChangeSimpleAnimationIn(panel, PanelOf(from), OpenerOf(Page::Gun));
    } else if (from == Page::Gun) {
        GunAnimationOut(panel, OpenerOf(Page::Gun), 0);
    } else if (target == Page::Items && from == Page::Map) {
        // Of the three side pages only Items has a slide from the map.
        MapAnimationOut(panel, OpenerOf(Page::Map));
    }
    EndOpen(target);
}

// ---- the free-gold and weapons button ----

void MainMenuController::FreeGoldAndWeaponAction() {
    // Checked here as well as in BeginOpen, because some branches below run their slide directly
    // and the two lines after this one must not act during a slide.
    if (Global::animationCounter() > 0) return;
    backButtonAction = nullptr;
    MissionSelectionController::notier6.Fire();
    const Page from = Global::ActivePage();
    if (from == Page::Main) {
        OpenShopFreeResourcesPage();
        OfferBanner(false);
    } else if (from == Page::Shop) {
        // Complete in itself: it sets the label, back action, event and active page, so nothing
        // may follow here.
        ShopToGunSlide();
    } else if (IsShopTab(from)) {
        OpenGunPage();
    } else if (from == Page::Gun) {
        // This branch does the work of the open method itself: label, slide, event, sound and then
        // the active page. The null back action makes GunAnimationOut use its default, the gun
        // page.
        ShowMainBG();
        SetWeaponsText();
        GunAnimationOut(PanelOf(Page::ShopFreeResources), nullptr, 0);
        lastPageEvent = "navigation.shop_free";
        SwrveEventsController::SendEvent(lastPageEvent);
        SoundManager::PlayVerticalMove();
        Global::SetActivePage(Page::ShopFreeResources);
    } else if (from == Page::Map) {
        OfferBanner(false);
        SetWeaponsText();
        OpenShopFreeResourcesPage();
        SoundManager::PlayVerticalMove();
    } else if (IsSidePage(from)) {
        SetWeaponsText();
        // As in the gun branch the steps are done here, with the back action leading to the side
        // page just left. The active page is stored last.
        PageChangeSimpleAnimationIn(PanelOf(Page::ShopFreeResources), PanelOf(from), OpenerOf(from));
        lastPageEvent = "navigation.shop_free";
        SwrveEventsController::SendEvent(lastPageEvent);
        SoundManager::PlayVerticalMove();
        Global::SetActivePage(Page::ShopFreeResources);
    }
}
