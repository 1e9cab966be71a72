/*
 * Runs the mission HUD through one current object: Init publishes it in `instance`, and the static
 * operations look it up there and do nothing without it. Elements are addressed by their index in
 * `elements`, and the dimming calls also record what they kept or dimmed. Scope events from the
 * weapon switch the crosshair while the HUD is active. The scope zooms are routines that share one
 * slot, so starting one stops the other, and they pass their progress on to the scope follower.
 */
#include "game/player/hud/game_gui.h"

#include <algorithm>
#include <utility>

#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/core/static_reset.h"
#include "game/loading/asset_gpu_loader.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/game_controller.h"
#include "game/player/camera_holder.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/crosshair.h"
#include "game/sequences/hero_aim.h"

namespace {
const StaticReset kReset{"GameGUI", &GameGUI::ResetForTesting};

constexpr float kDimmedAlpha = 0.5f;
constexpr engine::Vector3 kScopeShown{0, 0, 0.5f};
constexpr engine::Vector3 kScopeParked{1000, 1000, 1000};
constexpr engine::Vector3 kTopBarLoaderPos{0, 1, -7};
constexpr engine::Vector3 kTopBarPos{0, 1, 10};
}  // namespace

// --- life cycle ---

void GameGUI::OnConstruct() {
    ResetHandler::Register(*this);
}

void GameGUI::OnActivated() {
    // Added on activation and removed with the same pairs on deactivation, so an inactive HUD does
    // not react to the scope.
    Weapon::onScopeEnabledStart.Add(*this, &GameGUI::ScopeOn);
    Weapon::onScopeDisabledStart.Add(*this, &GameGUI::ScopeOff);
}

void GameGUI::OnDeactivated() {
    Weapon::onScopeEnabledStart.Remove(*this, &GameGUI::ScopeOn);
    Weapon::onScopeDisabledStart.Remove(*this, &GameGUI::ScopeOff);
}

void GameGUI::OnRemoved() {
    UnsubscribeTutorials();
    ResetHandler::Unregister(*this);
    // A HUD removed after another has taken over must not clear the newer one's reference.
    if (instance.Get() == this) instance = {};
}

void GameGUI::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("EnableRechargerAnim", &GameGUI::EnableRechargerAnim);
    table.Add("EnableBoostAnim", &GameGUI::EnableBoostAnim);
}

void GameGUI::Init() {
    instance = engine::Ref<GameGUI>(*this);
}

void GameGUI::LateInit() {
    if (Crosshair* crosshair = crossHair.Get()) crosshair->Init();
    // The gun camera is read at this moment, so it has to exist before LateInit; ResetToDefault
    // hands it over again.
    if (GUIFollow* follower = scopeBlendFollow.Get()) follower->SetCam(CameraHolder::gunCamera.Get());
    SubscribeTutorials();
}

void GameGUI::PreRender() {
    StartRoutine(PreRenderC());
}

// The scope, the in-game hero and the bokeh are drawn once from each pose, so
// their resources are ready before play.
engine::Routine GameGUI::PreRenderC() {
    // ShowScope and HideScope work through `instance`, so Init must have run on this HUD first.
    // What is switched on here stays on across both waits and is put back at the end.
    ShowScope();
    ShowWarmUpHero(true);
    GameController::EnableBokeh();
    AssetGPULoader& loader = AssetGPULoader::Instance();
    if (const engine::Transform* pose = preRenderPos.Get())
        loader.PreLoadScene(pose->position(), pose->eulerAngles());
    co_await engine::NextFrame{};
    // 10 units towards world +z of the HUD.
    loader.PreLoadScene(transform().position() + engine::Vector3{0, 0, 10}, transform().eulerAngles());
    co_await engine::NextFrame{};
    ShowWarmUpHero(false);
    GameController::DisableBokeh();
    HideScope();
}

// The mission controller's in-game hero, resolved again after every wait.
void GameGUI::ShowWarmUpHero(bool shown) {
    const GameController* mission = GameController::instance.Get();
    HeroAim* hero = mission != nullptr ? mission->inGameHeroModel.Get() : nullptr;
    if (hero == nullptr) return;
    if (shown) {
        hero->ShowHero();
    } else {
        hero->HideHero();
    }
}

void GameGUI::ResetToDefault() {
    // This also brings back the move buttons and the crosshair, not just the overlay's parked
    // position.
    HideScope();
    for (const auto& ref : elements) {
        if (GUIElement* element = ref.Get()) element->ResetToDefault();
    }
    if (GUIFollow* follower = scopeBlendFollow.Get()) {
        follower->SetCam(CameraHolder::gunCamera.Get());
        follower->DisableFollow();
    }
}

