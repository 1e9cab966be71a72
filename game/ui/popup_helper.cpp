/*
 * Tracks the active popup and closes it, with a clip or at once, then runs the callbacks stored
 * for that moment. While animationCounter is 1 or more, an unforced close is kept in pendingClose;
 * DecreaseAnimationCounter and the timed reset both end in CarryOutPendingClose, which replays it.
 * A close starts the clip, fades the background, clears the active references and only then calls
 * PopupClosed, so the callbacks find no active view or clip helper.
 */
#include "game/ui/popup_helper.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/data/player_data.h"
#include "game/economy/energy_manager.h"
#include "game/economy/shop_controller.h"
#include "game/menus/gun_selection_rotation.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/popups/popup_tuning.h"

static const StaticReset kReset{"PopupHelper", &PopupHelper::ResetForTesting};

namespace {
constexpr float kCounterResetSeconds = 4;  // engine time
constexpr const char* kResetRoutine = "ResetAnimationCounter";
constexpr const char* kSlideOut = "SlideOutTopPopup";
const int kListenerKey = 0;  // the key of the listeners popups add while open
}  // namespace

// ---- engine callbacks ----

void PopupHelper::OnActivated() {
    // Keyed by this object so that OnDeactivated can remove it; the lambda holds a bare pointer
    // and must not outlive the subscription.
    engine::SceneManager::sceneLoaded().Add(this, [this](const std::string&) { PurgeCache(); });
    PurgeCache();
}

void PopupHelper::OnDeactivated() {
    engine::SceneManager::sceneLoaded().Remove(this);
}

void PopupHelper::DeclareMethods(engine::MethodTable& table) const {
    PersistentSingleton<PopupHelper>::DeclareMethods(table);
    // Registered under the same constant by which SetPopupAnimationCounter starts and stops the
    // routine.
    table.Add(kResetRoutine, &PopupHelper::ResetAnimationCounter);
    table.Add("FadeInBG", &PopupHelper::FadeInBG);
    table.Add("FadeOutBG", &PopupHelper::FadeOutBG);
}

// Snapshot first: removal while walking the map would skip entries.
void PopupHelper::PurgeCache() {
    std::vector<std::string> dead;
    for (const auto& [id, helper] : popups) {
        if (!helper) dead.push_back(id);
    }
    for (const std::string& id : dead) popups.erase(id);
}

// ---- popup animation counter ----

void PopupHelper::SetPopupAnimationCounter(int value) {
    // The manager that exists, never one made for the counter's sake.
    PopupHelper* manager = _instance.Get();
    // Stopping first makes the 4 seconds count from the latest change, and a value of 0 leaves no
    // timer running.
    if (manager != nullptr) manager->StopRoutine(kResetRoutine);
    animationCounter = value;
    if (value > 0 && manager != nullptr) manager->StartRoutine(kResetRoutine);
}

void PopupHelper::DecreaseAnimationCounter(std::string_view /*name*/) {
    // From 1 this reaches 0 and lets a stored close run; from 0 it passes through -1 and is set
    // back to 0.
    SetPopupAnimationCounter(animationCounter - 1);
    if (animationCounter < 0) SetPopupAnimationCounter(0);
    CarryOutPendingClose();
}

engine::Routine PopupHelper::ResetAnimationCounter() {
    co_await engine::WaitSeconds(kCounterResetSeconds);
    // Reached when the counter has not changed for 4 seconds, so a clip that fails to report its
    // end cannot lock the popups. The value is assigned directly because SetPopupAnimationCounter
    // would stop this very routine while it runs.
    if (animationCounter > 0) animationCounter = 0;
    CarryOutPendingClose();
}

void PopupHelper::CarryOutPendingClose() {
    if (animationCounter > 0 || !pendingClose) return;
    // Moved into a local first: ClosePopup resets pendingClose itself and takes the animation name
    // as a view, so the string has to live outside it during the call.
    PendingClose close = std::move(*pendingClose);
    pendingClose.reset();
    PopupHelper* manager = _instance.Get();
    // The request is dropped if its popup is gone or a different one has become active since.
    if (manager == nullptr || !close.popup || manager->activeAnimationHelper != close.popup) return;
    ClosePopup(close.fadeOut, close.animationName, false);
}

