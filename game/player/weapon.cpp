/*
 * Drives the rifle's zoom, firing guards, waits and resets around one state value. Zoom toggles at
 * once from Idle or Zoomed; from other states it leaves a routine that calls it again once the
 * weapon is idle. State changes go through weaponState, which tells the listeners, while the
 * coroutines poll the same value each frame to hand the HUD back. LoadGunData has to run before
 * Init, which picks the scope slot from the loaded record. StopTime and StartTime scale the
 * animator and the shot clock together.
 */
#include "game/player/weapon.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/fx/infra/infravision_manager.h"
#include "game/fx/sound/sound_events.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/hud/game_gui.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/weapon_tuning.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/sequences/qte_manager.h"
#include "game/services/swrve_events_controller.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
const StaticReset kReset{"Weapon", &Weapon::ResetForTesting};

// Elements that stay usable while the scope moves: the three items and the one usable in every set.
constexpr int kZoomButton = 5;
}  // namespace

// The instance and these events are static and outlive a single weapon, so handlers left over from
// one test would still be called in the next.
void Weapon::ResetForTesting() {
    instance = {};
    InitEvent.Clear();
    ShootAlertEvent.Clear();
    PostShoot.Clear();
    onScopeDisabled.Clear();
    onScopeEnabledStart.Clear();
    onScopeEnabled.Clear();
    onScopeDisabledStart.Clear();
}

int Weapon::GetDamage() const noexcept {
    return MissionInitializer::isUnderwater ? gun.damageUnderwater : gun.damage;
}

// ---- engine callbacks ----

void Weapon::OnConstruct() {
    RegisterForReset();
    GameController::RestartGame.Add(*this, &Weapon::RegisterForReset);
}

void Weapon::OnRemoved() {
    ResetHandler::Unregister(*this);
    GameController::RestartGame.Remove(*this, &Weapon::RegisterForReset);
}

// Runs at construction and again at each RestartGame. Unregistering first keeps the repeated call
// from leaving a second entry, which would reset the weapon twice.
void Weapon::RegisterForReset() {
    ResetHandler::Unregister(*this);
    ResetHandler::Register(*this);
}

void Weapon::OnActivated() {
    if (TimeManager* time = TimeManager::Instance())
        time->RegisterItem(TimeManager::Timelines::Global, *this, false);
    QTEManager::onQTEEnded.Add(*this, &Weapon::QTEEnded);
}

void Weapon::OnDeactivated() {
    // On quit the timeline is left alone; the QTE handler below is removed in either case.
    if (!isQuiting) {
        if (TimeManager* time = TimeManager::Instance())
            time->UnregisterItem(TimeManager::Timelines::Global, *this);
    }
    QTEManager::onQTEEnded.Remove(*this, &Weapon::QTEEnded);
}

void Weapon::FrameUpdate() {
    if (!initialized) return;
    // The shot clock follows the weapon's own time: at timeScale 0.5 a frame of 0.02 s adds 0.01.
    // CanShoot compares this clock with boltTime, so slowed time also stretches the wait between
    // shots.
    if (timeScale != 0) timeElapsed += engine::Time::deltaTime() * timeScale;
    if (!isZooming) HandleZoom();
}

void Weapon::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    // The gun content calls this one on the weapon directly, at the end of its zoom-out.
    table.Add("ZoomedOutState", &Weapon::ZoomedOutState);
}

// ---- state ----

void Weapon::weaponState(WeaponState value) {
    // Stored before the event, so a handler that reads the state sees the new value. The event is
    // raised even when the value is unchanged.
    state = value;
    onWeaponStateChanged.Fire(value);
}

engine::Animator* Weapon::PlayingAnimator() const noexcept {
    const WeaponAnimator* wrapper = weaponAnimator.Get();
    return wrapper != nullptr ? wrapper->Playing() : nullptr;
}

// A missing or non-playing animator counts as settled, so IdleStateC finishes instead of waiting
// forever. CanShoot takes the opposite view and refuses without one.
bool Weapon::IsNotTransition() const {
    const engine::Animator* animator = PlayingAnimator();
    return animator == nullptr || !animator->IsInTransition(0);
}

