// Damage, death and the attack and QTE hooks of the enemy controller, with
// the HP bar, the target arrow, the outline and the stun's slow motion.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/random.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/game_quality.h"
#include "game/core/global_helper.h"
#include "game/core/saturating_add.h"
#include "game/core/time_wait.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_manager.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_detect.h"
#include "game/enemy/enemy_movement.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/enemy_sounds.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_enemy_bundles.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/player/arrow_pointer.h"
#include "game/player/hp_bar.h"
#include "game/player/look/player_move_controller.h"
#include "game/shot/hit_box_names.h"
#include "game/shot/meshcast/drc_hit_info.h"

using Timelines = TimeManager::Timelines;

namespace {

// 0 while no saved state is loaded or the equipped gun is not in the table.
int EquippedGunID() {
    // Both guards run before GetEquipedGun, so it is reached only with a loaded saved state and a
    // gun group of 0 or more.
    if (!PlayerPrefsController::prefsContainer || PlayerData::equippedGunGroup() < 0) return 0;
    return PlayerData::GetEquipedGun().gunID;
}

}  // namespace

// The angle is taken from the enemy's body to the player and picks the hit reaction and the death
// animation. With no player in the scene it falls back to 0.
float NavPointEnemyController::ShotAngle() const {
    const PlayerMoveController* player = PlayerMoveController::instance.Get();
    return player ? GlobalHelper::AngleDir(transform(), player->transform()) : 0.0f;
}

// ---- damage and death ----

void NavPointEnemyController::ApplyDamage(float damage, HitBoxType hitType) {
    // An enemy already at 0 or below takes no more hits, so a late shot cannot run Death a second
    // time and report the same kill twice.
    if (stats.hp <= 0) return;
    if (PlayerPrefsController::prefsContainer) {
        // Each hit on a living enemy counts, the fatal one included. The saturating add holds the
        // counter at its limit instead of letting it wrap round, and the new count is saved at
        // once.
        PlayerData::prefs().shotsInTarget = SaturatingAdd(PlayerData::prefs().shotsInTarget, 1);
        PlayerData::Save();
    }
    const float before = stats.hp;
    stats.hp -= damage;
    // Both values are rounded up, so an enemy left with 0.4 hp is logged as 1 and not as dead. A
    // 45-point hit on 30 hp logs "30 -> 0", because the negative rest is clamped for the log while
    // stats.hp itself stays at -15.
    engine::Log("[NavPointEnemyController] " + gameObject().name() + " hit: hp " +
                std::to_string(static_cast<int>(std::ceil(before))) + " -> " +
                std::to_string(static_cast<int>(std::ceil(std::max(stats.hp, 0.0f)))));
    SetHpBar(stats.hp / stats.maxHP);
    if (stats.hp <= 0) {
        // The distance and size of this hit are copied before Death, so they are already in place
        // when Death fires onDeath and updates the mission progress.
        EnemyDetect::lastHitDistance = EnemyDetect::hitDistance;
        EnemyDetect::lastboundsSize = EnemyDetect::boundsSize;
        Death(hitType);
        if (hpBar) HideHPBarInstant();
        return;
    }
    // Only a survivor gets here, since the fatal branch has returned; a hit reaction therefore
    // never competes with the death animation.
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->OnHit(ShotAngle());
}

namespace {

// Both ways to die (a shot, the end of a quick-time event) tell the log.
void LogKill(int enemyId, HitBoxType zone) {
    engine::Log("[Enemy] enemy " + std::to_string(enemyId) + " \"" +
                StringManager::Get("enemyName_" + std::to_string(enemyId)) + "\" killed by a " +
                std::string(HitBoxName(zone)) + " shot");
}

}  // namespace