// --- crosshair ---

template <class F>
static void WithCrosshair(F&& f) {
    // One lookup serves all four crosshair calls, which do nothing when there is no HUD or no
    // crosshair.
    const GameGUI* hud = GameGUI::instance.Get();
    if (Crosshair* crosshair = hud != nullptr ? hud->crossHair.Get() : nullptr) f(*crosshair);
}

void GameGUI::DisableCrosshair() {
    WithCrosshair([](Crosshair& c) { c.DisableCrosshair(); });
}

void GameGUI::EnableCrosshair() {
    WithCrosshair([](Crosshair& c) { c.EnableCrosshair(); });
}

void GameGUI::HideCrosshair() {
    WithCrosshair([](Crosshair& c) { c.HideCrosshair(); });
}

void GameGUI::ShowCrosshair() {
    WithCrosshair([](Crosshair& c) { c.ShowCrosshair(); });
}

void GameGUI::ScopeOn() {
    HideCrosshair();
}

void GameGUI::ScopeOff() {
    ShowCrosshair();
}

// --- element dimming ---

template <class F>
void GameGUI::ForEachElement(F&& f) {
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    for (const auto& ref : hud->elements) {
        if (GUIElement* element = ref.Get()) f(*element);
    }
}

// The range holds element numbers to leave out, compared with the index: with three elements and
// the list {1}, `f` runs on 0 and 2. Numbers beyond the vector match nothing, and empty slots are
// skipped.
template <class F>
void GameGUI::ForEachElementExcept(const int* begin, const int* end, F&& f) {
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    for (size_t i = 0; i < hud->elements.size(); ++i) {
        if (std::find(begin, end, static_cast<int>(i)) != end) continue;
        if (GUIElement* element = hud->elements[i].Get()) f(*element);
    }
}

// Null stands for no HUD, a number out of range or an empty slot alike, so callers need a single
// check. Negative numbers are refused before the cast to an unsigned index.
GUIElement* GameGUI::Element(int element) {
    GameGUI* hud = instance.Get();
    if (hud == nullptr || element < 0 || static_cast<size_t>(element) >= hud->elements.size()) return nullptr;
    return hud->elements[static_cast<size_t>(element)].Get();
}

void GameGUI::DisableGUIElement(int element) {
    DisableGUIElement(element, kDimmedAlpha);
}

void GameGUI::DisableGUIElement(int element, float alpha) {
    // The number is recorded even if no such element exists, and repeated calls add it again.
    // EnableGUIElement does not take it out; EnableGUIElements empties the list.
    if (GameGUI* hud = instance.Get()) hud->dimmedElements.push_back(element);
    if (GUIElement* e = Element(element)) e->UpdateElement(false, alpha);
}

void GameGUI::DisableGUIElements(std::initializer_list<int> kept) {
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    // The new kept set replaces the old one, but kept elements are only skipped, not enabled.
    // After calls with {5} and then {6}, element 6 is recorded as kept yet still dimmed by the
    // first call.
    hud->keptElements.assign(kept.begin(), kept.end());
    hud->isDimmed = true;
    ForEachElementExcept(kept.begin(), kept.end(),
                         [](GUIElement& e) { e.UpdateElement(false, kDimmedAlpha); });
}

void GameGUI::DisableGUIElements(std::nullptr_t) {
    DisableGUIElements(std::initializer_list<int>{});
}

void GameGUI::EnableGUIElement(int element) {
    // Restoring goes through TryUpdateElement, which an element may refuse, whereas dimming uses
    // UpdateElement.
    if (GUIElement* e = Element(element)) e->TryUpdateElement(true, 1);
}

void GameGUI::EnableGUIElements() {
    EnableGUIElements({});
}

void GameGUI::EnableGUIElements(std::initializer_list<int> exceptions) {
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    // The records are cleared even when there are exceptions; those elements simply keep the state
    // they had.
    hud->keptElements.clear();
    hud->dimmedElements.clear();
    hud->isDimmed = false;
    ForEachElementExcept(exceptions.begin(), exceptions.end(),
                         [](GUIElement& e) { e.TryUpdateElement(true, 1); });
}

void GameGUI::EnableAllGUIElements() {
    EnableGUIElements();
    // The block comes after the restore, which also reaches the move buttons, so that it has the
    // last word on them.
    if (PlayerMoveController* mover = PlayerMoveController::instance.Get()) mover->BlockMoveButton();
}

bool GameGUI::GetElementState(int element) {
    const GUIElement* e = Element(element);
    // An element that cannot be found counts as disabled.
    return e != nullptr && e->IsEnabled();
}

// --- tutorial holds ---

