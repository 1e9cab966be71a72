/*
 * Carries what enemies share: stats, time scales, QTE states and the motion of the body. Movement
 * code sets a desired position and rotation, and FrameUpdate eases the transform towards them.
 * Scales arrive through SetTime, are stored by timeline, and are merged by GetTimeScale according
 * to the enemy's state; the result gates the frame and drives the animator rate. State changes
 * join and leave QTE timelines, and a count of joins lets reset, deactivation and removal undo
 * just what was done. The distance to the player is measured once and kept until the late update.
 */
#include "game/enemy/nav_point_enemy_controller.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/time_smoother.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_manager.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_movement.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/enemy_sounds.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/hp_bar.h"
#include "game/player/items_activate_helper.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon.h"
#include "game/sequences/qte_manager.h"

using Timelines = TimeManager::Timelines;

namespace {

float Lerp01(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The running mission's record, or none outside a mission.
const GameMissionData* RunningMission() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    return mission ? &mission->thisMission : nullptr;
}

// The equipped gun's damage; 0 while no saved state is loaded or the gun is not in the table.
int EquippedGunDamage() {
    // The 0 counts as weaker than any positive recommended damage, so in such a case
    // UpdateEnemyStats grants the extra hit points.
    if (!PlayerPrefsController::prefsContainer || PlayerData::equippedGunGroup() < 0) return 0;
    return PlayerData::GetEquipedGun().damage;
}

}  // namespace

bool NavPointEnemyController::EnemyStats::IsTargetEnemy() const {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    return mission && id == mission->GetTargetEnemyID();
}

// ---- engine callbacks ----

void NavPointEnemyController::OnConstruct() {
    OnCreated();
}

void NavPointEnemyController::OnActivated() {
    distanceToPlayer = -1;
    // What is subscribed here has to be removed again in OnDeactivated, with the same method.
    Weapon::onScopeEnabledStart.Add(*this, &NavPointEnemyController::DisableShowingHPBar);
    Weapon::onScopeDisabled.Add(*this, &NavPointEnemyController::EnableShowingHPBar);
    GameController::onKillCam.Add(*this, &NavPointEnemyController::DisableShowingHPBar);
    JoinTimeline(Timelines::Enemy, true);
    JoinTimeline(Timelines::Global, true);
    ItemsActivateHelper::onStunGrenadeUse.Add(*this, &NavPointEnemyController::OnStuned);
    StartRoutine(PlayRoar());
}

void NavPointEnemyController::OnDeactivated() {
    Weapon::onScopeEnabledStart.Remove(*this, &NavPointEnemyController::DisableShowingHPBar);
    Weapon::onScopeDisabled.Remove(*this, &NavPointEnemyController::EnableShowingHPBar);
    GameController::onKillCam.Remove(*this, &NavPointEnemyController::DisableShowingHPBar);
    if (!AppStateEventDispatcher::isQuiting) {
        LeaveQTETimelines();
        LeaveTimeline(Timelines::Enemy);
        LeaveTimeline(Timelines::Global);
    }
    ItemsActivateHelper::onStunGrenadeUse.Remove(*this, &NavPointEnemyController::OnStuned);
}

void NavPointEnemyController::OnRemoved() {
    // Deactivation has left the timelines; a destroyed enemy that never ran
    // its deactivation (quitting) must not stay registered either.
    for (int t = 0; t < TimeManager::kTimelineCount; ++t) {
        while (IsOnTimeline(static_cast<Timelines>(t))) LeaveTimeline(static_cast<Timelines>(t));
    }
    if (SpawnController* spawn = SpawnController::instance.Get()) {
        spawn->RemoveEnemy(*this);
        spawn->EnemyDestroyed(*this);
    }
}

void NavPointEnemyController::OnQuit() {
    isQuiting = true;
}

void NavPointEnemyController::DeclareMethods(engine::MethodTable& table) const {
    // The strings are what a call by name has to match, so a renamed method needs its old string
    // kept or its callers changed.
    table.Add("Move", &NavPointEnemyController::Move);
    table.Add("MoveWithAnimC", &NavPointEnemyController::MoveWithAnimC);
    table.Add("DestroyDino", &NavPointEnemyController::DestroyDino);
    table.Add("RemoveEnemyFromList", &NavPointEnemyController::RemoveEnemyFromList);
    table.Add("DeathSound", &NavPointEnemyController::DeathSound);
    table.Add("DelayedPostGame", &NavPointEnemyController::DelayedPostGame);
    table.Add("RotateTowardsPlayer", &NavPointEnemyController::RotateTowardsPlayer);
}

