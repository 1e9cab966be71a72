// The weapon's shot, bolt, reload and magazine.

#include <string>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/saturating_add.h"
#include "game/core/time_wait.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/string_label.h"
#include "game/enemy/alert_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/items_activate_helper.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/weapon_shot.h"
#include "game/services/swrve_user_attributes_manager.h"

namespace {
// Index 5 is also among the elements that HandleShot and Reload disable, so ReloadState can name
// it when it turns it back on.
constexpr int kZoomButton = 5;
}  // namespace

// The round, the saved total and the analytics count are taken before the outcome is known, so a
// shot that goes to the kill camera is counted like the others. What follows depends on the
// outcome: KillCam leaves at once, while MissionEndedHere adds the put-down to the normal effects,
// animation and alert.
void Weapon::Shoot() {
    timeElapsed = 0;
    ammoLeftInMagazine(AmmoLeftInMagazine - 1);  // the animator reloads once it reads 0
    PlayerData::SetTotalShots(SaturatingAdd(PlayerData::prefs().totalShots, 1));
    SwrveUserAttributesManager::SetNonQTEShoots(SaturatingAdd(SwrveUserAttributesManager::nonQTEShoots(), 1));
    // The shot is told before its hit lands, so the hit's own lines follow it.
    const auto announce = [](WeaponShot::Outcome decided) {
        engine::Log(std::string("[Weapon] shot ") + std::to_string(PlayerData::prefs().totalShots) +
                    (decided == WeaponShot::Outcome::KillCam ? ": the kill camera follows the bullet"
                     : decided == WeaponShot::Outcome::MissionEndedHere ? ": it ends the mission"
                                                                        : "") +
                    "; " + WeaponShot::DescribeLastShot());
    };
    const WeaponShot::Outcome outcome = WeaponShot::Resolve(*this, announce);
    // The kill camera shows the shot and lands its hit; the weapon plays nothing.
    if (outcome == WeaponShot::Outcome::KillCam) return;
    ShowShootEfect(1.0f);
    // This comes before HandleShot because it tests zoomState, and the shot animation drops the
    // scope. With the scope up the put-down is only queued here.
    if (outcome == WeaponShot::Outcome::MissionEndedHere) PutDownAfterScope();
    HandleShot();
}

// The mission is over: the rifle goes down, after the scope when it is up.
void Weapon::PutDownAfterScope() {
    if (zoomState == ZoomStatus::UnZoomed) {
        PlayPutDownAnim();
        return;
    }
    // ZoomedOutState fires this list once and empties it beforehand, so the put-down runs for a
    // single scope drop.
    onZoomedOut.Add(*this, [this] { PlayPutDownAnim(); });
}

void Weapon::KillCamShot() {
    GameController::StartKillCam();
}

void Weapon::ReloadStateExit() {
    CameraHolder::SetStartFOV();
}

// Only the animation waits for zoomDelay when the scope is up. The HUD lock, the alert and
// PostShoot happen in this call, so listeners hear of the shot before the scope has dropped.
void Weapon::HandleShot() {
    if (zoomState == ZoomStatus::UnZoomed) {
        ShootAnim();
    } else {
        shootDelayedC = StartRoutine(DelayedShootAnim(zoomDelay));
    }
    GameGUI::DisableGUIElements({0, 1, 2, 3, 4, 5, 9});
    WaitForIdle();
    AlertShot();
    PostShoot.Fire();
}

// The silent-shot buff is used up by the shot it hides; any other shot is heard.
void Weapon::AlertShot() {
    if (GameStatusHolder::silentShotActive) {
        ItemsActivateHelper::DisableSilentShotBuff();
        return;
    }
    AlertManager::Instance().Alert();
    ShootAlertEvent.Fire();
}

// With the scope up the scope drops first and, unless turned off, comes back
// once the weapon is idle again.
void Weapon::TriggerDroppingScope(int trigger) {
    // The scope must drop before the trigger is set, since ZoomOut gives the animator its unzoom
    // trigger first. The caller passes the shoot or reload trigger, and both share this path.
    WeaponAnimator* animator = weaponAnimator.Get();
    if (zoomState == ZoomStatus::UnZoomed) {
        if (animator != nullptr) animator->SetTrigger(trigger);
        return;
    }
    // ZoomOut does not touch this flag, so it is cleared here, as in ForceZoomOut.
    zoomed = false;
    ZoomOut();
    if (animator != nullptr) animator->SetTrigger(trigger);
    if (autoZoomIn) {
        queuedZoom = true;
        ShowQueuedZoomHighlight(true);
        // The return to the scope is handed over as two callbacks: the action, and CanZoom as its
        // condition. With autoZoomIn off nothing is queued and the scope stays down.
        WaitForIdleState([this] { Zoom(); }, [this] { return CanZoom(); });
    }
}

void Weapon::ShootAnim() {
    TriggerDroppingScope(shootTriggerHash);
}

engine::Routine Weapon::DelayedShootAnim(float delay) {
    co_await TimeWait(TimeManager::Timelines::Global, delay);
    // ShootAnim tests zoomState again after the wait. If the scope went down in the meantime, only
    // the trigger is set and no return to the scope is queued.
    ShootAnim();
}

