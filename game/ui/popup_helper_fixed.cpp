// The fixed popups with their own authored look: the in-game pause, the
// level-up, the options and their gamepad forms, the app rater, the daily
// page shown as a popup and the save conflict, each with its guards.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_manager.h"
#include "game/fx/sound_manager.h"
#include "game/menus/level_up_popup_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_progress_controller.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/ingame_pause.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/conflict_popup.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_generic_controller.h"

namespace {

// Opens the popups that have a look of their own instead of the generic one. The usual path checks
// the animation counter, fetches a view through CachedView, fills it with Setup where needed,
// makes it active, brings it in and calls FadeIn. A popup that slides raises the counter by one
// before PlayClip; one put up through ShowAtOnce leaves it alone. In a hunt, closing the gamepad
// options leads back to the pause. The daily page and the save conflict bypass the view cache.
constexpr const char* kSlideIn = "SlideInTopPopup";
const engine::Vector3 kGuiOffset{0, 0, -0.3f};

// Puts the holder at its resting place with no clip, for showing in a hunt; a position left by an
// earlier slide is overwritten.
void ShowAtOnce(AnimationHelper& helper) {
    if (engine::GameObject* holder = helper.holder.Get()) {
        holder->SetActive(true);
        holder->transform().SetLocalPosition({0, 0, 0});
    }
}

void SetGameGuiShown(bool shown) {
    GUIController* gui = GUIController::instance.Get();
    if (gui != nullptr && gui->gameGUI) gui->gameGUI->SetActive(shown);
}

StringPointer Text(std::string_view id) {
    return StringManager::GetData(id);
}

}  // namespace

// ---- the in-game pause ----

bool PopupHelper::CanShowPause() {
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    // A missing progress controller does not block the pause. EndHunt sets waitingForLevelEnd, so
    // the pause is refused once the hunt has been given up.
    return animationCounter <= 0 && !AnyAnimationHelperActive() && !GameStatusHolder::qteForcing &&
           IsIngame() && (progress == nullptr || !progress->waitingForLevelEnd);
}

void PopupHelper::InGamePause(bool full) {
    if (!CanShowPause()) return;
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    // FadeOutBG turns the game GUI on again when the background goes away in a hunt.
    SetGameGuiShown(false);
    bool made = false;
    auto* view = manager->CachedView<PopupController>("ExitPopup", manager->exitPopup, &made);
    if (view == nullptr) return;
    if (made) PlaceAtGui(*view, kGuiOffset);
    GameController::inGameControlActive = false;
    // Texts and actions pair up by position: the first button ends the hunt, the second resumes
    // it. No custom close action is given.
    view->Setup({}, {Text("popup_ingame_end_hunt"), Text("popup_ingame_resume_game")},
                {&PopupHelper::EndHunt, [] { ClosePopup(true, "SlideOutTopPopup", false); }}, nullptr);
    view->SetButtonStatus({full});
    manager->MakeActive(*view);
    // Repeated at each showing, since a cached view would otherwise stay where the GUI was when
    // the view was made.
    PlaceAtGui(*view, kGuiOffset);
    if (IngamePause* miniPause = view->GetComponent<IngamePause>()) miniPause->Enable();
    FadeIn();
}

// The player gives the hunt up: it is lost by their choice and the results
// page follows at once. Marking the mission as ending refuses every later end,
// so this hand-over is the only one there will be.
void PopupHelper::EndHunt() {
    GameController::canShowSprayPopup = false;
    if (auto* progress = MissionProgressController::instance.Get()) progress->waitingForLevelEnd = true;
    GameStatusHolder::loseReason = GameStatusHolder::LoseReason::UserCancel;
    ClosePopup(true, "SlideOutTopPopup", false);
    GameController::GoToPostGame();
}

// ---- level-up ----

