// The slides of the page machine. Each adds a fixed amount to the UI
// animation counter: the number of the clips it starts whose end event
// lowers the counter again (which clips those are is scene content, and the
// pack test plays every slide to check that the two agree). A panel that is
// missing from the scene is skipped; its share of the counter then waits for
// the counter's own 4 s reset.

#include "game/core/routine_manager.h"
#include "game/menus/animation_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/map_bg.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/profile_manager.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/widgets/animation_helper.h"

namespace {

// Seconds the main background stays visible after a slide into the gun page starts, so it is still
// there behind the pages while they move.
constexpr float kHideMainBGDelaySeconds = 0.35f;
// Longer than for the gun page because MapAnimationIn starts the map's fade only at 0.55 s; the
// main background goes 0.5 s after that.
constexpr float kMapHideMainBGDelaySeconds = 1.05f;
constexpr float kGunHolderDrop = 2;  // local units the gun bar holder is moved down by

}  // namespace

// ---- helpers ----

void MainMenuController::RaiseCounter(int amount) const {
    // Adds to the counter instead of setting it, so slides built from other slides sum up:
    // MapToGunSlide adds 3 and the GunAnimationIn it calls adds 5, which makes 8. The open methods
    // stay refused until it is back at 0.
    Global::SetAnimationCounter(Global::animationCounter() + amount);
}

// A panel switched off (the post-game entry hides the main bar) is switched
// on again to play: an inactive panel plays nothing, and the counter its clip
// was to lower would lock the menu until the 4 s reset.
void MainMenuController::PlayNow(AnimationHelper* panel, std::string_view clip) {
    if (panel == nullptr) return;
    if (!panel->gameObject().activeSelf()) panel->gameObject().SetActive(true);
    panel->TryPlayAnim(clip);
}

void MainMenuController::Play(AnimationHelper* panel, std::string_view clip, float delaySeconds) {
    if (panel == nullptr) return;
    // Without a delay the clip starts within this call, in the order the slide lists it; only a
    // positive delay needs a routine.
    if (delaySeconds <= 0) {
        PlayNow(panel, clip);
        return;
    }
    // The routine runs on after this call returns, so it gets a Ref in place of the raw pointer
    // and its own copy of the clip name, as a string_view might refer to text that is gone by
    // then.
    RoutineManager::LaunchRoutine(
        DelayedPanelClip(engine::Ref<AnimationHelper>(panel), std::string(clip), delaySeconds));
}

engine::Routine MainMenuController::DelayedPanelClip(engine::Ref<AnimationHelper> panel, std::string clip,
                                                     float delaySeconds) {
    co_await engine::WaitSeconds{delaySeconds};
    // The panel is looked up again after the wait; if the Ref gives null by now, PlayNow does
    // nothing.
    PlayNow(panel.Get(), clip);
}

void MainMenuController::FadeInMap(float delaySeconds) const {
    const AnimationManager* panels = animationManager.Get();
    // The delay is passed on to the background's own routine, which does the waiting. Without an
    // animation manager or a map background nothing is launched, and the rest of the slide goes
    // on.
    if (MapBG* background = panels != nullptr ? panels->mapBGManager.Get() : nullptr)
        RoutineManager::LaunchRoutine(background->FadeInCurrentMap(delaySeconds));
}

void MainMenuController::FadeOutMap(float delaySeconds) const {
    const AnimationManager* panels = animationManager.Get();
    if (MapBG* background = panels != nullptr ? panels->mapBGManager.Get() : nullptr)
        RoutineManager::LaunchRoutine(background->FadeOutCurrentMap(delaySeconds));
}

void MainMenuController::HideProfileWhenVisible() const {
    ProfileManager* panel = profile.Get();
    if (panel != nullptr && panel->isVisible()) panel->HideProfile();
}

// The gun page's bar holder comes in lowered, in place of the main page's bar.
void MainMenuController::SwapToGunBar() {
    if (engine::GameObject* bar = backBarMain.Get()) bar->SetActive(false);
    if (engine::GameObject* holder = backBarGunHolder.Get()) {
        // The drop is relative to where the holder stands: from y 0 it goes to y -2.
        // MainToGunSlide and GunUpgradeShowPanes put it back at centerPosition.
        holder->transform().SetLocalPosition(holder->transform().localPosition() -
                                             engine::Vector3{0, kGunHolderDrop, 0});
        holder->SetActive(true);
    }
}