// ---- timelines ----

void NavPointEnemyController::StopTime(Timelines from) {
    // For the two QTE parts 0 is no standstill: SetTime maps it to the slow end of their range.
    SetTime(from, 0);
}

void NavPointEnemyController::StartTime(Timelines from, float time) {
    SetTime(from, time);
}

void NavPointEnemyController::SetTime(Timelines from, float time) {
    // For the QTE parts the value is a progress from 0 to 1, not a scale; for the other stored
    // timelines it is the scale itself.
    switch (from) {
        case Timelines::Global:
            timeScaleGlobal = time;
            break;
        case Timelines::Enemy:
            timeScaleEnemy = time;
            break;
        case Timelines::QTEPart1:
            // Rises from qteSlow to full speed: with qteSlow 0.2, a progress of 0.5 gives 0.6.
            timeScaleQTE = Lerp01(qteSlow, 1, time);
            break;
        case Timelines::QTEPart2:
            // Writes the same field as the first part, but ends where that one begins. With
            // qteSlow 0.2 and a part 2 slow of 0.5 it goes from 0.1 to 0.2.
            timeScaleQTE = Lerp01(qteSlow * QTEManager::GetPart2Slow(), qteSlow, time);
            break;
        case Timelines::QTEDeath:
            timeScaleDeathQTE = time;
            break;
        case Timelines::Bullet:
            break;
    }
    // The animator holds a computed rate, not the scales, so it has to be told after a change.
    ApplyAnimatorRate();
}

float NavPointEnemyController::GetTimeScale() const {
    // A plain showcase ignores the timelines; a boss presentation follows them like a mission
    // enemy.
    if (isShowcase && !isBossPresentation) return 1;
    return StateTimeScale(timeScaleEnemy);
}

// The slower of the global scale and the one that fits the state wins, so a global 0 stops the
// enemy in each state. During a QTE part the walking scale is left out: global 1, enemy 0 and QTE
// 0.6 give 0.6, and the attacker moves on while the others stand.
float NavPointEnemyController::StateTimeScale(float walkScale) const {
    switch (enemyState) {
        case EnemyState::QTEPart1:
        case EnemyState::QTEPart2:
            return std::min(timeScaleGlobal, timeScaleQTE);
        case EnemyState::Death:
            return std::min(timeScaleGlobal, timeScaleDeathQTE);
        case EnemyState::Normal:
        case EnemyState::QTEQueued:
            break;
    }
    return std::min(timeScaleGlobal, walkScale);
}

float NavPointEnemyController::GetTimeScale(Timelines timeline) const {
    // Gives single stored values, without merging them or looking at the enemy's state.
    switch (timeline) {
        case Timelines::Global:
            return timeScaleGlobal;
        case Timelines::Enemy:
            return timeScaleEnemy;
        case Timelines::QTEPart1:
            return timeScaleQTE;
        case Timelines::QTEDeath:
            return timeScaleDeathQTE;
        case Timelines::Bullet:
        case Timelines::QTEPart2:
            break;
    }
    return 1;
}

bool NavPointEnemyController::IsOnTimeline(Timelines timeline) const noexcept {
    const auto index = static_cast<size_t>(timeline);
    return index < joinedTimelines.size() && joinedTimelines[index] > 0;
}

void NavPointEnemyController::JoinTimeline(Timelines timeline, bool launchSetTimeEvent) {
    const auto index = static_cast<size_t>(timeline);
    if (index >= joinedTimelines.size()) return;
    TimeManager* time = TimeManager::Instance();
    // Without a manager nothing is registered and the count must not rise, or a later leave would
    // undo a join that never happened.
    if (!time) return;
    time->RegisterItem(timeline, *this, launchSetTimeEvent);
    ++joinedTimelines[index];
}

void NavPointEnemyController::LeaveTimeline(Timelines timeline) {
    const auto index = static_cast<size_t>(timeline);
    if (index >= joinedTimelines.size() || joinedTimelines[index] == 0) return;
    // Without a time manager there is no list to leave, and none is made for it.
    if (TimeManager* time = TimeManager::_instance.Get()) time->UnregisterItem(timeline, *this);
    // Lowered even when there was no manager to tell; the loops that leave until the count is 0
    // depend on it.
    --joinedTimelines[index];
}

