/*
 * Decides what a shot does and carries it out. Detect runs BulletHelper, which keeps the best hit
 * in shared static state; Resolve turns the result into an outcome, announces it and then applies
 * it. DescribeLastShot reads the same shared state, so it must run after a detection and before
 * the next one replaces the hit.
 */
#include "game/player/weapon/weapon_shot.h"

#include <cstdio>

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "game/data/string_manager.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_controller.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/gun_controller.h"
#include "game/shot/hit_box_names.h"
#include "game/shot/meshcast/drc_ray.h"
#include "game/shot/resolver/bullet_helper.h"

namespace WeaponShot {
namespace {

constexpr float kPostGameSeconds = 2.0f;

// Falls back to the camera's position when there is no player or the player has no body transform,
// so the distance check still has a point to measure from.
[[nodiscard]] engine::Vector3 PlayerPosition(const engine::Transform& camera) {
    const PlayerMoveController* player = PlayerMoveController::instance.Get();
    const engine::Transform* body = player != nullptr ? player->tr.Get() : nullptr;
    return body != nullptr ? body->position() : camera.position();
}

}  // namespace

Detection Detect(const Weapon& weapon) {
    const engine::Camera* camera = CameraHolder::GetFPSCam();
    // The empty result is not mission-ending, so Resolve reports Applied, and DoQuickShot does
    // nothing without a camera.
    if (camera == nullptr) return {};
    bool missionEnding = false;
    // The crosshair lives on the HUD, not under the gun: the gun controller holds it.
    const GunController* guns = weapon.gunController.Get();
    const engine::Camera* gui = CameraHolder::guiCamera.Get();
    // Scatter needs the UnZoomed status and both HUD objects. In any other zoom status, or with
    // one of them missing, the shot goes straight along the camera.
    if (weapon.zoomStatus() == ZoomStatus::UnZoomed && guns != nullptr && gui != nullptr) {
        const engine::Vector3 screen = guns->GetShootPosition(*gui, ZoomStatus::UnZoomed);
        missionEnding =
            BulletHelper::DetectCollisionWithSpread(DRCRay(camera->ScreenPointToRay(screen)), false);
    } else {
        missionEnding = BulletHelper::DetectCollision(camera->transform(), false);
    }
    return {missionEnding, BulletHelper::bestHit.hitPoint};
}

void DoQuickShot(const Weapon& /*weapon*/) {
    if (const engine::Camera* camera = CameraHolder::GetFPSCam())
        BulletHelper::DoQuickShot(camera->transform());
}

std::string DescribeLastShot() {
    const NavPointEnemyController* enemy = BulletHelper::BestHitEnemy();
    // A hit that has no enemy or no hit box also reads as "missed".
    if (enemy == nullptr || !BulletHelper::bestHitBox.IsPresent()) return "missed";
    char distance[32];
    // One decimal is kept, so 87.46 becomes "87.5".
    std::snprintf(distance, sizeof distance, "%.1f", static_cast<double>(BulletHelper::bestHit.hitDistance));
    return "hit enemy " + std::to_string(enemy->stats.id) + " \"" +
           StringManager::Get("enemyName_" + std::to_string(enemy->stats.id)) + "\" in the " +
           std::string(HitBoxName(BulletHelper::bestHitBox.type)) + " at " + distance + " m";
}

bool NeedsKillCam(engine::Vector3 hitPoint, engine::Vector3 playerPosition) noexcept {
    // The comparison is strict: exactly 13 is still near, 13.5 calls for the kill camera.
    return engine::Vector3::Distance(hitPoint, playerPosition) > kKillCamMinDistance;
}

Outcome Resolve(const Weapon& weapon, const std::function<void(Outcome)>& announce) {
    const Detection detection = Detect(weapon);
    const auto decided = [&announce](Outcome outcome) {
        // Calling an empty std::function throws, and the default argument is empty.
        if (announce) announce(outcome);
    };
    if (!detection.missionEnding) {
        decided(Outcome::Applied);
        DoQuickShot(weapon);
        return Outcome::Applied;
    }
    const engine::Camera* camera = CameraHolder::GetFPSCam();
    // Without a camera a mission-ending shot is finished as a near one.
    if (camera != nullptr && NeedsKillCam(detection.hitPoint, PlayerPosition(camera->transform()))) {
        decided(Outcome::KillCam);
        // DoQuickShot is left out on this path because the kill camera applies the hit; calling
        // both would apply it twice.
        Weapon::KillCamShot();
        return Outcome::KillCam;
    }
    decided(Outcome::MissionEndedHere);
    DoQuickShot(weapon);
    GameController::SaveTryGoToPostGame(kPostGameSeconds);
    return Outcome::MissionEndedHere;
}

}  // namespace WeaponShot
