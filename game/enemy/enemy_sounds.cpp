/*
 * Plays an enemy's sounds through players referenced by the template. At creation the manager's
 * set-ups give the players their volume curves, and while the enemy is active it also listens for
 * the QTE attack event that all enemies share. Each play call checks its player first and draws a
 * fresh pitch, and a missing player means silence. The set-up methods at the end find child
 * objects by name and fill the references that playback relies on.
 */
#include "game/enemy/enemy_sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_event_receiver.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/fx/sound/sound_multi_player.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound_manager.h"

namespace {
float Draw(const MinMaxSlider& range) {
    return engine::Random::Range(range.rangeStart, range.rangeEnd);
}

// Hit, death, roar and QTE sounds ask this before playing; steps do not.
bool ManagerExists() {
    return SoundEnemyManager::Existing() != nullptr;
}

engine::GameObject* ChildNamed(const engine::Transform& root, std::string_view name) {
    engine::Transform* child = root.Find(name);
    return child ? &child->gameObject() : nullptr;
}
}  // namespace

// Each set-up and each player may be missing on its own, and that player then keeps the curve it
// has. Without a manager none of them is changed.
void EnemySounds::OnConstruct() {
    const SoundManager* manager = SoundManager::_instance.Get();
    if (manager == nullptr) return;
    if (const auto* setup = manager->GetStepSoundSetup(stepSoundSetupNo); setup && stepSound) {
        stepSound->SetCustomVolumeCurve(*setup);
    }
    if (const auto* setup = manager->GetRoarSoundSetup(roarSoundSetupNo); setup && roarSound) {
        roarSound->SetCustomVolumeCurve(*setup);
    }
    // One death set-up serves three players, so changing it also alters the hit and shake sounds.
    if (const auto* setup = manager->GetDeathSoundSetup(deathSoundSetupNo)) {
        if (deathSound) deathSound->SetCustomVolumeCurve(*setup);
        if (hitSound) hitSound->SetCustomVolumeCurve(*setup);
        if (ShakeDeath) ShakeDeath->SetCustomVolumeCurve(*setup);
    }
}

void EnemySounds::OnActivated() {
    EnemyEventReceiver::QteAttackEvent.Add(*this, &EnemySounds::PlayQteAttackSound);
    // Done at each activation, so the reach is set again whenever a pooled enemy returns.
    for (const engine::Ref<SoundMultiPlayer>* player : {&deathSound, &hitSound}) {
        if (*player && (*player)->source) (*player)->source->SetMaxDistance(500);
    }
}

void EnemySounds::OnDeactivated() {
    EnemyEventReceiver::QteAttackEvent.Remove(*this, &EnemySounds::PlayQteAttackSound);
}

void EnemySounds::PlayStepSound(bool isWalk) {
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    if (animator == nullptr || !stepSound) return;
    // The caller says which gait its step belongs to, and the step is dropped if the speed
    // disagrees. At speed 22 only walking steps sound, at 22.5 only running ones, so one stride is
    // not heard twice.
    const bool walking = animator->Speed() <= kRunSpeedThreshold;
    if (isWalk == walking) stepSound->PlayOnce(Draw(stepPitchRandom));
}

void EnemySounds::PlayHitSound() {
    // Uses the step pitch range, as the death and QTE sounds do, so tuning that range changes all
    // four.
    if (hitSound && ManagerExists()) hitSound->Play(Draw(stepPitchRandom), 1);
}

void EnemySounds::PlayDeathSound() {
    if (deathSound && ManagerExists()) deathSound->Play(Draw(stepPitchRandom), 1);
}

void EnemySounds::PlayRandomRoarSound() {
    // Set-up 0 mutes the roar here, even though OnConstruct still looks up a curve for it.
    if (roarSoundSetupNo != 0 && roarSound && ManagerExists()) roarSound->Play(Draw(roarPitchRandom), 1);
}

void EnemySounds::PlayQteAttackSound() {
    // The event is one for the whole map; only the enemy whose attack clip
    // raised it is heard.
    if (EnemyEventReceiver::attacker.Get() != this) return;
    const auto* ground = GetComponent<GroundNavPointEnemyController>();
    // An enemy without a ground controller, or one with isNextQteDino set, stays silent even as
    // the attacker.
    if (ground == nullptr || ground->isNextQteDino || !qteattackSound || !ManagerExists()) return;
    qteattackSound->Play(Draw(stepPitchRandom), 1);
}

// --- template set-up

void EnemySounds::SetupObject() {
    using Kind = SoundMultiPlayer::typeSource;
    // Ties a child's name to the reference it fills and the kind of clip its player draws.
    struct Slot {
        const char* child;
        engine::Ref<SoundMultiPlayer>* player;
        Kind kind;
    };
    // The death player draws death clips: a hit kind there would give the
    // enemy a hit sound when it dies.
    const Slot slots[] = {{"RoarSound", &roarSound, Kind::General},
                          {"DeathSound", &deathSound, Kind::Death},
                          {"StepSound", &stepSound, Kind::Step}};
    for (const Slot& slot : slots) {
        engine::GameObject* child = ChildNamed(transform(), slot.child);
        // A missing child is skipped, and its reference keeps its old value.
        if (child == nullptr) continue;
        // Old players of both types go at once, before the new one is added, so running the set-up
        // again still leaves a single player on the child.
        for (SoundPlayer* old : child->GetComponents<SoundPlayer>())
            engine::CurrentWorld().DestroyImmediate(*old);
        for (SoundMultiPlayer* old : child->GetComponents<SoundMultiPlayer>()) {
            engine::CurrentWorld().DestroyImmediate(*old);
        }
        auto& player = child->AddComponent<SoundMultiPlayer>();
        player.typ = slot.kind;
        *slot.player = player;
    }
}

// Unlike SetupObject this adds no component; it only links a player the child already has, and
// otherwise leaves the reference alone.
void EnemySounds::AddHit() {
    if (engine::GameObject* child = ChildNamed(transform(), "HitSound")) {
        if (auto* player = child->GetComponent<SoundMultiPlayer>()) hitSound = *player;
    }
}

void EnemySounds::AddQTEAttack() {
    if (engine::GameObject* child = ChildNamed(transform(), "QteSound")) {
        if (auto* player = child->GetComponent<SoundMultiPlayer>()) qteattackSound = *player;
    }
}

void EnemySounds::AddShake() {
    if (engine::GameObject* child = ChildNamed(transform(), "ShakeDeath")) {
        // The shake uses a plain SoundPlayer, so a child with only a SoundMultiPlayer may not be
        // matched here.
        if (auto* player = child->GetComponent<SoundPlayer>()) ShakeDeath = *player;
    }
}