bool Weapon::CanReload() const noexcept {
    return state == WeaponState::Idle || state == WeaponState::Zoomed;
}

bool Weapon::IsReloadState(int stateNo) const noexcept {
    return stateNo == reloadZState || stateNo == reloadUZState;
}

// Unlike SetIdleState, which acts at once, this holds the change back until the blend on layer 0
// is over.
void Weapon::IdleState() {
    idleStateC = StartRoutine(IdleStateC());
}

// ---- guards ----

bool Weapon::CanZoom() const {
    return GameController::inGameControlActive && !IsMainTutorialLock() && !IsInfravisionTutorialLock();
}

// Once GoToMainMenu is done this no longer locks. Before that, zoom is open only between two
// steps: locked until UseMoveButtons is done, free until ZoomOut is done, then locked again.
bool Weapon::IsMainTutorialLock() {
    if (TutorialManager::StepIsDone(TutorialStep::GoToMainMenu)) return false;
    return !(TutorialManager::StepIsDone(TutorialStep::UseMoveButtons) &&
             !TutorialManager::StepIsDone(TutorialStep::ZoomOut));
}

// Locks from the moment NotTrigerred is done until AimAtTarget is done; a completed infravision
// tutorial lifts it whatever the steps say.
bool Weapon::IsInfravisionTutorialLock() {
    return TutorialManager::InfraStepIsDone(InfravisionTutStep::NotTrigerred) &&
           !TutorialManager::InfraStepIsDone(InfravisionTutStep::AimAtTarget) &&
           !TutorialManager::IsEventCompleted(TutorialEvent::InfraTutorialComplete);
}

// The firing counterpart of CanZoom, with different windows: the main tutorial permits shots only
// during ShootAndKill, and the infravision lock ends with TurnOnInfravision instead of
// AimAtTarget.
bool Weapon::IsLocked() const {
    if (!GameController::inGameControlActive) return true;
    if (!TutorialManager::StepIsDone(TutorialStep::GoToMainMenu) &&
        !TutorialManager::CurrentStep(TutorialStep::ShootAndKill)) {
        return true;
    }
    return TutorialManager::InfraStepIsDone(InfravisionTutStep::NotTrigerred) &&
           !TutorialManager::InfraStepIsDone(InfravisionTutStep::TurnOnInfravision) &&
           !TutorialManager::IsEventCompleted(TutorialEvent::InfraTutorialComplete);
}

bool Weapon::CanShoot() const {
    // An empty magazine refuses too: the animator's reload transition alone
    // leaves a window in which a shot would take the count below zero.
    if (AmmoLeftInMagazine <= 0) return false;
    // The comparison is strict: with a boltTime of 2, a clock at exactly 2.0 still refuses.
    if (!(timeElapsed > static_cast<float>(gun.boltTime))) return false;
    const engine::Animator* animator = PlayingAnimator();
    if (animator == nullptr) return false;
    // A pending zoom-in trigger means the animator still reports idle although a zoom was already
    // requested; without this test a shot could slip in between.
    if (animator->IsInTransition(0) || animator->IsTriggerPending(zoomInHash)) return false;
    const int current = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
    // The animator's zoomed state is not enough by itself: the zoom status must agree, so no
    // scoped shot leaves before the scope counts as up.
    return current == idleState || (current == zoomedState && zoomState == ZoomStatus::Zoomed);
}

void Weapon::TryShoot() {
    if (!IsLocked() && CanShoot()) Shoot();
}

// ---- zoom toggle ----