void Weapon::ShowShootEfect(float playbackSpeed) {
    if (WeaponEffects* effects = weaponEffects.Get())
        effects->ShootEffect(playbackSpeed, state == WeaponState::Zoomed);
}

void Weapon::PlayPutDownAnim() {
    if (WeaponEffects* effects = weaponEffects.Get()) effects->PlayPutDownAnim();
}

void Weapon::Reload() {
    // A refused reload leaves no trace: no count, no scope drop and no HUD change. An accepted one
    // only starts the animation here; the magazine is filled later, by ReloadComplete.
    if (!CanReload()) return;
    SwrveUserAttributesManager::SetUserTrigeredReloads(
        SaturatingAdd(SwrveUserAttributesManager::userTrigeredReloads(), 1));
    TriggerDroppingScope(reloadTriggerhash);
    weaponState(WeaponState::Reload);
    GameGUI::DisableGUIElements({0, 1, 2, 5, 9});
    WaitForIdle();
}

float Weapon::GetReloadSpeed() const noexcept {
    // Every state other than Shot and Idle gets the zoomed speed, and that includes Reload. This
    // is why ReloadState asks for the speed before it sets the Reload state itself.
    return state == WeaponState::Shot || state == WeaponState::Idle ? gun.reloadUnzoomedSpeed
                                                                    : gun.reloadZoomedSpeed;
}

void Weapon::ReloadState() {
    const float speed = GetReloadSpeed();
    if (WeaponAnimator* animator = weaponAnimator.Get()) animator->SetFloat(reloadSpeedHash, speed);
    weaponState(WeaponState::Reload);
    GameGUI::EnableGUIElements();
    GameGUI::EnableGUIElement(kZoomButton);
    if (WeaponEffects* effects = weaponEffects.Get()) effects->PlayReloadSound(speed);
}

void Weapon::ReloadComplete() {
    // This counts each completed reload, while Reload counts the accepted requests, so the two
    // totals can differ.
    SwrveUserAttributesManager::SetTotalReloads(SaturatingAdd(SwrveUserAttributesManager::totalReloads(), 1));
    SetAmmo();
}

// Turns the HUD elements back on after HandleShot switched them off, and plays the bolt through
// the reload sound call with its own speed and sample.
void Weapon::BoltState() {
    weaponState(WeaponState::Bolt);
    if (WeaponEffects* effects = weaponEffects.Get())
        effects->PlayReloadSound(gun.boltSpeed, boltActionSoundSample);
    GameGUI::EnableGUIElements();
}

void Weapon::SetAmmo() {
    ClipSize = gun.clipSize;
    ammoLeftInMagazine(gun.clipSize);
}

// The one place here that changes the count, so field, animator and label stay in step. The label
// takes only values from 0 up: 0 is shown as "0", while -1 reaches the field and the animator but
// leaves the old text standing.
void Weapon::ammoLeftInMagazine(int value) {
    AmmoLeftInMagazine = value;
    if (WeaponAnimator* animator = weaponAnimator.Get()) animator->SetInt(ammoLeftHash, value);
    const GUIController* root = GUIController::instance.Get();
    StringLabel* label = root != nullptr ? root->currentAmmo.Get() : nullptr;
    if (label != nullptr && value >= 0) label->UpdateText(std::to_string(value));
}

engine::Camera* Weapon::GetCamera() noexcept {
    return CameraHolder::GetFPSCam();
}

engine::Vector3 Weapon::GetBarrelEnd() const {
    const WeaponEffects* effects = weaponEffects.Get();
    const engine::Transform* barrel = effects != nullptr ? effects->barrelEnd.Get() : nullptr;
    // Without effects or a barrel node the weapon's own position is used, so callers get a point
    // in either case.
    return barrel != nullptr ? barrel->position() : transform().position();
}

// A QTE bullet, hit or miss: heard like any shot, and the magazine never shows empty.
void Weapon::QTEShoot() {
    AlertShot();
    PostShoot.Fire();
    ammoLeftInMagazine(AmmoLeftInMagazine - 1);
    // With one round left the count drops to 0 and is refilled to gun.clipSize in the same call.
    if (AmmoLeftInMagazine <= 0) SetAmmo();
}

void Weapon::QTEAfterShot() {
    WeaponAnimator* animator = weaponAnimator.Get();
    if (animator != nullptr) animator->SetTrigger(shootTriggerHash);
    PlayerData::SetTotalShots(SaturatingAdd(PlayerData::prefs().totalShots, 1));
    // Passing the count to itself leaves the magazine as it was, but sends the value to the
    // animator and the label again.
    ammoLeftInMagazine(AmmoLeftInMagazine);
    if (animator != nullptr) animator->Play(idleState, 0, 1);
}

void Weapon::RestoreAfterQTE(engine::GameObject& particles, bool playShotAnim) {
    // The object is activated first, so that the animator calls in QTEAfterShot reach an active
    // weapon.
    gameObject().SetActive(true);
    if (WeaponEffects* effects = weaponEffects.Get()) {
        effects->ReparentParticles(particles);
    } else {
        // The particles are handed over to this method: either the effects adopt them or they are
        // destroyed, so they do not stay behind in the scene.
        engine::Destroy(particles);
    }
    if (playShotAnim) QTEAfterShot();
}
