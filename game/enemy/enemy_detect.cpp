/*
 * Each physics step, once Init has run and game control is active, one ray from the camera either
 * publishes the enemy it meets or ends the detection through Lose. The detected flag carries the
 * previous answer from step to step, so onDetected and onFocusLost mark changes, and Shoot reads
 * the same flag. The card is cleared by elapsed time and not by the loss itself, so a brief slip
 * off the target leaves it up.
 */
#include "game/enemy/enemy_detect.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/static_reset.h"
#include "game/enemy/enemy_body_ray.h"
#include "game/enemy/enemy_gui_info.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/scene_lut.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/weapon.h"

namespace {
const StaticReset kReset{"EnemyDetect", &EnemyDetect::ResetForTesting};
}  // namespace

void EnemyDetect::OnActivated() {
    Weapon::PostShoot.Add(*this, &EnemyDetect::Shoot);
    Weapon::onScopeEnabled.Add(*this, &EnemyDetect::OnScopeEnabled);
    Weapon::onScopeDisabled.Add(*this, &EnemyDetect::OnScopeDisable);
}

void EnemyDetect::OnDeactivated() {
    Weapon::PostShoot.Remove(*this, &EnemyDetect::Shoot);
    Weapon::onScopeEnabled.Remove(*this, &EnemyDetect::OnScopeEnabled);
    Weapon::onScopeDisabled.Remove(*this, &EnemyDetect::OnScopeDisable);
}

void EnemyDetect::Init(engine::Transform& fpsCamera) {
    camera = &fpsCamera;
    if (const MissionInitializer* mission = MissionInitializer::instance.Get()) {
        minimalShots = mission->thisMission.minimalTargetShots;
        lut = mission->sceneLUT;
    }
    initialized = true;
}

void EnemyDetect::PhysicsStep() {
    if (!initialized || !GameController::inGameControlActive || !SpawnController::instance) return;
    RayStep();
    // With a loss at 10.0 s the card is cleared on the first step after 10.4 s, and again on later
    // steps without a target, which ClearInfo tolerates.
    if (!detected && engine::Time::time() - endDetected > kCardLingerSeconds) {
        if (EnemyGUIInfo* card = enemyInfo.Get()) card->ClearInfo();
    }
}

void EnemyDetect::RayStep() {
    const engine::Transform* eye = camera.Get();
    if (!eye) return;
    const auto hit = CastEnemyBodyRay(eye->position(), eye->forward(), kReach);
    // An obstacle hit box, or a body whose controller was not found, counts as no enemy.
    if (!hit || hit->isCollider || !hit->enemy) {
        Lose();
        return;
    }
    NavPointEnemyController& enemy = *hit->enemy;
    hitDistance = hit->distance;
    boundsSize = enemy.boundSize;
    const EnemyProperties* body = enemy.properties.Get();
    IdEnemy = body ? static_cast<float>(body->id) : 0.0f;
    if (EnemyGUIInfo* card = enemyInfo.Get()) {
        card->SetInfo(enemy.gameObject().name(), enemy.stats.type, enemy, minimalShots);
    }
    // Fired after the statics are written, so listeners already read the new distance, size and
    // id.
    if (!detected) onDetected.Fire();
    detected = true;
}

void EnemyDetect::Lose() {
    // Stamped only on the step that loses the enemy; a new stamp on each empty step would keep the
    // linger time from running out.
    if (detected) endDetected = engine::Time::time();
    // Zeroed before onFocusLost fires, so its listeners read zeros here.
    hitDistance = IdEnemy = boundsSize = 0;
    if (detected) onFocusLost.Fire();
    detected = false;
}

void EnemyDetect::Shoot() {
    if (LUTSystem::SceneLUT* grading = lut.Get()) {
        grading->PrepareLut(detected ? LUTSystem::LutAnimTypes::CustomsShoot
                                     : LUTSystem::LutAnimTypes::Shoot);
    }
}

void EnemyDetect::OnScopeEnabled() {
    if (EnemyGUIInfo* card = enemyInfo.Get()) card->ClearInfo();
    // If the ray still meets an enemy, the next step treats it as newly found, fires onDetected
    // and fills the card again.
    detected = false;
}

void EnemyDetect::OnScopeDisable() {
    OnScopeEnabled();
}