int PopupHelper::itemHelperPopupCnt() {
    return PlayerData::prefs().GetItemHelperPopupCnt(PopupTuning::kItemHelperPopupCnt.Get());
}

void PopupHelper::SetItemHelperPopupCnt(int value) {
    PlayerData::prefs().itemHelperPopupCnt = value;
    PlayerData::Save();
}

// ---- the active view ----

BasicPopupController* PopupHelper::activePopupController() const noexcept {
    return activeController.Get();
}

// Every popup opens and closes through here: the log tells both by the
// popup's name.
void PopupHelper::SetActivePopupController(BasicPopupController* view) {
    BasicPopupController* const before = activeController.Get();
    if (before == view) return;
    if (before != nullptr) engine::Log(GetTag() + "popup \"" + before->gameObject().name() + "\" closes");
    if (view != nullptr) engine::Log(GetTag() + "popup \"" + view->gameObject().name() + "\" opens");
    activeController = view;
}

void PopupHelper::MakeActive(BasicPopupController& view) {
    AnimationHelper* helper = view.animationHelper.Get();
    if (helper != nullptr) {
        helper->isActive = true;
        activeAnimationHelper = helper;
        activePopup = helper->holder.Get() != nullptr ? helper->holder
                                                      : engine::Ref<engine::GameObject>(helper->gameObject());
    }
    SetActivePopupController(&view);
    // Switched on last, so code run by the activation already finds this popup recorded as active.
    view.gameObject().SetActive(true);
}

void PopupHelper::PlayClip(AnimationHelper& helper, std::string_view clip) {
    RoutineManager::LaunchRoutine(helper.PlayAnimationDelayed(clip, 0));
}

// ---- closing ----

void PopupHelper::ClosePopup() {
    ClosePopup(true, kSlideOut, false);
    GunSelectionRotation::RotationOn.Fire();
}

void PopupHelper::ClosePopup(bool fadeOut, std::string_view animationName, bool forceClose) {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    // Only one close is remembered: a later request replaces an earlier one, along with its fade
    // and clip. With no active popup there is nothing to remember and the call has no effect.
    if (animationCounter >= 1 && !forceClose) {
        if (manager->anyPopupActive())
            pendingClose = PendingClose{manager->activeAnimationHelper, fadeOut, std::string(animationName)};
        return;
    }
    pendingClose.reset();
    // With no popup to close, only a background left showing is faded; PopupClosed does not run,
    // so stored callbacks keep waiting.
    if (!manager->anyPopupActive()) {
        if (manager->BlendBG && manager->BlendBG->gameObject().activeInHierarchy()) FadeOut();
        return;
    }
    if (manager->specialPopupActive) {
        manager->specialPopupActive = false;
        const auto special = manager->popups.find("SpecialPopup");
        const auto inGame = manager->popups.find("SpecialPopupInGame");
        AnimationHelper* helper = special != manager->popups.end()  ? special->second.Get()
                                  : inGame != manager->popups.end() ? inGame->second.Get()
                                                                    : nullptr;
        SetPopupAnimationCounter(animationCounter + 1);
        if (helper != nullptr) manager->PlayClip(*helper, helper->animationOutName);
    }
    DropPopupListeners();
    AnimationHelper& helper = *manager->activeAnimationHelper;
    // The clip plays outside a mission, when forced, or when another popup follows; otherwise the
    // view is hidden at once. forceFadeAnim serves a single close and is cleared as it is used.
    if (fadeAnimEnabled() || isPopupAfterClose) {
        SetPopupAnimationCounter(animationCounter + 1);
        forceFadeAnim = false;
        manager->PlayClip(helper, animationName.empty() ? std::string_view(kSlideOut) : animationName);
    } else if (BasicPopupController* view = manager->activePopupController()) {
        view->gameObject().SetActive(false);
    }
    if (fadeOut && !isPopupAfterClose) FadeOut();
    manager->activeAnimationHelper.Reset();
    manager->SetActivePopupController(nullptr);
    engine::Log("[PopupHelper] popup closed");
    PopupClosed();
}

void PopupHelper::TryClosePopup(bool fadeOut, std::string_view animationName, bool forceClose) {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    if (manager->activePopupController() != nullptr) {
        ClosePopup(fadeOut, animationName, forceClose);
    } else if (manager->blendActive) {
        FadeOut();
    }
}