void Weapon::Zoom() {
    // A press during a running toggle is dropped, so quick taps cannot flip the zoomed flag twice.
    if (!CanZoom() || action) return;
    if (TutorialManager::infravisionStep == InfravisionTutStep::TouchZoomButton) {
        // Must come after the CanZoom test, which reads this same flag; cleared earlier, it would
        // refuse the very press the tutorial asked for.
        GameController::inGameControlActive = false;
        TutorialManager::ChangeInfravisionStep(InfravisionTutStep::WaitForZoomIn);
    }
    // During a reload, bolt, shot or scope move the request is queued, and zoomed stays untouched
    // until the queued call runs.
    if (state != WeaponState::Idle && state != WeaponState::Zoomed) {
        TryQueueZoom();
        return;
    }
    action = true;
    ShowQueuedZoomHighlight(false);
    zoomed = !zoomed;
    if (!zoomed) {
        if (!TutorialManager::StepIsDone(TutorialStep::ZoomOut) &&
            TutorialManager::StepIsDone(TutorialStep::TouchMoveButtons)) {
            // Leaving the scope too early puts the tutorial back on the step that ZoomIn looks
            // for, so the next zoom-in moves it on to the knob again.
            TutorialManager::ChangeStep(TutorialStep::TouchZoomBtn);
        }
        if (TutorialManager::infravisionStep == InfravisionTutStep::InfravisionTutorialDone) {
            if (TutorialElementsHolder* hints = TutorialElementsHolder::instance.Get())
                hints->HideCurrentElement();
        }
        ZoomOut();
        onScopeDisabledStart.Fire();
        // The state has to leave Idle before WaitForIdle below starts; its routine ends as soon as
        // it sees Idle and would give the HUD elements back before the scope is down.
        weaponState(WeaponState::ZoomOut);
        GameGUI::DisableGUIElements({0, 1, 2, 9});
        WaitForIdle();
    } else {
        ResetQueuedZoom();
        ZoomIn();
        onScopeEnabledStart.Fire();
    }
}

// Sets the state before starting the wait, then leaves the HUD elements disabled until the state
// becomes Zoomed.
void Weapon::ZoomIn() {
    weaponState(WeaponState::ZoomIn);
    if (TutorialManager::CurrentStep(TutorialStep::TouchZoomBtn)) {
        TutorialManager::ChangeStep(TutorialStep::TouchZoomKnob);
        SwrveEventsController::SendEventOnce("tutorial.gameplay_basics.step04_zoom_tap");
    }
    if (WeaponAnimator* animator = weaponAnimator.Get()) animator->SetZoomTrigger(0);
    SwrveUserAttributesManager::SetZoomUsed(SaturatingAdd(SwrveUserAttributesManager::zoomUsed(), 1));
    GameGUI::DisableGUIElements({0, 1, 2, 9});
    waitForZoomC = StartRoutine(WaitForZoomedC());
}

void Weapon::ShowQueuedZoomHighlight(bool shown) {
    const GameGUI* hud = GameGUI::instance.Get();
    GUIElementZoomBtn* button = hud != nullptr ? hud->zoomBtn.Get() : nullptr;
    if (button == nullptr) return;
    if (shown) {
        button->Activate();
    } else {
        button->Deactivate();
    }
}

// An entry in dimmedElements beats one in keptElements. With the HUD dimmed and 5 only in the kept
// list the button is usable; with 5 in both it is not. Without a HUD the answer is no.
bool Weapon::ZoomButtonEnabled() {
    const GameGUI* hud = GameGUI::instance.Get();
    if (hud == nullptr) return false;
    if (std::find(hud->dimmedElements.begin(), hud->dimmedElements.end(), kZoomButton) !=
        hud->dimmedElements.end()) {
        return false;
    }
    return !hud->isDimmed || std::find(hud->keptElements.begin(), hud->keptElements.end(), kZoomButton) !=
                                 hud->keptElements.end();
}

void Weapon::TryQueueZoom() {
    if (!ZoomButtonEnabled()) return;
    queuedZoom = true;
    ShowQueuedZoomHighlight(true);
    // The second callback holds the zoom back while a tutorial or lost control forbids it. If the
    // weapon has left Idle by then, Zoom sees that and queues itself again.
    WaitForIdleState([this] { Zoom(); }, [this] { return CanZoom(); });
}

// ---- waiting routines ----

void Weapon::WaitForIdle() {
    WaitForIdleState([] { GameGUI::EnableAllGUIElements(); }, nullptr);
}