void PopupHelper::LevelUpPopup() {
    PopupHelper* manager = Instance();
    // A call during a slide or over an open popup is dropped, not queued.
    if (manager == nullptr || animationCounter > 0 || manager->anyPopupActive()) return;
    auto* view = manager->CachedView<PopupController>("LevelUp", manager->levelUpPopup);
    if (view == nullptr) return;
    PlaceAtGui(*view, kGuiOffset);
    const int rank = PlayerData::prefs().rank;
    const PlayerRank* row = GameDataHolder::playerRanks.Find(rank);
    const StringPointer title = Text("other_level_x_reached");
    // For rank 7 with rewards 50 and 2 the texts are the title filled with "7", then "+ 50" and "+
    // 2". A rank without a row shows "+ 0" for both.
    std::vector<StringPointer> texts = {
        std::make_shared<StringData>(*title, std::vector<std::string>{std::to_string(rank)}),
        std::make_shared<StringData>("+ " + std::to_string(row != nullptr ? row->rewardQuant1 : 0)),
        std::make_shared<StringData>("+ " + std::to_string(row != nullptr ? row->rewardQuant2 : 0))};
    // The claim is also the custom close action, so the back key claims too.
    view->Setup(texts, {}, {}, &LevelUpPopupController::ClaimReward);
    SetPopupAnimationCounter(animationCounter + 1);
    manager->MakeActive(*view);
    manager->PlayClip(*view->animationHelper, "LevelUpAnim");
    FadeIn();
}

// ---- options ----

namespace {
constexpr std::string_view kOptionsEvent = "navigation.options";
}  // namespace

void PopupHelper::ShowOptionsPopup() {
    PopupHelper* manager = Instance();
    if (manager == nullptr || animationCounter >= 1) return;
    if (manager->anyPopupActive()) {
        forceFadeAnim = false;
        isPopupAfterClose = true;
        ClosePopup(false, "SlideOutBottomPopup", false);
    }
    SwrveEventsController::SendEvent(kOptionsEvent);
    SetPopupAnimationCounter(animationCounter + 1);
    auto* view = manager->CachedView<PopupController>("OptionsPopup", manager->optionsPopup);
    if (view == nullptr) return;
    manager->MakeActive(*view);
    engine::Log("[PopupHelper] options shown");
    manager->PlayClip(*view->animationHelper, kSlideIn);
    FadeIn();
    SoundManager::PlayVerticalMove();
}

// The counter is raised once for the one clip that lowers it; raising it
// twice would leave every popup button dead until the 4 s reset.
void PopupHelper::ShowOptionsPopupGamepad() {
    PopupHelper* manager = Instance();
    if (manager == nullptr || animationCounter > 0) return;
    bool replaced = false;
    // The open popup leaves through its own custom close action here. The flag replaced remembers
    // that there was one, because the choice of slide below still needs to know.
    if (BasicPopupController* open = manager->activePopupController()) {
        forceFadeAnim = true;
        isPopupAfterClose = true;
        open->RunCustomCloseAction();
        replaced = true;
    }
    SwrveEventsController::SendEvent(kOptionsEvent);
    auto* view = manager->CachedView<PopupController>("OptionsPopupGamepad", manager->optionsPopupGamepad);
    if (view == nullptr) return;
    // The button and the custom close action both lead to ShowOptionsPopup, so leaving this page
    // either way returns to the main options, which then close this view as the open popup.
    view->Setup({}, {Text("button_ok")}, {&PopupHelper::ShowOptionsPopup}, &PopupHelper::ShowOptionsPopup);
    manager->MakeActive(*view);
    // Only a hunt with nothing open before shows the view at once; replacing a popup slides it in
    // even there.
    if (replaced || !IsIngame()) {
        SetPopupAnimationCounter(animationCounter + 1);
        manager->PlayClip(*view->animationHelper, kSlideIn);
    } else {
        ShowAtOnce(*view->animationHelper);
    }
    FadeIn();
    SoundManager::PlayVerticalMove();
}

void PopupHelper::ShowOptionsPopupGamepadIngame() {
    PopupHelper* manager = Instance();
    if (manager == nullptr || animationCounter > 0) return;
    // The open view is only hidden, not closed, so a background already up stays, along with its
    // time freeze; FadeIn below then finds blendActive set and changes nothing.
    if (BasicPopupController* open = manager->activePopupController()) open->gameObject().SetActive(false);
    SwrveEventsController::SendEvent(kOptionsEvent);
    auto* view = manager->CachedView<PopupController>("OptionsPopupGamepad", manager->optionsPopupGamepad);
    if (view == nullptr) return;
    // The view is shared with ShowOptionsPopupGamepad under one key, so Setup must run at each
    // showing to point the button and the close action at the right exit.
    view->Setup({}, {Text("button_ok")}, {&PopupHelper::CloseGamepadWindow},
                &PopupHelper::CloseGamepadWindow);
    manager->MakeActive(*view);
    ShowAtOnce(*view->animationHelper);
    FadeIn();
}

