/*
 * Gives the QTE parts one place to reach the mission, weapon, player view, cameras and saved
 * counters. The shared instances are looked up on each call instead of being held, so an object
 * that has gone or been replaced is noticed. Where one is missing, queries give a neutral value
 * such as 0, 1, false or null, and most actions do nothing. The two functions that lead to the
 * post-game use the progress controller's waitingForLevelEnd as the mark of an end already
 * decided.
 */
#include "game/sequences/qte_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/core/saturating_add.h"
#include "game/data/player_prefs_controller.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/hero_aim.h"

namespace {

const GameMissionData* RunningMission() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    // Points into the initializer's own member, so the result is good for immediate use and must
    // not outlive that object.
    return mission ? &mission->thisMission : nullptr;
}

void SetCameraEnabled(const engine::Ref<engine::Camera>& camera, bool enabled) {
    if (engine::Camera* c = camera.Get()) c->SetEnabled(enabled);
}

void ResetLocalPlacement(const engine::Ref<engine::Camera>& camera) {
    if (engine::Camera* c = camera.Get()) {
        // Local zero and identity put the camera exactly on its parent's pose, clearing any offset
        // it had picked up.
        c->transform().SetLocalPosition(engine::Vector3::zero());
        c->transform().SetLocalRotation(engine::Quaternion::identity());
    }
}

}  // namespace

int QTEWorld::KillTypeValue() {
    const GameMissionData* mission = RunningMission();
    return mission ? static_cast<int>(mission->killType) : 0;
}

float QTEWorld::MissionAngleMod() {
    const GameMissionData* mission = RunningMission();
    // 1 is the neutral factor, used when no mission runs.
    return mission ? mission->qtePart1SuccessAngleMod : 1.0f;
}

float QTEWorld::MissionDropSpeedMod() {
    const GameMissionData* mission = RunningMission();
    return mission ? mission->qtePart2DropSpeedMod : 1.0f;
}

bool QTEWorld::IsTargetEnemy(int enemyId) {
    const GameMissionData* mission = RunningMission();
    return mission && enemyId == mission->GetTargetEnemyID();
}

bool QTEWorld::IsWinKill(const NavPointEnemyController& enemy) {
    const GameMissionData* mission = RunningMission();
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    if (!mission || !IsTargetEnemy(enemy.stats.id)) return false;
    // A missing progress object counts as no kills yet, so a mission with a single target can
    // still be a win.
    const int kills = progress ? progress->kills : 0;
    // The + 1 stands for the kill about to happen, so ask before it is counted: with three
    // targets, 2 kills so far give true and 1 gives false.
    return kills + 1 >= mission->targetsToKill;
}

bool QTEWorld::WillCompleteLevel(int enemyId, HitBoxType organ) {
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    // Takes the organ into account as well as the enemy, and leaves the comparison to the progress
    // controller; without one the answer is false.
    return progress && progress->CompareKillAndMissionTarget(enemyId, organ);
}

// Returns true if the level is over. With a controller the decision is its own unless an end
// already stands; without one it is made here from the kill count.
bool QTEWorld::CheckPostQTEMissionProgress() {
    MissionProgressController* progress = MissionProgressController::instance.Get();
    if (GameController* controller = GameController::instance.Get()) {
        // An end decided while the QTE ran (the timer ran out) stands, and control stays off.
        if (progress && progress->waitingForLevelEnd) return true;
        // The controller decides the win (the kill could not while the QTE ran) and
        // schedules the hand-over with its safety call.
        return controller->CheckPostQTEMissionProgress();
    }
    const GameMissionData* mission = RunningMission();
    // Here the kill must already be counted, as there is no + 1 as in IsWinKill: three targets
    // need kills to read 3.
    const bool goalMet = progress && mission && progress->kills >= mission->targetsToKill;
    if (progress && (progress->waitingForLevelEnd || goalMet)) {
        // A map without a controller: the dying target's last animation step goes to the post-game.
        progress->waitingForLevelEnd = true;
        return true;
    }
    // Reached without a controller and with no end decided, so the player gets control back.
    GameController::inGameControlActive = true;
    return false;
}

bool QTEWorld::TryGoToPostGame() {
    if (GameController::instance) return GameController::TryGoToPostGame(false, 0);
    MissionProgressController* progress = MissionProgressController::instance.Get();
    // An end already marked makes a further call return false instead of entering the post-game
    // again.
    if (progress && progress->waitingForLevelEnd) return false;
    if (progress) progress->waitingForLevelEnd = true;
    // The flag is set and control is off before the hand-over, so code run by it sees the level as
    // ended.
    GameController::inGameControlActive = false;
    GameController::GoToPostGame();
    return true;
}

void QTEWorld::DisableBackAction() {
    if (GameController* controller = GameController::instance.Get()) controller->backActionEnabled = false;
}