// Keeps only the newest handle; an earlier wait goes on running and can then be ended only by
// StopAllRoutines.
void Weapon::WaitForIdleState(std::function<void()> OnComplete, std::function<bool()> condition) {
    waitForIdleStateC = StartRoutine(WaitForIdleStateC(std::move(OnComplete), std::move(condition)));
}

void Weapon::WaitForZoomedState() {
    waitForZoomC = StartRoutine(WaitForZoomedC());
}

// Both callbacks are taken by value so that they live in the coroutine's frame across the waits;
// references could dangle after the first suspension.
engine::Routine Weapon::WaitForIdleStateC(std::function<void()> OnComplete, std::function<bool()> condition) {
    while (state != WeaponState::Idle) co_await engine::NextFrame{};
    // The waits run one after the other: the state is not checked again while the condition is
    // pending.
    if (condition) {
        while (!condition()) co_await engine::NextFrame{};
    }
    OnComplete();
}

engine::Routine Weapon::WaitForZoomedC() {
    while (state != WeaponState::Zoomed) co_await engine::NextFrame{};
    GameGUI::EnableGUIElements();
}

engine::Routine Weapon::IdleStateC() {
    while (!IsNotTransition()) co_await engine::NextFrame{};
    weaponState(WeaponState::Idle);
}

// ---- life cycle ----

void Weapon::StopAllStopableRoutines() {
    for (engine::Routine* routine :
         {&blurCoro, &shootDelayedC, &waitForZoomC, &waitForIdleStateC, &idleStateC}) {
        if (*routine) StopRoutine(*routine);
    }
}

// Routines stop first, so that a running blur or wait cannot undo the cleanup on a later frame.
// StopAllRoutines also catches waits whose handle was overwritten. The method does not assign the
// state or the queued flag itself, so callers deal with those.
void Weapon::ResetWeaponState() {
    StopAllStopableRoutines();
    StopAllRoutines();
    DisableBlur();
    DeactivateScope();
    zoomed = false;
    if (WeaponAnimator* animator = weaponAnimator.Get()) animator->SetState(true);
}

void Weapon::Reset() {
    timeManipulationEnabled = true;
    engine::Camera* gunView = gunViewCamera.Get();
    if (gunView != nullptr) gunView->SetEnabled(true);
    CurrentZoom(2);
    WeaponAnimator* animator = weaponAnimator.Get();
    if (animator != nullptr) animator->SetSpeed(1);
    if (WeaponEffects* effects = weaponEffects.Get()) effects->ResetToDefault();
    if (gunView != nullptr) gunView->transform().SetLocalPosition(gunCamUnzoomedPos);
    DeactivateScope();
    CameraHolder::SetFPSCamFov(baseFOV);
    SetAmmo();
    queuedZoom = false;
    ResetWeaponState();
    if (gunView != nullptr) gunView->transform().SetLocalPosition(engine::Vector3::zero());
    if (animator != nullptr) {
        // Rebinding comes before Play because it returns the animator to its defaults and would
        // discard the chosen state. The normalized time of 1 lands at the end of the idle clip.
        animator->ResetState();
        animator->Play(idleState, 0, 1);
    }
    lastTimeShoot = 0;
}

void Weapon::ForceIdle() {
    // A reload cut short counts as finished: with 2 rounds left and a clip size of 5, the magazine
    // holds 5 afterwards.
    if (state == WeaponState::Reload) ammoLeftInMagazine(gun.clipSize);
    if (WeaponAnimator* animator = weaponAnimator.Get()) animator->SetTrigger(forceIdleHash);
}

void Weapon::ResetForQTE() {
    // Starts the idle clip from its beginning, whereas QTEEnded and ShowFPSEnd jump to its end.
    if (WeaponAnimator* animator = weaponAnimator.Get()) animator->Play(idleState, 0, 0);
    ResetWeaponState();
}

