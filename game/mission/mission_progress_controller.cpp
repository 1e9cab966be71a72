/*
 * Turns reported kills and escapes into a win, a loss or continued play.
 * InitializeMissionConditions sets the goal and the supply of targets. UpdateMissionProgress then
 * takes a kill through the rewards, the target count, the objective text and the win check, while
 * TargetEscaped only uses up supply. Both work on targetAvailable, and either can ask for a loss
 * once it is used up. Endings are requested from GameController, and the follow-up steps run only
 * if it accepts.
 */
#include "game/mission/mission_progress_controller.h"

#include <limits>
#include <string>

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/data/string_label.h"
#include "game/economy/bounty_helper.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/gui_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/kill_cam_manager.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
const StaticReset kReset{"MissionProgressController", &MissionProgressController::ResetForTesting};

// Hand-over delays of the losses decided here (seconds).
constexpr float kEscapedDelay = 1;
constexpr float kGoalUnreachableDelay = 1.5f;

// The two bounties of each organ, the "_5" one first.
struct OrganBounties {
    HitBoxType zone;
    const char* small;
    const char* large;
};
constexpr OrganBounties kOrganBounties[] = {{HitBoxType::HeadShot, "kill_head_5", "kill_head_50"},
                                            {HitBoxType::BrainShot, "kill_brain_5", "kill_brain_50"},
                                            {HitBoxType::HeartShot, "kill_heart_5", "kill_heart_50"},
                                            {HitBoxType::LungShot, "kill_lung_5", "kill_lung_50"}};

// The lifetime and bounty counters live in the saved record; a map opened
// before any record is read counts the mission alone.
[[nodiscard]] bool HasSavedRecord() noexcept {
    return PlayerPrefsController::prefsContainer.has_value();
}

// Does nothing when the GUI, its label or the mission initializer is absent, so kills can still be
// counted without them. When no objective text comes back, the old one stays.
void RefreshObjectiveText() {
    const GUIController* gui = GUIController::instance.Get();
    StringLabel* label = gui ? gui->objectiveText.Get() : nullptr;
    if (!label || !MissionInitializer::instance) return;
    if (const auto text = MissionInitializer::GetMissionObjectiveData()) label->UpdateTextAndSize(*text);
}

void DisableBackKey() {
    if (GameController* controller = GameController::instance.Get()) controller->backActionEnabled = false;
}

// The targets left as the log tells them: a hunt that keeps sending targets
// (a freelance hunt's) starts with the largest count, which no player reads as a number.
std::string TargetsLeft(int left, int atStart) {
    // The start value is tested and not the current one: after one kill the count is one below the
    // integer maximum, yet the hunt must still read as unlimited.
    return atStart == std::numeric_limits<int>::max() ? "unlimited" : std::to_string(left);
}
}  // namespace

void MissionProgressController::OnConstruct() {
    instance = this;
}

void MissionProgressController::OnRemoved() {
    // A newer controller may have taken the slot in its own OnConstruct; the check keeps the late
    // removal of an older one from clearing it.
    if (instance.Get() == this) instance = nullptr;
}

void MissionProgressController::OnActivated() {
    ResetHandler::Register(*this);
}

void MissionProgressController::OnDeactivated() {
    ResetHandler::Unregister(*this);
}

void MissionProgressController::InitializeMissionConditions(int targetID, int toKill, HitBoxType killType,
                                                            float /*time*/, int available) {
    currentKillCount = 0;
    targetEnemyID = targetID;
    targetsToKill = toKill;
    targetAvailable = available;
    // Kept apart because targetAvailable falls with target kills and escapes; ResetToDefault
    // refills it from this copy.
    targetAvailableCopy = available;
    missionKillType = killType;
}

void MissionProgressController::ResetToDefault() {
    // Ends a WaitForWeaponIdle still pending from the previous ending, which could otherwise
    // switch off the interface camera and put the weapon down in the resumed play.
    StopAllRoutines();
    waitingForLevelEnd = false;
    targetAvailable = targetAvailableCopy;
    // With saveProgress set, only the supply is refilled. Example: of 5 targets 2 were killed and
    // counted, leaving 3; after the reset 5 are available and the count is still 2.
    if (GameStatusHolder::saveProgress) return;
    currentKillCount = 0;
    headShotsBonus = 0;
    brainShotsBonus = 0;
    heartShotsBonus = 0;
    lungShotsBonus = 0;
}

// ---- reports ----