// Lists target enemies first, then the fake ones, and keeps just the hunters. The pointers do not
// own the enemies, so use them at once instead of storing them.
std::vector<NavPointEnemyController*> QTEWorld::GetAllHunters() {
    std::vector<NavPointEnemyController*> hunters;
    const SpawnController* spawn = SpawnController::instance.Get();
    if (!spawn) return hunters;
    // Loops over the addresses of the two lists, so neither list is copied.
    for (const auto* list : {&spawn->targetEnemies, &spawn->fakeEnemies}) {
        for (const auto& ref : *list) {
            NavPointEnemyController* enemy = ref.Get();
            if (enemy && enemy->stats.type == TypesOfEnemies::Hunter) hunters.push_back(enemy);
        }
    }
    return hunters;
}

// Walks every enemy on the map, not just the hunters. UnlockOutlines reads the list afresh, so an
// enemy that joined in between is unlocked without having been locked.
void QTEWorld::LockOutlines() {
    const SpawnController* spawn = SpawnController::instance.Get();
    if (!spawn) return;
    for (const auto& ref : spawn->enemiesOnMap) {
        const NavPointEnemyController* enemy = ref.Get();
        if (EnemyProperties* properties = enemy ? enemy->properties.Get() : nullptr)
            properties->LockOutline();
    }
}

void QTEWorld::UnlockOutlines() {
    const SpawnController* spawn = SpawnController::instance.Get();
    if (!spawn) return;
    for (const auto& ref : spawn->enemiesOnMap) {
        const NavPointEnemyController* enemy = ref.Get();
        if (EnemyProperties* properties = enemy ? enemy->properties.Get() : nullptr)
            properties->UnlockOutline();
    }
}

int QTEWorld::QteWinCnt() {
    const auto& prefs = PlayerPrefsController::prefsContainer;
    return prefs ? prefs->qteWinCnt : 0;
}

int QTEWorld::QteFailCnt() {
    const auto& prefs = PlayerPrefsController::prefsContainer;
    return prefs ? prefs->qteFailCnt : 0;
}

void QTEWorld::MarkMissionQTEWon() {
    // MarkMissionQTELost writes -1 to this same field, so the latest call decides the mission's
    // result.
    GameStatusHolder::thisMissionQTEResult = 1;
}

void QTEWorld::MarkMissionQTELost() {
    GameStatusHolder::thisMissionQTEResult = -1;
}

// Clears the win and fail counters in the loaded container and leaves totalQteWon alone; nothing
// is written to storage here.
void QTEWorld::ResetSavedStreaks() {
    auto& prefs = PlayerPrefsController::prefsContainer;
    if (!prefs) return;
    prefs->qteWinCnt = 0;
    prefs->qteFailCnt = 0;
}

void QTEWorld::CountWin() {
    // Kept within 0 .. "QTEMaxPenalties" by the holder.
    GameStatusHolder::SetMissionQTEOccurence(GameStatusHolder::missionQTEOccurence() + 1);
    // The mission's count above goes up even with no saved record loaded; the lifetime total needs
    // one.
    if (auto& prefs = PlayerPrefsController::prefsContainer)
        prefs->totalQteWon = SaturatingAdd(prefs->totalQteWon, 1);
}

std::int64_t QTEWorld::LastGameSeconds() {
    // The saved record's own instance, when one runs; none is made for asking.
    const PlayerPrefsController* prefs = PlayerPrefsController::_instance.Get();
    return prefs ? prefs->lastGame : 0;
}

// Any one of the three signs is enough, so a weapon still on its way in or out counts as zoomed:
// in state ZoomOut the answer is true even if the flag is already off.
bool QTEWorld::IsWeaponZoomed() {
    const Weapon* weapon = Weapon::instance.Get();
    if (!weapon) return false;
    const bool zoomingState = weapon->state == Weapon::WeaponState::Zoomed ||
                              weapon->state == Weapon::WeaponState::ZoomIn ||
                              weapon->state == Weapon::WeaponState::ZoomOut;
    return zoomingState || weapon->zoomed || weapon->zoomStatus() != ZoomStatus::UnZoomed;
}

engine::Transform* QTEWorld::QTEStartNode() {
    const Weapon* weapon = Weapon::instance.Get();
    // Null without a weapon or a node; the turn part then leaves the camera where it is.
    return weapon ? weapon->qteDesiredStartTr.Get() : nullptr;
}

int QTEWorld::QTECurveSetup() {
    const Weapon* weapon = Weapon::instance.Get();
    return weapon ? weapon->qteCurveSetup : 0;
}

engine::Transform* QTEWorld::PlayerNode() {
    FPSController* look = FPSController::instance.Get();
    // The address of the view's own transform, not a copy, so it follows the player as they turn.
    return look ? &look->transform() : nullptr;
}

engine::Quaternion QTEWorld::PlayerRotation() {
    const engine::Transform* node = PlayerNode();
    return node ? node->rotation() : engine::Quaternion::identity();
}