void PopupHelper::QuickClosePopup() {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    TimeManager* time = TimeManager::Instance();
    // Set before the fade-out and tested again after it, so time stays frozen if the flag has been
    // cleared in between.
    if (time) time->canUnfreeze = true;
    GameController::inGameControlActive = true;
    if (BasicPopupController* view = manager->activePopupController()) view->gameObject().SetActive(false);
    pendingClose.reset();
    QuickFadeOut();
    // As the animated fade-out does: the background's freeze ends with it, at
    // the scale Global had before.
    if (time && time->canUnfreeze) TimeManager::UnFreezeTime();
    manager->activeAnimationHelper.Reset();
    manager->SetActivePopupController(nullptr);
    PopupClosed();
}

// ---- close callbacks ----

void PopupHelper::SetOnClose(std::function<void()> item, bool afterClose, const void* key) {
    popupOnClose.push_back({key, std::move(item)});
    if (afterClose) isPopupAfterClose = true;
}

void PopupHelper::Remove(const void* key) {
    for (auto it = popupOnClose.rbegin(); it != popupOnClose.rend(); ++it) {
        if (it->key != key) continue;
        // A reverse iterator's base() is one element further on, so std::next(it).base() is the
        // match itself. With keys A, B, A, removing A erases index 2 and leaves A, B.
        popupOnClose.erase(std::next(it).base());
        return;
    }
}

// By index, re-reading the length: callbacks added meanwhile run in the same pass.
void PopupHelper::PopupClosed() {
    for (size_t i = 0; i < popupOnClose.size(); ++i) {
        // Copied, not referenced: a callback that calls SetOnClose can make the vector reallocate
        // and would destroy the function while it runs.
        const std::function<void()> callback = popupOnClose[i].run;
        if (callback) callback();
    }
    Clear();
}

void PopupHelper::Clear() {
    if (PopupHelper* manager = _instance.Get(); manager != nullptr && manager->layouts) {
        // The manager's own reference goes before the asset is unloaded; the next popupDataSO call
        // loads it again.
        manager->layouts.reset();
        engine::Resources::UnloadAsset(PopupDataSO::kResourceName);
    }
    popupOnClose.clear();
    isPopupAfterClose = false;
}

// ---- listeners of the open popup ----

void PopupHelper::AddPurchaseCompletedListener(std::function<void()> handler) {
    ShopController::PurchaseCompleted.Add(kListenerKey, std::move(handler));
    ++purchaseListeners;
}

void PopupHelper::AddEnergyTimeListener(std::function<void(float)> handler) {
    EnergyManager::onTimeChange.Add(kListenerKey, std::move(handler));
    ++energyListeners;
}

void PopupHelper::DropPopupListeners() {
    // Calls Remove once for each counted add and ends at 0, so a second close has nothing left to
    // take out.
    for (; purchaseListeners > 0; --purchaseListeners) ShopController::PurchaseCompleted.Remove(kListenerKey);
    for (; energyListeners > 0; --energyListeners) EnergyManager::onTimeChange.Remove(kListenerKey);
}

// ---- queries ----

std::shared_ptr<const PopupDataSO> PopupHelper::popupDataSO() {
    // A failed load leaves the pointer empty, so the next call tries again.
    if (!layouts) layouts = engine::Resources::LoadAsset<PopupDataSO>(PopupDataSO::kResourceName);
    return layouts;
}

bool PopupHelper::IsIngame() noexcept {
    return GameStatusHolder::gameStatus == GameStatus::Ingame;
}

bool PopupHelper::fadeAnimEnabled() noexcept {
    return IsIngame() ? forceFadeAnim : true;
}

void PopupHelper::ResetForTesting() noexcept {
    PersistentSingleton<PopupHelper>::ResetForTesting();
    animationCounter = 0;
    isPopupAfterClose = false;
    currentActivePopup = 0;
    forceFadeAnim = false;
    onFadeActivated.Clear();
    onFadeDeactivated.Clear();
    popupOnClose.clear();
    pendingClose.reset();
    lastInfoPopup.reset();
    purchaseListeners = 0;
    energyListeners = 0;
}