// A pooled or reset enemy must not stay in a QTE's list: the next scale
// change of that timeline would reach it.
void NavPointEnemyController::LeaveQTETimelines() {
    for (Timelines t : {Timelines::QTEDeath, Timelines::QTEPart2, Timelines::QTEPart1}) {
        while (IsOnTimeline(t)) LeaveTimeline(t);
    }
}

void NavPointEnemyController::ChangeEnemyState(EnemyState newState) {
    // Set before the timelines change, so that a SetTime arriving during a join already works with
    // the new state.
    enemyState = newState;
    switch (newState) {
        case EnemyState::QTEQueued:
            isNextQteDino = true;
            break;
        case EnemyState::QTEPart1:
            isNextQteDino = false;  // its own QTE has started: no longer queued
            JoinTimeline(Timelines::QTEPart1, true);
            break;
        case EnemyState::QTEPart2:
            // Leaving a timeline that was not joined does nothing, so a state may be entered
            // without passing through the one before it.
            LeaveTimeline(Timelines::QTEPart1);
            JoinTimeline(Timelines::QTEPart2, false);
            break;
        case EnemyState::Death:
            LeaveTimeline(Timelines::QTEPart2);
            JoinTimeline(Timelines::QTEDeath, false);
            // Death takes over at the speed the QTE had reached, so the motion does not jump: at
            // 0.2 it goes on at 0.2 until the death timeline sends its own value.
            timeScaleDeathQTE = timeScaleQTE;
            break;
        // Leaves no timeline by itself; Reset calls LeaveQTETimelines before it returns the enemy
        // to this state.
        case EnemyState::Normal:
            break;
    }
}

// ---- speeds ----

float NavPointEnemyController::GetSpeedModificator() const {
    // A dead enemy drops its speed bonuses and slowdowns, so its animation plays at the plain
    // rate.
    if (stats.hp <= 0) return 1;
    return (isAlerted() ? alertSpeedMod : normalSpeedMod) * speedModificator;
}

float NavPointEnemyController::GetSpeed() const {
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    if (!animator) return 0;
    // Leaves the time scale out; that one enters through the animator rate. A speed of 4, a
    // multiplier of 1 and a modificator of 1.5 give 6.
    return animator->Speed() * animator->animationMultiplier * GetSpeedModificator();
}

void NavPointEnemyController::ApplyAnimatorRate() {
    if (EnemyAnimatorNew* animator = enemyAnimator.Get())
        animator->SetAnimatorSpeed(GetTimeScale() * GetSpeedModificator());
}

void NavPointEnemyController::SetAlerted(bool value) {
    _isAlerted = value;
    const TimeManager* time = TimeManager::Instance();
    // The speed modificator depends on the alert flag. Going through SetTime refreshes the global
    // scale and also applies the new modificator to the animator.
    SetTime(Timelines::Global, time ? time->GetTimeScale(Timelines::Global) : 1.0f);
}

// ---- set-up ----

void NavPointEnemyController::UpdateEnemyStats(int enemyID, bool bonusStatsEnabled, NavPointRoute* route,
                                               bool alert, const BasicMission::EnemySpawnData& spawnerData) {
    UpdateEnemyStats(enemyID, bonusStatsEnabled, alert, spawnerData);
    navPointRoute = route;
    if (Type() == EnemyType::Underwater) isUnderwater = true;
}

