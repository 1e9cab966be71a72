/*
 * Turns one value, accuracy, into both the drawn size of the crosshair and the scatter of unscoped
 * shots. Each frame Step raises accuracy with the view's rotation, lowers it at a steady rate and
 * derives currentSize, which places the sprites and scales RandomPosition. Weapon state changes
 * push accuracy to its maximum and freeze the size until Idle. Init needs a loaded weapon, since
 * the size range comes from its stability.
 */
#include "game/player/weapon/crosshair.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "game/core/time_manager.h"
#include "game/mission/game_controller.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon/weapon_tuning.h"

void Crosshair::OnConstruct() {
    GameController::RestartGame.Add(*this, &Crosshair::Reset);
}

void Crosshair::OnRemoved() {
    GameController::RestartGame.Remove(*this, &Crosshair::Reset);
    if (Weapon* weapon = listenedWeapon.Get())
        weapon->onWeaponStateChanged.Remove(*this, &Crosshair::Instance_onWeaponStateChanged);
}

void Crosshair::Init() {
    Weapon* weapon = Weapon::instance.Get();
    if (weapon == nullptr) return;
    // Removing first keeps a single subscription when Init runs again for the same weapon.
    weapon->onWeaponStateChanged.Remove(*this, &Crosshair::Instance_onWeaponStateChanged);
    weapon->onWeaponStateChanged.Add(*this, &Crosshair::Instance_onWeaponStateChanged);
    // Remembered because Weapon::instance may be empty or another weapon by the time OnRemoved
    // unsubscribes.
    listenedWeapon = weapon;
    SetModificators(weapon->gun.stability);
    fpsController = FPSController::instance;
}

void Crosshair::SetModificators(int gunStability) {
    shrinkSpeed = WeaponTuning::kCrosshairShrinkSpeed.Get();
    enlargeSpeed = WeaponTuning::kCrosshairEnlargeSpeed.Get();
    // With a range of 0 to 100, stability 75 gives t = 0.25, a quarter of the way from the
    // steadiest sizes to the least steady.
    const float top = WeaponTuning::kStabilityRangeMax.Get();
    const float range = top - static_cast<float>(WeaponTuning::kStabilityRangeMin.Get());
    // An empty stability range gives every gun the steadiest sizes rather than NaN.
    const float t = range != 0 ? (top - static_cast<float>(gunStability)) / range : 0.0f;
    minSize = engine::Mathf::Lerp(WeaponTuning::kCrosshairMaxStabilityMinSize.Get(),
                                  WeaponTuning::kCrosshairMinStabilityMinSize.Get(), t);
    maxSize = engine::Mathf::Lerp(WeaponTuning::kCrosshairMaxStabilityMaxSize.Get(),
                                  WeaponTuning::kCrosshairMinStabilityMaxSize.Get(), t);
}

void Crosshair::FrameUpdate() {
    Step();
}

void Crosshair::Step() {
    const FPSController* look = fpsController.Get();
    if (look == nullptr || sizeLocked) return;
    if (const TimeManager* time = TimeManager::Instance(); time != nullptr && !time->IsGlobalTimeActive())
        return;
    const float dt = engine::Time::deltaTime();
    // The net change is positive only while rotation times enlargeSpeed exceeds shrinkSpeed: with
    // speeds 2 and 3, the rotation must be above 1.5.
    accuracy += look->GetLastRot().magnitude() * dt * enlargeSpeed;
    accuracy = std::clamp(accuracy - shrinkSpeed * dt, 0.0f, 1.0f);
    currentSize = engine::Mathf::Lerp(minSize, maxSize, accuracy);
    for (const engine::Ref<engine::SpriteRenderer>& part : sr) {
        // Every part gets the same offset in its parent's space, so parts spread in different
        // directions only if their parents are turned differently.
        if (part) part->transform().SetLocalPosition({0, currentSize, 0});
    }
}

void Crosshair::Instance_onWeaponStateChanged(Weapon::WeaponState state) {
    if (state == Weapon::WeaponState::Idle) {
        sizeLocked = false;
        return;
    }
    accuracy = 1;
    // Must come before the lock, as Step does nothing once locked. Going from one busy state to
    // another therefore keeps the frozen size.
    Step();
    sizeLocked = true;
}

engine::Vector3 Crosshair::GetShootPosition(const engine::Camera& shootCam, ZoomStatus zoomStatus) {
    if (zoomStatus == ZoomStatus::Zoomed) {
        const engine::Transform* aim = zoomedTr.Get();
        return shootCam.WorldToScreenPoint(aim != nullptr ? aim->position() : transform().position());
    }
    const engine::Vector3 p = RandomPosition();
    // Widens the crosshair for later shots only: this one was placed by currentSize, which does
    // not change until the next Step.
    accuracy = 1;
    return shootCam.WorldToScreenPoint(transform().position() + engine::Vector3{p.x, p.y, 0});
}

engine::Vector3 Crosshair::RandomPosition() const {
    // Normalising keeps just the angle; the curve alone decides the distance. A fraction of 0.5 at
    // size 0.2 and radius 1.37 lands 0.137 from the centre.
    const engine::Vector2 direction = engine::Random::insideUnitCircle().normalized();
    const float fraction = probabilityCurve.Evaluate(engine::Random::value());
    const engine::Vector2 offset = direction * (fraction * crosshairWorldRadius * currentSize);
    return {offset.x, offset.y, 0};
}

void Crosshair::Reset() {
    for (const engine::Ref<engine::SpriteRenderer>& part : sr) {
        if (part) part->transform().SetLocalPosition(engine::Vector3::zero());
    }
    accuracy = 0;
    sizeLocked = false;
}

void Crosshair::EnableCrosshair() {
    canShowCrosshair = true;
    ShowCrosshair();
}

void Crosshair::ShowCrosshair() {
    // HideCrosshair leaves the flag alone, so a passing hide can be undone here, while
    // DisableCrosshair holds until EnableCrosshair.
    if (canShowCrosshair) gameObject().SetActive(true);
}

void Crosshair::DisableCrosshair() {
    canShowCrosshair = false;
    HideCrosshair();
}

void Crosshair::HideCrosshair() {
    gameObject().SetActive(false);
}
