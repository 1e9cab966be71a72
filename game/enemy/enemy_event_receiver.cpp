/*
 * Clip events reach these methods by name and either play the enemy's own sounds or raise static
 * events shared by all enemies.
 */
#include "game/enemy/enemy_event_receiver.h"

#include "engine/core/method_table.h"
#include "game/core/static_reset.h"
#include "game/enemy/enemy_sounds.h"
#include "game/fx/sound/sound_player.h"

void EnemyEventReceiver::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // The strings are what the clips' events must use, and they can differ from the method names:
    // "ShakeDeath" runs ShakeDeathIE.
    table.Add("Step", &EnemyEventReceiver::Step);
    table.Add("StepRun", &EnemyEventReceiver::StepRun);
    table.Add("ShakeDeath", &EnemyEventReceiver::ShakeDeathIE);
    table.Add("qteattackevent", &EnemyEventReceiver::qteattackevent);
}

void EnemyEventReceiver::Step() {
    if (EnemySounds* sounds = enemySounds.Get()) sounds->PlayStepSound(true);
}

void EnemyEventReceiver::StepRun() {
    if (EnemySounds* sounds = enemySounds.Get()) sounds->PlayStepSound(false);
}

void EnemyEventReceiver::ShakeDeathIE() {
    ShakeDeathEvent.Fire();
    if (EnemySounds* sounds = enemySounds.Get(); sounds && sounds->ShakeDeath) sounds->ShakeDeath->Play();
}

void EnemyEventReceiver::qteattackevent() {
    // The shared event carries no arguments, so its listeners learn whose clip raised it from this
    // static. It is cleared right after Fire, so a listener that needs it later must keep its own
    // copy.
    attacker = enemySounds;
    QteAttackEvent.Fire();
    attacker = nullptr;
}

void EnemyEventReceiver::ResetForTesting() noexcept {
    ShakeDeathEvent.Clear();
    QteAttackEvent.Clear();
    attacker = nullptr;
}

static const StaticReset kReset{"EnemyEventReceiver", &EnemyEventReceiver::ResetForTesting};
