#pragma once
// The controller of the menu scene "MenuNEW": it brings the pages up in a
// fixed order once per scene, picks the first page (the Map page after a
// mission), and owns the page machine. Each open method refuses while a UI
// slide runs (Global::animationCounter above 0) or when its page is already
// active, sets the back action, slides the page left out and the new one in
// (main_menu_transitions.cpp) and stores the new page in Global last.
// It also owns the back key, the exit popup, the games-service buttons and
// the end of the boost tutorial.
//
// Pages that other subsystems build and that the scene does not hold yet
// (bounties, daily reward, daily missions, gun import timers, the offer
// banner) are reached through `pages`, which those subsystems fill; an
// empty slot is a page that is not there.

#include <functional>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"
#include "game/core/global.h"

class AnimationHelper;
class AnimationManager;
class ProfileManager;
class StringLabel;
class TopBarController;
class TutorialPositionersHolder;

class MainMenuController final : public engine::Component {
public:                            // engine callbacks
    void OnConstruct() override;   // the scene start, steps 1 and 2
    void OnFirstFrame() override;  // Init, then the daily missions
    void FrameUpdate() override;   // the back key
    void OnPaused(bool paused) override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // start
    void Init();
    void OpenInitialPage();
    void TryShowDailyItem(Global::MenuPages postClaimPage);
    void TryShowDailyItemMap();
    void UpdateMenuItems();

public:  // page open methods (main_menu_pages.cpp)
    void OpenMainMenuPage();
    void OpenShopPage();
    void OpenShopGoldPage();
    void OpenShopEnergyPage();
    void OpenShopDiamondPage();
    void OpenShopFreeResourcesPage();
    void OpenGunPage();
    void OpenMapPage();
    void OpenBountiesPage();
    void OpenItemsPage();
    void OpenDailyMissionsPage();
    void FreeGoldAndWeaponAction();
    void OpenDailyRewardPage() {}  // the daily reward opens itself
    void OpenOptionsPage();
    void OpenLeaderBoards();

public:  // back key and exit
    void GetBack(bool focus);
    void GetBack();  // the top bar's back button
    void SwitchProfileWindow();
    [[nodiscard]] bool IsProfileVisible() const;
    void ShowExitPopup();

public:  // labels and backgrounds
    void SetFreeGoldText();
    void SetWeaponsText();
    void ShowMainBG();
    void HideMainBG();
    void ShowWeaponBG();
    void HideWeaponBG();

public:  // games service
    void SelectLeaderGoogleBtn();
    void ShowLeaderBoardsBtn();
    void ShowGoogleLoginBtn();
    void GoogleLogIn();
    void SuccessAuthentication();
    void EndAuthenticatioFailed();

public:  // tutorial
    void EndBoostsTutorial();

public:  // slides (main_menu_transitions.cpp); the page table names them
    void MainToPanelSlide(AnimationHelper* panel);
    void PageChangeSimpleAnimationIn(AnimationHelper* in, AnimationHelper* out,
                                     std::function<void()> backAction = nullptr);
    void ShopSelectionAnimationIn(AnimationHelper* out, std::function<void()> backAction = nullptr);
    void MainMenuAnimationIn(AnimationHelper* out);
    void MapAnimationIn(AnimationHelper* out, std::function<void()> backAction = nullptr);
    void MapAnimationOut(AnimationHelper* in, std::function<void()> backAction = nullptr);
    void GunAnimationIn(AnimationHelper* out, std::string_view clip, float extraDelay);
    void GunAnimationIn(AnimationHelper* out, float extraDelay) {
        GunAnimationIn(out, "SlideOutTop", extraDelay);
    }
    void GunAnimationOut(AnimationHelper* in, std::string_view clip, std::function<void()> backAction,
                         float gunBGDelay);
    void GunAnimationOut(AnimationHelper* in, std::function<void()> backAction, float gunBGDelay) {
        GunAnimationOut(in, "SlideInTop", std::move(backAction), gunBGDelay);
    }
    void GunPageExit();
    void MainToGunSlide();
    void MapToGunSlide();
    void GunToMapSlide();
    void PostGameEntry();
    void GunUpgradeShowPanes();
    void GunUpgradeHidePanes();
    void ShowUpgradeGunStatsWindow() {}
    void HideGunForImportSkipUpgrade() {}

public:  // the pages of other subsystems; see the file comment
    struct Pages {
        std::function<void()> initMissionSelection;
        std::function<void()> initBounties;
        std::function<void()> checkUpdateBonuses;
        std::function<void()> initGunSelection;
        std::function<void()> initGunLockTimer;
        std::function<void()> initDailyMissions;
        std::function<void(Global::MenuPages)> showDailyItem;  // the page to return to after the claim
        std::function<bool()> dailyItemIsActive;
        std::function<void()> claimDailyItem;
        std::function<void(bool)> setOfferCanShow;  // the special-offer banner
        std::function<void()> plugTier6Off;         // the map page's tier-6 plug
    };
    static inline Pages pages;

public:  // the action of the back key and the on-screen back button; windows shown over
         // the menu replace it while they are up
    static inline std::function<void()> backButtonAction;
    // The analytics event the page machine sent last; the events themselves go nowhere here.
    static inline std::string lastPageEvent;

public:  // scene references
    engine::Ref<engine::GameObject> backBarMain;
    engine::Ref<engine::GameObject> backBarGunHolder;
    engine::Ref<TopBarController> topBarController;
    engine::Ref<AnimationManager> animationManager;
    engine::Ref<ProfileManager> profile;
    engine::Ref<TutorialPositionersHolder> tutorialPositionHolder;
    engine::Ref<StringLabel> freeGoldAndWeaponText;
    engine::Ref<engine::Renderer> mainBG;
    engine::Ref<engine::Animator> weaponBGAnimator;
    engine::Ref<engine::GameObject> leaderBoardsBtn;
    engine::Ref<engine::GameObject> googleLoginBtn;
    engine::Ref<engine::Camera> popupCamera;
    engine::Vector3 centerPosition{};
    float windowSlideInDelay = 0.3f;  // seconds
    float barSlideInDelay = 0.2f;     // seconds
    std::string defaultAction;        // a method of this component, run by a menu started on its own

public:  // state
    bool initialized = false;
    static inline engine::Ref<MainMenuController> instance;