// The death by a shot. It reports the kill, takes the enemy off the spawn list, plays the
// animation, tells the listeners and updates the mission last. It leaves the body in the scene:
// DestroyDino, called by name from animation data, decides what becomes of it.
void NavPointEnemyController::Death(HitBoxType hitType) {
    LogKill(stats.id, hitType);
    ApplyAnimatorRate();
    // This ends the walk, the roar cycle and a running slow motion. It has to come before the
    // animation and onDeath, or it would also stop routines that those steps start on this enemy.
    StopAllRoutines();
    MissionProgressController* progress = MissionProgressController::instance.Get();
    if (progress) progress->ReportKill(stats.id);
    if (SpawnController* spawn = SpawnController::instance.Get()) spawn->RemoveEnemy(*this);
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) {
        animator->PlayDeathAnimation(ShotAngle(), IsZombie(), GetDeathSide());
    }
    onDeath.Fire();
    if (ArrowPointer* arrow = arrowPointer.Get()) arrow->HideArrow();
    if (progress) progress->UpdateMissionProgress(stats.id, hitType, EquippedGunID());
}

// The reporting half of a QTE death. Unlike Death it sets the animator's "Dead" flag instead of
// choosing an animation by angle, and it leaves ReportKill to QTEDeath, which has called it by
// then.
void NavPointEnemyController::ReportDeath(HitBoxType hitType) {
    LogKill(stats.id, hitType);
    if (SpawnController* spawn = SpawnController::instance.Get()) spawn->RemoveEnemy(*this);
    SetAnimatorBool("Dead", true);
    onDeath.Fire();
    if (ArrowPointer* arrow = arrowPointer.Get()) arrow->HideArrow();
    if (MissionProgressController* progress = MissionProgressController::instance.Get()) {
        progress->UpdateMissionProgress(stats.id, hitType, EquippedGunID());
    }
}

void NavPointEnemyController::QTEDeath(HitBoxType hitType) {
    StopAllRoutines();
    // A quick-time event kills without ApplyDamage, so hp is set by hand. From here IsDead holds,
    // ApplyDamage ignores further shots and EnableHPBar refuses to show the bar.
    stats.hp = 0;
    if (MissionProgressController* progress = MissionProgressController::instance.Get())
        progress->ReportKill(stats.id);
    ReportDeath(hitType);
    // Not returned to the pool: the pooled effects go back before the body is destroyed.
    ReleasePooledObjects();
    // The body stays for 5 more seconds, which leaves it on screen after the final shot.
    engine::Destroy(gameObject(), 5);
}

// Chooses how a finished death ends. While the mission goes on, the body returns to the bundles
// after a delay; if the level is waiting to end, the game goes to the post-game, half a second
// later in an underwater mission and at once elsewhere.
void NavPointEnemyController::DestroyDino() {
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    if (!progress || !progress->waitingForLevelEnd) {
        // The body lies for 1 second while in-game control is active and for 3 seconds otherwise,
        // counted on the global timeline.
        StartRoutine(DelayerDestroy(GameController::inGameControlActive ? 1.0f : 3.0f));
        return;
    }
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    if (mission && mission->thisMission.IsUnderwater()) {
        Invoke("DelayedPostGame", 0.5f);
        return;
    }
    GameController::GoToPostGame();
}

// The order matters: the pooled effects are released and OnRemoved runs while the body is still
// this enemy's, and handing it back to the bundles is the last step.
engine::Routine NavPointEnemyController::DelayerDestroy(float time) {
    co_await TimeWait(Timelines::Global, time);
    ReleasePooledObjects();
    OnRemoved();
    if (MissionEnemyBundles* bundles = MissionEnemyBundles::instance.Get()) bundles->ReturnEnemy(*this);
}

void NavPointEnemyController::RemoveEnemyFromList() {
    if (SpawnController* spawn = SpawnController::instance.Get()) spawn->RemoveEnemy(*this);
}

void NavPointEnemyController::DeathSound() {
    if (EnemySounds* sounds = enemySounds.Get()) sounds->PlayDeathSound();
}

void NavPointEnemyController::DelayedPostGame() {
    GameController::GoToPostGame();
}

void NavPointEnemyController::HitSound() {
    if (EnemySounds* sounds = enemySounds.Get()) sounds->PlayHitSound();
}