void GameGUI::TutorialEnableButton(int element) {
    GUIElement* e = Element(element);
    if (e == nullptr) return;
    // The order mirrors TutorialDisableButton: here EnableTutorial comes before the update, there
    // the update comes before DisableTutorial.
    e->Show();
    e->EnableTutorial();
    e->TryUpdateElement(true, 1);
}

// Kept as shipped: the two-argument form never did anything.
void GameGUI::TutorialEnableButton(int /*element*/, float /*alpha*/) {}

void GameGUI::TutorialDisableButton(int element) {
    GUIElement* e = Element(element);
    if (e == nullptr) return;
    e->UpdateElement(false, kDimmedAlpha);
    e->DisableTutorial();
}

void GameGUI::TutorialDisableButtons(std::initializer_list<int> exceptions) {
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    for (size_t i = 0; i < hud->elements.size(); ++i) {
        if (std::find(exceptions.begin(), exceptions.end(), static_cast<int>(i)) == exceptions.end())
            TutorialDisableButton(static_cast<int>(i));
    }
}

void GameGUI::TutorialDisableButtons(std::nullptr_t) {
    TutorialDisableButtons(std::initializer_list<int>{});
}

void GameGUI::SetEnableForTutorial(int element) {
    if (GUIElement* e = Element(element)) e->SetStateForTutorial(true);
}

// Locks the control again, so it stops answering while in-game control is
// off (pause, QTE, kill camera).
void GameGUI::SetDisableForTutorial(int element) {
    if (GUIElement* e = Element(element)) e->SetStateForTutorial(false);
}

void GameGUI::EnableGameGUIButtons() {
    ForEachElement([](GUIElement& e) {
        e.Show();
        e.EnableTutorial();
        // UpdateElement is used instead of TryUpdateElement, so this is not the refusable restore
        // of EnableGUIElements.
        e.UpdateElement(true, 1);
    });
}

// Makes the opposite three calls to EnableGameGUIButtons, which is the way to bring the elements
// back.
void GameGUI::SetAllButtonsHidden() {
    ForEachElement([](GUIElement& e) {
        e.UpdateElement(false, 0);
        e.Hide();
        e.DisableTutorial();
    });
}

void GameGUI::SetButtonsVisible(bool state, float alpha, std::initializer_list<int> numbers) {
    for (int number : numbers) {
        GUIElement* e = Element(number);
        if (e == nullptr) continue;
        // Listed elements are shown whatever `state` is: false with alpha 0.5 asks for a visible
        // but dimmed control. Elements not listed are left alone.
        e->Show();
        e->EnableTutorial();
        e->TryUpdateElement(state, alpha);
    }
}

// --- scope overlay ---

void GameGUI::ShowScope() {
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    hud->isScopeActive = true;
    // The overlay is moved into view and later parked far away instead of being deactivated, so
    // its object's active state does not change.
    if (engine::GameObject* overlay = hud->scope.Get()) overlay->transform().SetLocalPosition(kScopeShown);
    if (GUIFollow* follower = hud->scopeBlendFollow.Get()) {
        follower->DisableFollow();
        follower->SetZoomRadius();
    }
    if (engine::GameObject* group = hud->moveButtons.Get()) group->SetActive(false);
}

void GameGUI::HideScope() {
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    hud->isScopeActive = false;
    if (engine::GameObject* overlay = hud->scope.Get()) overlay->transform().SetLocalPosition(kScopeParked);
    if (engine::GameObject* group = hud->moveButtons.Get()) group->SetActive(true);
    // ShowScope has no matching HideCrosshair; hiding is done by ScopeOn when the weapon reports
    // the start.
    ShowCrosshair();
}

void GameGUI::GUIScopeZoomIn() {
    if (!gameObject().activeInHierarchy()) return;
    StartScopeAnimation(ScopeZoomInC());
}

void GameGUI::GUIScopeZoomOut(std::function<void()> onComplete) {
    // On an inactive HUD no animation starts and `onComplete` is dropped without being called.
    if (!gameObject().activeInHierarchy()) return;
    StartScopeAnimation(ScopeZoomOutC(std::move(onComplete)));
}

// The animations run on the HUD itself, so they end with it and never write
// a HUD of a scene that is gone.
void GameGUI::StartScopeAnimation(engine::Routine routine) {
    // A zoom-out stopped here does not reach its end, so its `onComplete` is not run either.
    StopRoutine(scopeAnimation);
    scopeAnimation = StartRoutine(std::move(routine));
}

float GameGUI::GetMinimalScale() const {
    const Weapon* weapon = Weapon::instance.Get();
    return weapon != nullptr ? weapon->GetMinimalScale() : Weapon::kDefaultMinimalScale;
}

