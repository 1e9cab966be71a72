#pragma once
// The animation events of the enemy model's clips: footsteps, the death thud
// and the start of the QTE attack.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"

class EnemySounds;

class EnemyEventReceiver final : public engine::Component {
public:                                                              // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;  // the clips' event names

public:                   // animation events
    void Step();          // "Step"
    void StepRun();       // "StepRun"
    void ShakeDeathIE();  // "ShakeDeath": the camera's death shake, then the thud
    void qteattackevent();

public:
    engine::Ref<EnemySounds> enemySounds;

    static inline EventExtensions::EventDelegate<> ShakeDeathEvent;
    static inline EventExtensions::EventDelegate<> QteAttackEvent;
    // The sounds of the enemy whose clip raises QteAttackEvent, while it is raised.
    static inline engine::Ref<EnemySounds> attacker;
    static void ResetForTesting() noexcept;
};