// ---- the slides of the page table ----

void MainMenuController::MainToPanelSlide(AnimationHelper* panel) {
    // Slides a panel in over the main page while the main bar slides out, both at once: two clips,
    // two on the counter. It sets no back action, so the caller has to do that afterwards.
    const AnimationManager* panels = animationManager.Get();
    OfferBanner(false);
    RaiseCounter(2);
    HideProfileWhenVisible();
    Play(panel, "SlideInTop", 0);
    if (panels != nullptr) Play(panels->bottomBarMain.Get(), "SlideOutBarBottom", 0);
}

void MainMenuController::PageChangeSimpleAnimationIn(AnimationHelper* in, AnimationHelper* out,
                                                     std::function<void()> backAction) {
    // The counter takes both clips at the start, although the incoming one waits for
    // windowSlideInDelay (0.3 s by default). Raising it only when that clip begins would leave a
    // gap in which another page could be opened.
    RaiseCounter(2);
    Play(out, "SlideOutBottomWindow", 0);
    Play(in, "SlideInTop", windowSlideInDelay);
    // An empty back action means the shop's selection page here; each slide that takes one has its
    // own default.
    backButtonAction = backAction ? std::move(backAction) : OpenerOf(Global::MenuPages::Shop);
}

// The way back from a tab to the selection page: the tab leaves at once and the selection page
// follows after windowSlideInDelay. It always uses the shopSelection panel, so only the outgoing
// one is passed in.
void MainMenuController::ShopSelectionAnimationIn(AnimationHelper* out, std::function<void()> backAction) {
    const AnimationManager* panels = animationManager.Get();
    RaiseCounter(2);
    if (panels != nullptr) Play(panels->shopSelection.Get(), "SlideInBottomWindow", windowSlideInDelay);
    Play(out, "SlideOutTop", 0);
    backButtonAction = backAction ? std::move(backAction) : OpenerOf(Global::MenuPages::Main);
}

// The reverse of MainToPanelSlide: the panel leaves at once and the main bar returns after
// barSlideInDelay, 0.2 s by default. The back action is left to OpenMainMenuPage.
void MainMenuController::MainMenuAnimationIn(AnimationHelper* out) {
    const AnimationManager* panels = animationManager.Get();
    RaiseCounter(2);
    Play(out, "SlideOutTop", 0);
    if (panels != nullptr) Play(panels->bottomBarMain.Get(), "SlideInBarBottom", barSlideInDelay);
}

void MainMenuController::GunPageExit() {
    AnimationManager* panels = animationManager.Get();
    if (panels != nullptr) panels->GunNameSlideOut();
    // Shown before the gun window starts to leave, so the main page's background is already there
    // when the weapon background is hidden below.
    ShowMainBG();
    // Less than the number of clips started below, because only those whose end event lowers the
    // counter are counted. Adding or replacing a clip here means checking this number again.
    RaiseCounter(3);
    // A slide into the gun page from another page, or the upgrade's panes,
    // hid the main bar's buttons; the bar slides back in with them.
    if (engine::GameObject* bar = backBarMain.Get()) {
        bar->SetActive(true);
        bar->transform().SetLocalPosition(centerPosition);
    }
    if (panels == nullptr) return;
    PlayNow(panels->gunPrevBtn.Get(), "PaginatorLeftSlideOut");
    PlayNow(panels->gunNextBtn.Get(), "PaginatorRightSlideOut");
    HideWeaponBG();
    Play(panels->gunWindow.Get(), "SlideOutBottom", 0);
    // Between Main and Gun the main bar plays its own pair of GunBarAnimation clips and the gun
    // bar is not touched; the slides between Gun and the other pages move both bottom bars with
    // the SlideInBarBottom and SlideOutBarBottom clips.
    Play(panels->bottomBarMain.Get(), "GunBarAnimationOut", 0);
    Play(panels->gunCamera.Get(), "GunCameraSlideOut", 0);
}