void MissionProgressController::TargetEscaped(NavPointEnemyController& enemy) {
    SpawnController* spawn = SpawnController::instance.Get();
    // The enemy's own view of the running mission's target, the one its arrow follows.
    if (!enemy.stats.IsTargetEnemy()) {
        // Escapes of other enemies are counted and passed on but leave targetAvailable alone, so
        // they cannot lose the mission.
        ++fakeEscapes;
        if (spawn) spawn->FakeEscaped(enemy);
        return;
    }
    ++targetEscapes;
    --targetAvailable;
    engine::Log(std::string(kLogTag) +
                "a target escaped: " + TargetsLeft(targetAvailable, targetAvailableCopy) + " left");
    if (spawn) spawn->TargetEscaped(enemy);
    // The escape is counted, logged and passed to the spawner even when the end is already
    // decided; only a second decision is held back.
    if (waitingForLevelEnd) return;
    // A reason set earlier stands, so the first recorded cause of the loss is kept.
    if (targetAvailable == 0 && GameStatusHolder::loseReason == GameStatusHolder::LoseReason::NotDefined)
        GameStatusHolder::loseReason = GameStatusHolder::LoseReason::PreysEscaped;
    if (targetAvailable >= 1) return;
    GameController* controller = GameController::instance.Get();
    // The back key and the weapon are touched only after the hand-over is accepted; a refusal
    // leaves both as they were.
    if (controller && controller->TryGoToPostGame(false, kEscapedDelay)) {
        DisableBackKey();
        WaitForWeaponUnzoomed();
    }
}

// Adds a kill to two lifetime totals: zombie or dino by its id, then hunter or prey by its table
// row. An id with no row has already raised the first total when the warning is logged, and raises
// neither of the others. Without a saved record only reportedKills changes.
void MissionProgressController::ReportKill(int id) {
    ++reportedKills;
    if (!HasSavedRecord()) return;
    const PrefsContainer& saved = PlayerData::prefs();
    if (id == BasicMission::kZombieEnemyID) {
        PlayerData::SetTotalZombieKilled(SaturatingAdd(saved.totalZombieKilled, 1));
    } else {
        PlayerData::SetTotalDinoKilled(SaturatingAdd(saved.totalDinoKilled, 1));
    }
    const Enemy* row = GameDataHolder::enemies.Find(id);
    if (row == nullptr) {
        engine::LogWarning(std::string(kLogTag) + "no enemy row " + std::to_string(id));
        return;
    }
    if (row->type == TypesOfEnemies::Hunter) {
        PlayerData::SetTotalHunterKilled(SaturatingAdd(saved.totalHunterKilled, 1));
    } else {
        PlayerData::SetTotalPreyKilled(SaturatingAdd(saved.totalPreyKilled, 1));
    }
}

bool MissionProgressController::UpdateMissionProgress(int killedEnemyID, HitBoxType killShotType,
                                                      int /*gunID*/) {
    ++kills;
    CountRewards(killedEnemyID, killShotType);
    // This must come before the text refresh and the win check, since both depend on the new
    // count; otherwise the deciding kill would not be seen as the win.
    if (IsTargetEnemy(killedEnemyID)) CountTargetKill(killShotType);
    RefreshObjectiveText();
    return CheckWinConditions();
}

void MissionProgressController::CountRewards(int killedEnemyID, HitBoxType killShotType) {
    if (HasSavedRecord()) {
        for (const OrganBounties& organ : kOrganBounties) {
            // Each zone stands once in the table, so at most one row matches and both of its
            // bounties advance. A hit elsewhere gives only the progress for the enemy kind.
            if (organ.zone != killShotType) continue;
            BountyHelper::AddBountyProgress(organ.small, 1);
            BountyHelper::AddBountyProgress(organ.large, 1);
        }
        BountyHelper::AddBountyKillProgress(killedEnemyID, 1);
    }
    // Fired outside the record check, so listeners also hear of kills made without a saved record.
    // A HeadShot fires a third event; a BrainShot does not.
    onDailyMissionProgress.Fire(1, 0);
    onDailyMissionProgress.Fire(1, 9);
    if (killShotType == HitBoxType::HeadShot) onDailyMissionProgress.Fire(1, 1);
}

void MissionProgressController::CountTargetKill(HitBoxType killShotType) {
    // In a boss mission a target kill counts whatever the zone; otherwise it has to meet the
    // mission's kill type.
    if (MeetsKillType(killShotType) || MissionInitializer::IsBossMission()) ++currentKillCount;
    // A kill outside the zone still uses the target up.
    --targetAvailable;
    // Once the goal is met the targets still about no longer matter.
    engine::Log(std::string(kLogTag) + "target kill " + std::to_string(currentKillCount) + " of " +
                std::to_string(targetsToKill) +
                (currentKillCount >= targetsToKill
                     ? std::string(": the goal is met")
                     : ", " + TargetsLeft(targetAvailable, targetAvailableCopy) + " targets left"));
    if (targetAvailable == 0 && GameStatusHolder::loseReason == GameStatusHolder::LoseReason::NotDefined)
        GameStatusHolder::loseReason = GameStatusHolder::LoseReason::WrongShoots;
    // Example with 2 kills needed and 3 targets: two kills outside the zone and one inside leave 0
    // available and a count of 1, so a loss is requested. With one outside and two inside the
    // count is 2, and the method returns to leave the win to CheckWinConditions.
    if (targetAvailable >= 1 || currentKillCount >= targetsToKill) return;
    GameController* controller = GameController::instance.Get();
    if (controller && controller->TryGoToPostGame(false, kGoalUnreachableDelay)) {
        WaitForWeaponUnzoomed();
        DisableBackKey();
    }
}