    static void ResetForTesting();

private:
    // The steps every open method shares before its slide; false when the
    // request is refused.
    [[nodiscard]] bool BeginOpen(Global::MenuPages target, std::string_view event, bool raisesNoTier6);
    void EndOpen(Global::MenuPages target);
    void OfferBanner(bool canShow) const;
    void HideProfileWhenVisible() const;
    void StartGunTutorialStep() const;
    void RaiseCounter(int amount) const;
    // A panel plays its clip after the delay (a routine on the routine
    // manager), or at once with PlayNow.
    static void Play(AnimationHelper* panel, std::string_view clip, float delaySeconds);
    static void PlayNow(AnimationHelper* panel, std::string_view clip);
    static engine::Routine DelayedPanelClip(engine::Ref<AnimationHelper> panel, std::string clip,
                                            float delaySeconds);
    void FadeInMap(float delaySeconds) const;
    void FadeOutMap(float delaySeconds) const;
    [[nodiscard]] AnimationHelper* PanelOf(Global::MenuPages page) const;
    [[nodiscard]] std::function<void()> OpenerOf(Global::MenuPages page);
    [[nodiscard]] std::function<void()> ExitPopupAction();
    void OpenShopTab(Global::MenuPages target, std::string_view event);
    void OpenSidePage(Global::MenuPages target, std::string_view event);
    void ShopToGunSlide();
    void SwapToGunBar();
    void QuitGame();
    void RemoveAuthenticationHandlers();
    void RunDefaultAction();
};