void MainMenuController::MainToGunSlide() {
    AnimationManager* panels = animationManager.Get();
    OfferBanner(false);
    RaiseCounter(3);
    // Coming from Main the holder is put at centerPosition, not lowered as in SwapToGunBar, and
    // the main bar's object stays active.
    if (engine::GameObject* holder = backBarGunHolder.Get()) {
        holder->SetActive(true);
        holder->transform().SetLocalPosition(centerPosition);
    }
    HideProfileWhenVisible();
    if (panels != nullptr) {
        PlayNow(panels->gunPrevBtn.Get(), "PaginatorLeftSlideIn");
        PlayNow(panels->gunNextBtn.Get(), "PaginatorRightSlideIn");
        panels->GunNameSlideIn();
    }
    ShowWeaponBG();
    if (panels != nullptr) {
        Play(panels->gunWindow.Get(), "SlideInBottom", 0);
        Play(panels->bottomBarMain.Get(), "GunBarAnimationIn", 0);
        Play(panels->gunCamera.Get(), "GunCameraSlideIn", 0);
    }
    // The method is called later by its name, so renaming HideMainBG means changing this string
    // too. The delay keeps the main background up while the gun parts slide in.
    Invoke("HideMainBG", kHideMainBGDelaySeconds);
}

// Brings the gun page in from a shop or side page with extraDelay 0, and from the map with 0.2,
// where `out` is the map's paginator. The delay shifts the whole entry so that the old page can
// start leaving first. No back action is set here; OpenGunPage has done that already.
void MainMenuController::GunAnimationIn(AnimationHelper* out, std::string_view clip, float extraDelay) {
    AnimationManager* panels = animationManager.Get();
    if (panels != nullptr) panels->GunNameSlideIn();
    RaiseCounter(5);
    SwapToGunBar();
    if (panels != nullptr) {
        Play(panels->gunPrevBtn.Get(), "PaginatorLeftSlideIn", extraDelay);
        Play(panels->gunNextBtn.Get(), "PaginatorRightSlideIn", extraDelay);
    }
    Play(out, clip, extraDelay);
    ShowWeaponBG();
    if (panels != nullptr) {
        Play(panels->gunWindow.Get(), "SlideInBottom", extraDelay);
        // The bars wait twice the extra delay: with 0 they start at 0.1 s, before the camera at
        // 0.2 s; with 0.2 they start at 0.5 s, after the camera at 0.4 s.
        Play(panels->bottomBarMain.Get(), "SlideInBarBottom", 2 * extraDelay + 0.1f);
        Play(panels->bottomBarGun.Get(), "SlideInBarBottom", 2 * extraDelay + 0.1f);
        Play(panels->gunCamera.Get(), "GunCameraSlideIn", extraDelay + 0.2f);
    }
    Invoke("HideMainBG", kHideMainBGDelaySeconds);
}

void MainMenuController::GunAnimationOut(AnimationHelper* in, std::string_view clip,
                                         std::function<void()> backAction, float gunBGDelay) {
    AnimationManager* panels = animationManager.Get();
    // The reverse of GunAnimationIn: the gun parts leave at once and the new panel follows after
    // windowSlideInDelay. The main background comes first, so that it is in place before the
    // weapon background goes.
    ShowMainBG();
    if (panels != nullptr) panels->GunNameSlideOut();
    RaiseCounter(5);
    Play(in, clip, windowSlideInDelay);
    if (panels != nullptr) {
        PlayNow(panels->gunPrevBtn.Get(), "PaginatorLeftSlideOut");
        PlayNow(panels->gunNextBtn.Get(), "PaginatorRightSlideOut");
    }
    // GunToMapSlide passes 0.6 to keep the weapon background until the map, which starts its fade
    // at 0.4 s, has begun to show; the other callers pass 0 and hide it at once.
    if (gunBGDelay > 0)
        Invoke("HideWeaponBG", gunBGDelay);
    else
        HideWeaponBG();
    if (panels != nullptr) {
        PlayNow(panels->gunWindow.Get(), "SlideOutBottom");
        PlayNow(panels->bottomBarMain.Get(), "SlideOutBarBottom");
        PlayNow(panels->bottomBarGun.Get(), "SlideOutBarBottom");
        PlayNow(panels->gunCamera.Get(), "GunCameraSlideOut");
    }
    backButtonAction = backAction ? std::move(backAction) : OpenerOf(Global::MenuPages::Gun);
}