void PopupHelper::CloseGamepadWindow() {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    // Takes the window down by hand, without a slide. The active helper and view are cleared
    // before InGamePause, because its guard CanShowPause refuses while an animation helper is
    // active.
    if (BasicPopupController* open = manager->activePopupController()) {
        open->gameObject().SetActive(false);
        manager->activeAnimationHelper.Reset();
        manager->SetActivePopupController(nullptr);
        isPopupAfterClose = false;
        PopupClosed();
    }
    InGamePause(true);
}

void PopupHelper::LoadOptionsPopup() {
    PopupHelper* manager = Instance();
    if (manager != nullptr && manager->optionsPopup != nullptr) engine::Instantiate(*manager->optionsPopup);
}

void PopupHelper::LoadOptionsPopupGamepad() {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    // Builds the view ahead of its first use and hides its holder; a later showing finds it in the
    // cache, and ShowAtOnce turns the holder on again.
    auto* view = manager->CachedView<PopupController>("OptionsPopupGamepad", manager->optionsPopupGamepad);
    if (view != nullptr && view->animationHelper->holder) view->animationHelper->holder->SetActive(false);
}

// ---- the app rater and the daily page ----

void PopupHelper::ShowAppRater() {
    if (animationCounter > 0 || anyPopupActive()) return;
    bool made = false;
    auto* view = CachedView<PopupGenericController>("RaterPopup", raterPopup, &made);
    if (view == nullptr) return;
    if (made) PlaceAtGui(*view, kGuiOffset);
    MakeActive(*view);
    if (IsIngame() || GameStatusHolder::gameStatus == GameStatus::Postgame) PlaceAtGui(*view, kGuiOffset);
    if (!IsIngame()) {
        SetPopupAnimationCounter(animationCounter + 1);
        PlayClip(*view->animationHelper, kSlideIn);
    } else {
        ShowAtOnce(*view->animationHelper);
    }
    FadeIn();
}

// The daily page is no popup view: it sets no active view.
void PopupHelper::ShowDailyPopup(AnimationHelper& dailyPage) {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    SwrveEventsController::SendEvent("navigation.daily_rewards");
    // MakeActive is not used for this page, so the helper, its flag and activePopup are set one by
    // one.
    manager->activeAnimationHelper = dailyPage;
    dailyPage.isActive = true;
    SetPopupAnimationCounter(animationCounter + 1);
    manager->activePopup = dailyPage.gameObject();
    Global::SetAnimationCounter(Global::animationCounter() + 2);
    manager->PlayClip(dailyPage, kSlideIn);
    FadeIn();
    SoundManager::PlayVerticalMove();
}

// ---- the save conflict ----

void PopupHelper::CreateConflictPopup(int expLocal, int latestBossLocal, int latestMissionLocal,
                                      const engine::DateTime& dateLocal, int expDrive, int latestBossDrive,
                                      int latestMissionDrive, const engine::DateTime& dateDrive,
                                      std::function<void()> localAction, std::function<void()> driveAction) {
    PopupHelper* manager = Instance();
    if (manager == nullptr || manager->conflictPopup == nullptr) return;
    if (manager->anyPopupActive()) GUIController::ClosePopup(false, "SlideOutBottomPopup", false);
    // Each call makes a fresh instance that is not kept in the cache, so its values and actions
    // belong to this conflict alone.
    engine::GameObject& object = engine::Instantiate(*manager->conflictPopup);
    auto* view = object.GetComponentInChildren<ConflictPopup>(true);
    if (view == nullptr) return;
    const auto date = [](const engine::DateTime& value) { return engine::Format("{0:dd.MM.yyy}", value); };
    // The four local values come first, then the four from the drive in the same order, so
    // experience sits at 0 and 4 and the date at 3 and 7. The actions and button texts keep that
    // order too: local, then cloud.
    const std::vector<std::string> texts = {
        std::to_string(expLocal),           std::to_string(latestBossLocal),
        std::to_string(latestMissionLocal), date(dateLocal),
        std::to_string(expDrive),           std::to_string(latestBossDrive),
        std::to_string(latestMissionDrive), date(dateDrive)};
    view->Setup({std::move(localAction), std::move(driveAction)}, texts,
                {Text("button_save_use_local"), Text("button_save_use_cloud")});
    // The counter rises only if there is a helper to play the clip; without one, no slide would
    // end and bring it back down.
    if (AnimationHelper* helper = view->animationHelper.Get()) {
        helper->isActive = true;
        SetPopupAnimationCounter(animationCounter + 1);
        manager->PlayClip(*helper, kSlideIn);
    }
}