void NavPointEnemyController::UpdateEnemyStats(int enemyID, bool bonusStatsEnabled, bool alert,
                                               const BasicMission::EnemySpawnData& spawnerData) {
    SpawnController::freelanceSpawnCounter += 2;
    // Back to 1 before any bonus is read, so an enemy that is set up again does not keep the
    // bonuses of its last use.
    normalSpeedMod = alertSpeedMod = alertBoostMod = 1;
    const Enemy& row = GameDataHolder::enemies[enemyID];
    stats.id = row.id;
    stats.hp = static_cast<float>(row.hp);
    if (Type() == EnemyType::Underwater) {
        stats.normalSpeed = stats.actionSpeed = 5;
    } else {
        stats.normalSpeed = 22;
        stats.actionSpeed = 100;
    }
    // Handed over after the counter was raised, so each set-up passes on a number two above the
    // one before.
    if (EnemyProperties* body = properties.Get()) body->Init(SpawnController::freelanceSpawnCounter);
    stats.type = row.type;
    stats.qtePart1SuccsessAngleMod = row.qtePart1SuccsessAngleMod;
    stats.qtePart2SuccsessRadiusMod = row.qtePart2SuccsessRadiusMod;
    stats.qtePart2DropSpeedMod = row.qtePart2DropSpeedMod;
    stats.alertCooldown = row.reactionDelay + spawnerData.bonusReactionDelay;
    stats.name = StringManager::Get("enemyName_" + std::to_string(stats.id));
    gameObject().SetName(stats.name);
    SetAlerted(alert);

    const GameMissionData* mission = RunningMission();
    if (bonusStatsEnabled && mission) {
        const bool zombie = IsZombie();
        // With 100 hit points in the table, a bonus of 20 and an extra of 30, a gun of damage 40
        // against a recommended 50 makes 150. A gun of exactly 50 makes 120.
        stats.hp += static_cast<float>(zombie ? mission->bonusFakeZombieHP : mission->bonusHP);
        const int extra = zombie ? mission->bonusFakeZombieHPgunDMG : mission->bonusHPgunDMG;
        if (extra > 0 && EquippedGunDamage() < mission->recommendedDamage)
            stats.hp += static_cast<float>(extra);
        // A bonus of exactly 0 means none: the modificator stays 1.
        if (spawnerData.bonusNormalSpeed != 0) normalSpeedMod = spawnerData.bonusNormalSpeed;
        if (spawnerData.bonusAlertSpeed != 0) alertSpeedMod = spawnerData.bonusAlertSpeed;
        if (spawnerData.bonusAlertBoost != 0) alertBoostMod = spawnerData.bonusAlertBoost;
    }
    // Taken after the bonuses, so that the enemy starts at its full hit points.
    stats.maxHP = stats.hp;
    // Dividers lie between the shots, so four shots need three.
    if (HPBar* bar = hpBar.Get(); bar && mission) bar->SetDividers(mission->minimalTargetShots - 1);
    // SetAlerted applied the rate while the modificators were still 1; the bonuses count only from
    // here.
    ApplyAnimatorRate();
}

void NavPointEnemyController::OnCreated() {
    if (!enemySounds) enemySounds = GetComponent<EnemySounds>();
    tr = &transform();
    distanceToPlayer = -1;
    if (hpBar) {
        EnableHPBar();
        DisableHPBar();
    }
}

void NavPointEnemyController::ReInitialize() {
    if (EnemyProperties* body = properties.Get()) body->DisableOrgans();
    // Has to come before Init, as it stops all routines and would end any that Init starts.
    Reset();
    Init();
    SetupPointingArrow();
    ApplyAnimatorRate();
}

void NavPointEnemyController::Reset() {
    initialized = false;
    StopAllRoutines();
    // Only the QTE timelines are left. The enemy and global ones belong to activation and stay
    // joined through a reset.
    LeaveQTETimelines();
    enemyState = EnemyState::Normal;
    isNextQteDino = false;
    // The routine that would have cleared a stun was stopped with the others.
    isStuned = false;
    distanceToPlayer = -1;
}

void NavPointEnemyController::Init() {
    // A showcase enemy gets its arrow but no walking logic and no start position.
    if (isShowcase) {
        SetupPointingArrow();
        return;
    }
    StartLogic();
    // An enemy set up while the scope is already raised has missed the event that hides the bar,
    // so the same is done here.
    if (const Weapon* weapon = Weapon::instance.Get(); weapon && weapon->zoomed) {
        if (hpBar) HideHPBarInstant();
        canShowHP = false;
    }
}

void NavPointEnemyController::StartLogic() {
    SetAnimatorTrigger("Move");
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->SetSpeed(0);
    SetStartData();
    if (!isShowcase) ForcePosition();
}

// ---- queries ----

bool NavPointEnemyController::IsFreelance() {
    const GameMissionData* mission = RunningMission();
    return mission && mission->isFreelanceMechanic;
}

bool NavPointEnemyController::IsBoss() {
    return MissionInitializer::IsBossMission();
}