void MainMenuController::MapAnimationIn(AnimationHelper* out, std::function<void()> backAction) {
    const AnimationManager* panels = animationManager.Get();
    // Five clips start here, the old page and four map parts. The old page leaves at once, the
    // parts follow at 0.2 s, the map fades in from 0.55 s and the main background goes at 1.05 s.
    RaiseCounter(5);
    Play(out, "SlideOutTop", 0);
    if (panels != nullptr) {
        Play(panels->mapPaginator.Get(), "SlideInBottom", 0.2f);
        Play(panels->mapMainWindow.Get(), "SlideInBottom", 0.2f);
        Play(panels->mapPaginatorLeft.Get(), "PaginatorLeftSlideIn", 0.2f);
        Play(panels->mapPaginatorRight.Get(), "PaginatorRightSlideIn", 0.2f);
    }
    FadeInMap(0.55f);
    backButtonAction = backAction ? std::move(backAction) : OpenerOf(Global::MenuPages::Gun);
    Invoke("HideMainBG", kMapHideMainBGDelaySeconds);
}

void MainMenuController::MapAnimationOut(AnimationHelper* in, std::function<void()> backAction) {
    const AnimationManager* panels = animationManager.Get();
    // Needed before the fade below, which starts without a delay: otherwise there would be no main
    // background behind the map as it fades out.
    ShowMainBG();
    RaiseCounter(5);
    // The new page comes last: the arrows leave at 0.1 s, the window and paginator at 0.2 s, and
    // this panel starts at 0.25 s.
    Play(in, "SlideInTop", 0.25f);
    if (panels != nullptr) {
        Play(panels->mapPaginator.Get(), "SlideOutBottom", 0.2f);
        Play(panels->mapMainWindow.Get(), "SlideOutBottom", 0.2f);
        Play(panels->mapPaginatorLeft.Get(), "PaginatorLeftSlideOut", 0.1f);
        Play(panels->mapPaginatorRight.Get(), "PaginatorRightSlideOut", 0.1f);
    }
    FadeOutMap(0);
    backButtonAction = backAction ? std::move(backAction) : OpenerOf(Global::MenuPages::Map);
}

void MainMenuController::MapToGunSlide() {
    const AnimationManager* panels = animationManager.Get();
    OfferBanner(false);
    RaiseCounter(3);
    if (panels != nullptr) {
        Play(panels->mapMainWindow.Get(), "SlideOutBottom", 0.2f);
        Play(panels->mapPaginatorLeft.Get(), "PaginatorLeftSlideOut", 0.1f);
        Play(panels->mapPaginatorRight.Get(), "PaginatorRightSlideOut", 0.1f);
    }
    FadeOutMap(0.3f);
    // The paginator is handed over as the outgoing panel, so GunAnimationIn plays its clip and
    // counts it; that is why it is missing from the list above. With the extra delay of 0.2 it
    // leaves together with the map's main window.
    GunAnimationIn(panels != nullptr ? panels->mapPaginator.Get() : nullptr, "SlideOutBottom", 0.2f);
}

void MainMenuController::GunToMapSlide() {
    const AnimationManager* panels = animationManager.Get();
    // Here the paginator is the incoming panel, and the null back action falls back to the gun
    // page. This call adds 5 to the counter and the lines below 3 more, 8 in all.
    GunAnimationOut(panels != nullptr ? panels->mapPaginator.Get() : nullptr, "SlideInBottom", nullptr, 0.6f);
    // Has to follow GunAnimationOut, which has just shown the main background; the map brings its
    // own.
    HideMainBG();
    RaiseCounter(3);
    if (panels != nullptr) {
        Play(panels->mapMainWindow.Get(), "SlideInBottom", 0.25f);
        Play(panels->mapPaginatorLeft.Get(), "PaginatorLeftSlideIn", 0.4f);
        Play(panels->mapPaginatorRight.Get(), "PaginatorRightSlideIn", 0.4f);
    }
    FadeInMap(0.4f);
}

void MainMenuController::PostGameEntry() {
    const AnimationManager* panels = animationManager.Get();
    RaiseCounter(4);
    if (panels != nullptr) {
        // The profile window and the main bar are switched off without a clip, so they take no
        // share of the counter, which covers the four map parts below.
        if (AnimationHelper* panel = panels->profileWindow.Get()) panel->gameObject().SetActive(false);
        if (AnimationHelper* panel = panels->bottomBarMain.Get()) panel->gameObject().SetActive(false);
        Play(panels->mapPaginator.Get(), "SlideInBottom", windowSlideInDelay);
        Play(panels->mapMainWindow.Get(), "SlideInBottom", 0);
        Play(panels->mapPaginatorLeft.Get(), "PaginatorLeftSlideIn", 0.15f);
        Play(panels->mapPaginatorRight.Get(), "PaginatorRightSlideIn", 0.15f);
    }
    FadeInMap(0.35f);
    if (Global::lastCompletedLevel == MissionModes::Boss) {
        const engine::Ref<MainMenuController> self(this);
        // The popup is not shown here but handed to the routine manager together with the check of
        // the animation counter, as the entry slide has only just begun. The callback tests the
        // Ref first, because the menu may be gone by then.
        RoutineManager::LaunchSafe([] { return Global::CheckAnimCnt(); },
                                   [self] {
                                       // With energy left the daily reward; at 0 the refill popup first.
                                       if (self.Get() != nullptr)
                                           MissionSelectionController::TryShowingNotEnoughEnergyPopup();
                                   });
    }
    // Cleared after any mission, not just a boss, so the result counts for one entry only and a
    // later one does not bring the popup up again.
    Global::lastCompletedLevel = MissionModes::None;
}