// A kill made during a QTE is counted but wins only when the QTE hands back.
bool MissionProgressController::CheckWinConditions() {
    if (QTEManager::IsActive() || currentKillCount < targetsToKill) return false;
    GameController* controller = GameController::instance.Get();
    // A refused ending is reported as no win, so the caller gets true only when this kill did end
    // the play.
    if (!controller || !controller->EndGameplay(true)) return false;
    controller->backActionEnabled = false;
    return true;
}

// ---- queries ----

bool MissionProgressController::MeetsKillType(HitBoxType zone) const noexcept {
    // A brain hit satisfies a HeadShot goal, but not the reverse: a BrainShot goal rejects a
    // HeadShot.
    return zone == missionKillType || missionKillType == HitBoxType::Any ||
           (missionKillType == HitBoxType::HeadShot && zone == HitBoxType::BrainShot);
}

bool MissionProgressController::CompareKillAndMissionTarget(int killedEnemyID,
                                                            HitBoxType killShotType) const {
    // Fewer than 2 kills missing means this one is the last. With 3 needed and 2 counted, 3 - 2 =
    // 1 passes; with 1 counted, 3 - 1 = 2 does not.
    if (IsTargetEnemy(killedEnemyID) && MeetsKillType(killShotType))
        return targetsToKill - currentKillCount < 2;
    return MissionInitializer::IsBossMission();
}

bool MissionProgressController::WillCompleteLevel(int enemyID, HitBoxType killShotType) const {
    // Also true once the goal is met, whatever the enemy and zone, because the present count alone
    // then reaches targetsToKill.
    return currentKillCount + (CompareKillAndMissionTarget(enemyID, killShotType) ? 1 : 0) >= targetsToKill;
}

// Leaves the hit zone out, so true means that a kill of this enemy could be the last one needed,
// not that every hit would count.
bool MissionProgressController::IsWinKill(const NavPointEnemyController& enemy) const {
    return IsTargetEnemy(enemy.stats.id) && targetsToKill - currentKillCount < 2;
}

float MissionProgressController::GetEndGameTime() noexcept {
    return KillCamManager::tppKillCam ? 4.5f : 0.5f;
}

// ---- commands ----

void MissionProgressController::WaitForWeaponUnzoomed() {
    // With the weapon already out of zoom the interface camera can go off at once; otherwise it
    // stays on until WaitForWeaponIdle finds the weapon idle or working its bolt.
    const Weapon* weapon = Weapon::instance.Get();
    if (weapon && weapon->zoomStatus() == ZoomStatus::UnZoomed) {
        if (engine::Camera* camera = CameraHolder::guiCamera.Get()) camera->SetEnabled(false);
    }
    if (isActiveAndEnabled()) StartRoutine(WaitForWeaponIdle());
}

engine::Routine MissionProgressController::WaitForWeaponIdle() {
    while (true) {
        // Fetched anew on every pass because the weapon can disappear between frames; the routine
        // then ends without touching the camera.
        Weapon* weapon = Weapon::instance.Get();
        if (!weapon) co_return;
        if (weapon->IsInState(Weapon::WeaponState::Idle) || weapon->IsInState(Weapon::WeaponState::Bolt))
            break;
        co_await engine::NextFrame{};
    }
    if (engine::Camera* camera = CameraHolder::guiCamera.Get()) camera->SetEnabled(false);
    if (Weapon* weapon = Weapon::instance.Get()) weapon->PlayPutDownAnim();
}

void MissionProgressController::DEBUGWIN() {
    if (!TutorialManager::StepIsDone(TutorialStep::ShootAndKill)) {
        TutorialManager::ChangeStep(TutorialStep::GoToMainMenu);
    }
    const auto infra = static_cast<int>(TutorialManager::infravisionStep);
    // Steps 1 to 5 jump straight to done; a value outside that range is left as it is.
    if (infra >= 1 && infra <= 5)
        TutorialManager::ChangeInfravisionStep(InfravisionTutStep::InfravisionTutorialDone);
    DebugDecide(true);
}

void MissionProgressController::DEBUGLOSE() {
    DebugDecide(false);
}

void MissionProgressController::DEBUGLOSEWITHPROGRESS() {
    // Set before the decision so that the loss is handed over with one counted kill; the loss is
    // requested even when no progress controller exists.
    if (MissionProgressController* progress = instance.Get()) progress->currentKillCount = 1;
    DebugDecide(false);
}

void MissionProgressController::DebugDecide(bool won) {
    GameController* controller = GameController::instance.Get();
    // A delay of 0 asks for the results without the pause that the regular losses use. On refusal
    // the weapon and the back key stay untouched.
    if (!controller || !controller->TryGoToPostGame(won, 0)) return;
    if (Weapon* weapon = Weapon::instance.Get()) weapon->PlayPutDownAnim();
    controller->backActionEnabled = false;
}