void Weapon::QTEEnded() {
    // ResetForQTE stops the routine a queued zoom waits in, so a flag left set would announce a
    // zoom that no longer comes.
    queuedZoom = false;
    if (WeaponAnimator* animator = weaponAnimator.Get()) {
        animator->Play(idleState, 0, 1);
        animator->SetBool(qteActiveHash, false);
    }
    WaitForIdle();
}

void Weapon::ShowFPSEnd() {
    ResetWeaponState();
    if (WeaponAnimator* animator = weaponAnimator.Get()) {
        animator->ResetState();
        animator->Play(idleState, 0, 1);
    }
}

// With the scale at 0 the shot clock stands still too, so a pause does not shorten the wait for
// the bolt. While manipulation is disabled, the previous speed and scale stay in force.
void Weapon::StopTime(TimeManager::Timelines /*from*/) {
    if (!timeManipulationEnabled) return;
    if (WeaponAnimator* animator = weaponAnimator.Get()) animator->SetSpeed(0);
    timeScale = 0;
}

void Weapon::StartTime(TimeManager::Timelines /*from*/, float time) {
    if (!timeManipulationEnabled) return;
    if (WeaponAnimator* animator = weaponAnimator.Get()) animator->SetSpeed(time);
    timeScale = time;
}

void Weapon::SetTime(TimeManager::Timelines from, float time) {
    StartTime(from, time);
}

// ---- loading ----

void Weapon::LoadGunData(const Gun& value) {
    gun = value;
    const FPSController* look = FPSController::instance.Get();
    // Steadier guns sway less: a stability of 100 gives 0, and 70 gives 30 divided by the tuning
    // value.
    if (CamSway* sway = look != nullptr ? look->swayController.Get() : nullptr)
        sway->m_BaseSwayAmount = static_cast<float>(100 - gun.stability) / WeaponTuning::kSwayAmount.Get();
    if (WeaponAnimator* animator = weaponAnimator.Get()) {
        animator->SetFloat(boltSpeedHash, gun.boltSpeed);
        animator->SetFloat(shootSpeedHash, gun.shootSpeed);
    }
}

void Weapon::Init(ZoomKnob* zoomKnob, GunController* controller, FPSController* look) {
    // Stored before the shared part runs, because CurrentZoom there also updates the knob's label.
    zoomController = zoomKnob;
    Init(controller, look);
}

// The instance is set before the first state event so that handlers can find the weapon, though
// ammunition and cameras are not ready at that point. The gun view blends by aspect ratio: at 1.6,
// (1.6 - 1.333) / 0.444 is about 0.6, which gives roughly 54 degrees between 60 and 50.
void Weapon::Init(GunController* controller, FPSController* look) {
    gunController = controller;
    instance = this;
    weaponState(WeaponState::Idle);
    gunCamUnzoomedPos = engine::Vector3::zero();
    fpsController = look;
    CurrentZoom(2);
    queuedZoom = false;
    zoomed = false;
    scopeNo = GunController::GetScopeNr(gun.upgradeLevel);
    // The gun camera's view widens from 16:9 screens towards 4:3 ones.
    gunCamBaseFov = engine::Mathf::Lerp(fov4_3, fov16_9, (Device::ScreenAspectRaw() - 1.333f) / 0.444f);
    baseFOV = Global::fpsCameraFOV();
    CameraHolder::SetFPSCamFov(baseFOV);
    CameraHolder::SetStartFOV();
    if (engine::Camera* camera = gunViewCamera.Get()) camera->fieldOfView = gunCamBaseFov;
    CameraHolder::SetupGunCamera(gunViewCamera.Get());
    if (WeaponEffects* effects = weaponEffects.Get()) effects->Init();
    Init();
}

void Weapon::Init() {
    instance = this;
    SetAmmo();
    weaponState(WeaponState::Idle);
    // Opens FrameUpdate. It is set before the events so that their listeners meet a weapon with
    // ammunition, state and flag in place.
    initialized = true;
    InitEvent.Fire();
    SoundKillCamEvents::InitEvent.Fire();
    SoundMixerGroup::Init.Fire();
    InfravisionManager::Init.Fire();
}