// The free-gold button on the shop's selection page goes to the gun page
// with its own slide: the shop page's label, no gun name.
void MainMenuController::ShopToGunSlide() {
    AnimationManager* panels = animationManager.Get();
    SetFreeGoldText();
    RaiseCounter(5);
    SwapToGunBar();
    if (panels != nullptr) {
        // The timing matches GunAnimationIn with an extra delay of 0: the window and buttons at
        // once, the bars at 0.1 s, the camera at 0.2 s. A change to one of the two usually belongs
        // in the other.
        Play(panels->shopSelection.Get(), "SlideOutTop", 0);
        PlayNow(panels->gunPrevBtn.Get(), "PaginatorLeftSlideIn");
        PlayNow(panels->gunNextBtn.Get(), "PaginatorRightSlideIn");
        Play(panels->gunWindow.Get(), "SlideInBottom", 0);
    }
    ShowWeaponBG();
    if (panels != nullptr) {
        Play(panels->bottomBarMain.Get(), "SlideInBarBottom", 0.1f);
        Play(panels->bottomBarGun.Get(), "SlideInBarBottom", 0.1f);
        Play(panels->gunCamera.Get(), "GunCameraSlideIn", 0.2f);
    }
    Invoke("HideMainBG", kHideMainBGDelaySeconds);
    StartGunTutorialStep();
    // This slide does not go through OpenGunPage, so the back action, the event and the active
    // page are set here, the page last as in EndOpen.
    backButtonAction = OpenerOf(Global::MenuPages::Main);
    lastPageEvent = "navigation.weapons";
    SwrveEventsController::SendEvent(lastPageEvent);
    Global::SetActivePage(Global::MenuPages::Gun);
}

// ---- the panes around the gun upgrade ----

void MainMenuController::GunUpgradeShowPanes() {
    const AnimationManager* panels = animationManager.Get();
    if (panels != nullptr) {
        PlayNow(panels->gunPrevBtn.Get(), "PaginatorLeftSlideIn");
        PlayNow(panels->gunNextBtn.Get(), "PaginatorRightSlideIn");
    }
    // Counts the three bars played below; the two paginator buttons above come on top of them.
    RaiseCounter(3);
    // Puts the holder at centerPosition, which also undoes the drop from SwapToGunBar, and the
    // main page's bar goes off, as the gun page uses the holder in its place. This happens even
    // without an animation manager.
    if (engine::GameObject* holder = backBarGunHolder.Get()) {
        if (!holder->activeSelf()) holder->SetActive(true);
        holder->transform().SetLocalPosition(centerPosition);
    }
    if (engine::GameObject* bar = backBarMain.Get()) bar->SetActive(false);
    if (panels == nullptr) return;
    PlayNow(panels->bottomBarMain.Get(), "SlideInBarBottom");
    PlayNow(panels->bottomBarGun.Get(), "SlideInBarBottom");
    PlayNow(panels->topBar.Get(), "SlideInBarTop");
}

// Sends out the same three bars that GunUpgradeShowPanes brings in, with the same 3 on the
// counter. The paginator buttons and the bar holder are not touched here, and the active page and
// back action stay as they are.
void MainMenuController::GunUpgradeHidePanes() {
    const AnimationManager* panels = animationManager.Get();
    RaiseCounter(3);
    if (panels == nullptr) return;
    PlayNow(panels->bottomBarMain.Get(), "SlideOutBarBottom");
    PlayNow(panels->bottomBarGun.Get(), "SlideOutBarBottom");
    PlayNow(panels->topBar.Get(), "SlideOutBarTop");
}