void NavPointEnemyController::HitParticles(const engine::RaycastHit& hit) {
    const engine::Transform* hitTransform = hit.transform();
    if (!hitTransform) return;
    // The effect hangs on the parent of the object that was hit, so it moves with that parent and
    // not with the hit object itself.
    ShowHitEffect(hitTransform->parent(), hit.point, hit.normal);
}

void NavPointEnemyController::HitParticles(const DRCHitInfo& hit) {
    if (EnemyProperties* body = properties.Get()) body->ShowHitParticles(hit);
}

DRCM* NavPointEnemyController::GetBodyHitBox() const noexcept {
    if (DRCM* body = bodyHitBox.Get()) return body;
    const EnemyProperties* body = properties.Get();
    return body ? body->GetBodyHitBox() : nullptr;
}

void NavPointEnemyController::ShowHitEffect(engine::Transform* parent, engine::Vector3 point,
                                            engine::Vector3 normal) {
    const engine::GameObject* model = hitParticles.Get();
    if (!model) return;
    engine::GameObject& effect = engine::Instantiate(*model);
    effect.transform().SetParent(parent);
    effect.transform().SetPosition(point);
    effect.transform().SetRotation(engine::Quaternion::LookRotation(normal));
    // The lifetime covers the emission and the last particle born in it: a duration of 1 second
    // and a start lifetime of 0.5 give 1.5 seconds. A model without a particle system keeps 0 and
    // goes without delay.
    float lifetime = 0;
    if (auto* particles = effect.GetComponent<engine::ParticleSystem>()) {
        particles->Play();
        lifetime = particles->duration() + particles->main.startLifetime;
    }
    // Each hit made an effect that was never removed; it goes once it has played.
    engine::Destroy(effect, lifetime);
}

// ---- attack and QTE hooks ----

void NavPointEnemyController::StartAttacking() {
    // An attack starts only during play. Once the level waits for its end, or the game status is
    // anything but Ingame, the request is dropped and not kept for later.
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    if ((progress && progress->waitingForLevelEnd) || GameStatusHolder::gameStatus != GameStatus::Ingame)
        return;
    Attack();
}

void NavPointEnemyController::PrepareForQTE() {
    if (hpBar) HideHPBarInstant();
}

// Pairs the freeze with its release: EnablePlayerMove is hooked to onDeath, so killing the enemy
// gives the player the controls back even if nothing else calls it.
void NavPointEnemyController::FreezePlayer() {
    if (PlayerMoveController* player = PlayerMoveController::instance.Get()) player->DisableMove();
    onDeath.Add(*this, &NavPointEnemyController::EnablePlayerMove);
}

void NavPointEnemyController::EnablePlayerMove() {
    // The hook is removed first, so after a direct call the enemy's later death does not enable
    // movement again at a moment when something else may have disabled it.
    onDeath.Remove(*this, &NavPointEnemyController::EnablePlayerMove);
    if (PlayerMoveController* player = PlayerMoveController::instance.Get()) player->EnableMove();
}

void NavPointEnemyController::RotateTowardsPlayer() {
    engine::Vector3 look = PlayerPosition() - transform().position();
    // Dropping the height keeps the body upright; with a player above or below it the enemy would
    // otherwise pitch up or down.
    look.y = 0;
    transform().SetRotation(engine::Quaternion::LookRotation(look, engine::Vector3::up()));
}

void NavPointEnemyController::SlowMotion(float time) {
    // A new stun replaces the running one. Without this stop the older routine would run out first
    // and restore full speed in the middle of the new slow motion.
    if (slowMorionRoutine) StopRoutine(slowMorionRoutine);
    speedModificator = 0.2f;
    ApplyAnimatorRate();
    slowMorionRoutine = StartRoutine(EndSlowMotion(time));
}