void GameGUI::UpdateGUIAnimBlend(float progress) {
    guiAnimBlend = progress;
    if (GUIFollow* follower = scopeBlendFollow.Get()) follower->UpdateGUIAnimBlend(progress);
}

void GameGUI::UpdateScopeBlend(float progress) {
    if (GUIFollow* follower = scopeBlendFollow.Get()) follower->UpdateBlend(progress);
}

void GameGUI::SetScopeBlendTarget(engine::Transform* target, engine::Transform* targetTopPos) {
    if (GUIFollow* follower = scopeBlendFollow.Get()) follower->SetTarget(target, targetTopPos);
}

// The progress is read back from the overlay's scale, so an animation that
// interrupts the other goes on from where the overlay stands.
float GameGUI::ScopeStart(float minimal) const {
    const engine::Transform* overlay = scopeGUI.Get();
    // Without an overlay the scale counts as 1, which is progress 1: a zoom-in then ends at once
    // and a zoom-out runs its full length.
    const float scale = overlay != nullptr ? overlay->localScale().x : 1.0f;
    // With a minimal scale of 0.6 and the overlay at 0.8, the progress is (0.8 - 0.6) / 0.4 = 0.5.
    // The minimal scale must differ from 1, or this divides by zero.
    return engine::Mathf::Clamp01((scale - minimal) / (1 - minimal));
}

engine::Routine GameGUI::ScopeZoomInC() {
    const float minimal = GetMinimalScale();
    float t = ScopeStart(minimal);
    const float amount = 1 - minimal;
    while (t < 1) {
        // The curve value says how far the overlay is shrunk: at minimal 0.6, a value of 1 gives
        // scale 0.6 and 0 gives 1. The curve therefore has to fall as `t` rises.
        const float v = scopeScaleInCurve.Evaluate(t);
        UpdateGUIAnimBlend(scopeBlendCurve.Evaluate(t));
        if (engine::Transform* overlay = scopeGUI.Get())
            overlay->SetLocalScale(engine::Vector3::one() * (1 - amount * v));
        // At an `animTime` of 0.2 a frame of 0.02 s adds 0.1, so a full zoom takes about ten
        // frames and one resumed halfway about five.
        t += engine::Time::deltaTime() / animTime;
        co_await engine::NextFrame{};
    }
    // The loop leaves once `t` reaches or passes 1 without drawing that step, so the exact end
    // values are set here.
    UpdateGUIAnimBlend(1);
    if (engine::Transform* overlay = scopeGUI.Get()) overlay->SetLocalScale(engine::Vector3::one());
}

engine::Routine GameGUI::ScopeZoomOutC(std::function<void()> onComplete) {
    const float minimal = GetMinimalScale();
    float t = ScopeStart(minimal);
    const float amount = 1 - minimal;
    // Progress runs down from 1 to 0, so the curves are read from right to left.
    while (t > 0) {
        const float v = scopeScaleOutCurve.Evaluate(t);
        UpdateGUIAnimBlend(scopeBlendCurve.Evaluate(t));
        if (engine::Transform* overlay = scopeGUI.Get())
            overlay->SetLocalScale(engine::Vector3::one() * (1 - amount * v));
        t -= engine::Time::deltaTime() / animTime;
        co_await engine::NextFrame{};
    }
    UpdateGUIAnimBlend(0);
    // Resting exactly at the minimal scale makes the next ScopeStart read 0.
    if (engine::Transform* overlay = scopeGUI.Get()) overlay->SetLocalScale(engine::Vector3::one() * minimal);
    // The callback runs before the check, so it is called even when the game has ended, and an end
    // it causes itself still keeps the follower off.
    if (onComplete) onComplete();
    if (GameController::gameEnded) co_return;
    if (GUIFollow* follower = scopeBlendFollow.Get()) follower->EnableFollow(1);
}

// --- top bar ---

void GameGUI::ShowTopBarLoader() {
    // ShowTopBarLoader and ShowTopBar place the same bar at different depths, so the later call
    // decides where it stands; HideTopBar leaves the position as it is.
    if (TopBarController* bar = topBarController.Get()) {
        bar->gameObject().SetActive(true);
        bar->transform().SetLocalPosition(kTopBarLoaderPos);
    }
}

void GameGUI::ShowTopBar() {
    if (TopBarController* bar = topBarController.Get()) {
        bar->gameObject().SetActive(true);
        bar->transform().SetLocalPosition(kTopBarPos);
    }
}

void GameGUI::HideTopBar() {
    if (TopBarController* bar = topBarController.Get()) bar->gameObject().SetActive(false);
}

void GameGUI::ResetForTesting() noexcept {
    // Only the shared reference is dropped; the HUD object itself is untouched.
    instance = {};
}