void QTEWorld::RotatePlayer(engine::Quaternion start, engine::Vector3 target, float t) {
    if (FPSController* look = FPSController::instance.Get()) look->Rotate(start, target, t);
}

void QTEWorld::ForceQteRotation() {
    if (FPSController* look = FPSController::instance.Get()) look->ForceQteRotation();
}

void QTEWorld::DisableQteRotation() {
    if (FPSController* look = FPSController::instance.Get()) look->DisableQteRotation();
}

void QTEWorld::SetWeaponVisible(bool visible) {
    // Switches the whole weapon object off or on, not just its picture; RestoreWeaponAfterQTE also
    // switches it on.
    if (Weapon* weapon = Weapon::instance.Get()) weapon->gameObject().SetActive(visible);
}

void QTEWorld::ForceWeaponIdle() {
    if (Weapon* weapon = Weapon::instance.Get()) weapon->ForceIdle();
}

void QTEWorld::ResetWeaponForQTE() {
    if (Weapon* weapon = Weapon::instance.Get()) weapon->ResetForQTE();
}

void QTEWorld::ResetWeaponState() {
    if (Weapon* weapon = Weapon::instance.Get()) weapon->ResetWeaponState();
}

void QTEWorld::RestoreWeaponAfterQTE(engine::GameObject* particles, bool /*playShotAnim*/) {
    Weapon* weapon = Weapon::instance.Get();
    // With no weapon there is no new parent, so the particles stay where they are.
    if (!weapon) return;
    weapon->gameObject().SetActive(true);
    if (particles) particles->transform().SetParent(&weapon->transform(), true);
}

void QTEWorld::HideGameCameras() {
    SetCameraEnabled(CameraHolder::fpsCloseDistanceCamera, false);
    SetCameraEnabled(CameraHolder::gunCamera, false);
}

// Undoes HideGameCameras and also puts both cameras back on their parents. The gun camera decides
// for the pair: without it the close-distance camera is not enabled either.
void QTEWorld::RestoreGameCamera() {
    if (!CameraHolder::gunCamera) return;
    SetCameraEnabled(CameraHolder::fpsCloseDistanceCamera, true);
    SetCameraEnabled(CameraHolder::gunCamera, true);
    ResetGameCamera();
}

void QTEWorld::ResetGameCamera() {
    // Tested again because this can be called without going through RestoreGameCamera.
    if (!CameraHolder::gunCamera) return;
    ResetLocalPlacement(CameraHolder::fpsCloseDistanceCamera);
    ResetLocalPlacement(CameraHolder::gunCamera);
}

void QTEWorld::DisableGUICam() {
    SetCameraEnabled(CameraHolder::guiCamera, false);
}

HeroAim* QTEWorld::FindHero() {
    const FPSController* look = FPSController::instance.Get();
    // Uses the player view's own reference instead of searching the scene.
    return look ? look->heroAim.Get() : nullptr;
}

void QTEWorld::ShowHero(HeroAim* hero) {
    if (hero) hero->gameObject().SetActive(true);
}

void QTEWorld::HideHero(HeroAim* hero) {
    if (hero) hero->gameObject().SetActive(false);
}

float QTEWorld::HeroAngle(const HeroAim* hero) {
    // BeginTurn saves this as the start of the hero's blend; 0 is level.
    return hero ? hero->xAngle : 0.0f;
}

namespace {
// Degrees above the horizontal from the hero's node to the target.
float PitchTowards(const HeroAim& hero, engine::Vector3 target) {
    const engine::Vector3 to = target - hero.transform().position();
    // Length on the ground plane alone, so the sideways direction does not matter. An offset of
    // (3, 5, 4) gives a flat length of 5 and, with 5 up, 45 degrees; a lower target gives a
    // negative angle. atan2 also copes with a target straight overhead, where the flat length is 0
    // and the result is 90.
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    return std::atan2(to.y, flat) * engine::Mathf::Rad2Deg;
}
}  // namespace

void QTEWorld::AimHero(HeroAim* hero, engine::Vector3 target) {
    if (hero) hero->Aim(PitchTowards(*hero, target));
}

void QTEWorld::AimHero(HeroAim* hero, float startAngle, engine::Vector3 target, float t) {
    // The pitch is worked out afresh on each call, so a moving target is still met at t = 1. From
    // 10 degrees towards 30, t = 0.5 gives 20. Pitch stays within -90 to 90, so a plain Lerp needs
    // no wrap-around.
    if (hero) hero->Aim(engine::Mathf::Lerp(startAngle, PitchTowards(*hero, target), t));
}

engine::GameObject* QTEWorld::SpawnQTEParticles(HeroAim* hero) {
    // Null without a hero, which the success part accepts by running without a particle timer.
    return hero != nullptr ? hero->SpawnQTEParticles() : nullptr;
}