engine::Routine NavPointEnemyController::EndSlowMotion(float time) {
    while (time > 0) {
        const TimeManager* clock = TimeManager::Instance();
        // Time is taken off only in frames in which the global timeline runs, so a pause does not
        // use up the stun: 2 seconds stay 2 seconds of play.
        if (clock && clock->IsGlobalTimeActive()) time -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    speedModificator = 1;
    ApplyAnimatorRate();
    isStuned = false;
    slowMorionRoutine = {};
}

// One link of an endless chain: it waits 10 to 20 seconds, roars and starts its own successor.
// StopAllRoutines breaks the chain, as Death and QTEDeath do, and nothing here starts it again.
engine::Routine NavPointEnemyController::PlayRoar() {
    co_await TimeWait(Timelines::Global, engine::Random::Range(10.0f, 20.0f));
    try {
        if (EnemySounds* sounds = enemySounds.Get()) sounds->PlayRandomRoarSound();
    } catch (const std::exception&) {
        // A roar that cannot play leaves the cycle going.
    }
    StartRoutine(PlayRoar());
    co_await engine::NextFrame{};
}

// ---- HP bar, arrow, outline, shadows ----

void NavPointEnemyController::EnableHPBar() {
    HPBar* bar = hpBar.Get();
    // The bar stays hidden for a dead enemy and while showing is switched off. Otherwise it is
    // refilled from the current hp, since SetHpBar skips updates while canShowHP is false and the
    // bar may be out of date.
    if (!bar || !canShowHP || stats.hp <= 0) return;
    bar->ShowBar();
    SetHpBar(stats.hp / stats.maxHP);
}

void NavPointEnemyController::DisableHPBar() {
    if (HPBar* bar = hpBar.Get()) bar->HideBar();
}

void NavPointEnemyController::HideHPBarInstant() {
    if (HPBar* bar = hpBar.Get()) bar->HideInstant();
}

void NavPointEnemyController::SetHpBar(float percent) {
    if (HPBar* bar = hpBar.Get(); bar && canShowHP) bar->SetHP(percent);
}

void NavPointEnemyController::DisableShowingHPBar() {
    HideHPBarInstant();
    canShowHP = false;
}

void NavPointEnemyController::SetArrowPointer(ArrowPointer* pointer) {
    if (!pointer) return;
    pointer->transform().SetParent(&transform());
    arrowPointer = pointer;
}

// Only target enemies get an arrow. It is anchored to the HP bar if there is one and to the body
// otherwise, and StartMove calls this on each start, so the arrow has to be set before the walk
// begins to show up with it.
void NavPointEnemyController::SetupPointingArrow() {
    ArrowPointer* arrow = arrowPointer.Get();
    if (!arrow || !stats.IsTargetEnemy()) return;
    arrow->SetupArrow(hpBar ? hpBar->transform() : transform());
    arrow->StartTimer();
}

void NavPointEnemyController::OnFocused() {
    if (EnemyProperties* body = properties.Get()) body->EnableOutline();
}

void NavPointEnemyController::OnFocusLost() {
    if (EnemyProperties* body = properties.Get()) body->DisableOutline();
}

void NavPointEnemyController::EnableShadows() {
    EnemyProperties* body = properties.Get();
    if (!body) return;
    switch (GameQuality::GetShadows()) {
        case GameQuality::Shadows::None:
            body->DisableShadows();
            break;
        case GameQuality::Shadows::Blob:
            body->EnableBlobShadows();
            break;
        case GameQuality::Shadows::Realtime:
            body->EnableRealTimeShadows();
            break;
    }
}

// Must run before the body is destroyed or handed back, as QTEDeath, DelayerDestroy and OnMoveEnd
// do; otherwise the pooled effects would go along with it.
void NavPointEnemyController::ReleasePooledObjects() {
    if (EnemyProperties* body = properties.Get()) body->ReleasePooledObjects();
}

void NavPointEnemyController::LockOutline() {
    if (EnemyProperties* body = properties.Get()) body->LockOutline();
}

void NavPointEnemyController::UnlockOutline() {
    if (EnemyProperties* body = properties.Get()) body->UnlockOutline();
}

void NavPointEnemyController::BecameVisible() {
    if (EnemyProperties* body = properties.Get()) body->TryEnableShadows();
    if (EnemyMovement* movement = em.Get()) movement->BecameVisible();
}

void NavPointEnemyController::BecameInvisible() {
    if (EnemyProperties* body = properties.Get()) body->TryDisableShadows();
    if (EnemyMovement* movement = em.Get()) movement->BecameInvisible();
}