engine::Vector3 NavPointEnemyController::PlayerPosition() {
    const PlayerMoveController* player = PlayerMoveController::instance.Get();
    // Without a player the world origin stands in, and distances are then measured to it.
    return player ? player->transform().position() : engine::Vector3::zero();
}

float NavPointEnemyController::GetDistanceToPlayer() {
    // A length is never negative, so -1 can mark "not measured". Callers within a frame share one
    // value, even if the enemy moves in between.
    if (distanceToPlayer != -1) return distanceToPlayer;
    distanceToPlayer = (PlayerPosition() - transform().position()).magnitude();
    return distanceToPlayer;
}

float NavPointEnemyController::GetTimeVisible() const {
    const EnemyMovement* movement = em.Get();
    return movement ? movement->GetTimeVisible() : 0.0f;
}

bool NavPointEnemyController::IsVisible() const {
    const EnemyMovement* movement = em.Get();
    return movement && movement->IsVisible();
}

float NavPointEnemyController::GetCurrentAnimatorTime(int layer) const {
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    return animator ? animator->GetCurrentAnimatorTime(layer) : 0.0f;
}

void NavPointEnemyController::SetAnimatorTrigger(std::string_view triggerName) {
    // Without an animator the request is dropped, not kept for later.
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->SetTrigger(triggerName);
}

void NavPointEnemyController::ResetTrigger(std::string_view triggerName) {
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->ResetTrigger(triggerName);
}

void NavPointEnemyController::SetAnimatorBool(std::string_view parameter, bool value) {
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->SetBool(parameter, value);
}

// ---- each frame ----

void NavPointEnemyController::FrameUpdate() {
    if (GetTimeScale() <= 0) return;  // frozen: neither turns nor moves
    const float smoothedFrameTime = Vexmo::TimeSmoother::Instance()->SmoothDeltaTime();

    // The step is in degrees: 0.02 seconds at a rotSpeed of 180 turn the body by at most 3.6.
    rotation = engine::Quaternion::RotateTowards(rotation, desiredRotation, smoothedFrameTime * rotSpeed);
    if (rotation.eulerAngles() != engine::Vector3::zero()) transform().SetRotation(rotation);

    // A standing enemy still turns, but it is moved only with move set. The run at the player and
    // the death move set their own targets and do not wait for that flag.
    if (!move && moveType != MoveType::ToPlayer && moveType != MoveType::Death) return;
    // velocity carries the motion from frame to frame and must not be cleared in between. The
    // lower bound keeps the smoothing time above zero, and infinity means no speed limit.
    transform().SetPosition(engine::Vector3::SmoothDamp(
        transform().position(), desiredPosition, velocity, std::max(0.0001f, positionSmooth),
        std::numeric_limits<float>::infinity(), engine::Time::deltaTime()));
    // A swimmer keeps the height of its target; for the others the terrain decides.
    if (isUnderwater) return;
    FollowGround();
}

void NavPointEnemyController::FollowGround() {
    const EnemyMovement* movement = em.Get();
    if (!movement) return;
    const float smoothedFrameTime = Vexmo::TimeSmoother::Instance()->SmoothDeltaTime();
    engine::Vector3 position = transform().position();
    // Climbs or sinks at most 10 units a second: a frame of 0.02 seconds allows 0.2, so a step of
    // 1 takes five frames. The height is eased this way instead of snapping to the terrain.
    position.y =
        engine::Mathf::MoveTowards(position.y, movement->getPointTerrainHeight().y, smoothedFrameTime * 10);
    transform().SetPosition(position);
}

void NavPointEnemyController::LateFrameUpdate() {
    // Forgets the distance once the frame's updates are done, so the next caller measures from the
    // new positions.
    distanceToPlayer = -1;
}

void NavPointEnemyController::ReplacePoint(engine::Ref<Point>& slot, Point* point) {
    // The old point is read before the slot is overwritten. Removing first and adding afterwards
    // also leaves a single entry when the new point is the old one, and a null point just empties
    // the slot.
    if (Point* old = slot.Get()) {
        std::erase_if(old->enemyList,
                      [this](const engine::Ref<NavPointEnemyController>& e) { return e.Get() == this; });
    }
    slot = point;
    if (point) point->enemyList.emplace_back(this);
}
