#pragma once
// State behaviours of the enemies' animator controllers: entering their state
// calls the controller method the asset names, by name, from the engine's
// delayed-call pass (never from inside the animator's update). The walking
// kinds (ground and zombie) and the swimmers each have their own, alike but
// for the kind of controller they find on the model.

#include <string>

#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/ref.h"

class GroundNavPointEnemyController;
class UnderwaterNavPointEnemyController;

template <class Controller>
class EnemyStateCall : public engine::StateMachineBehaviour {
public:
    EnemyStateCall() = default;
    EnemyStateCall(bool enter, std::string enterAction) : enter(enter), enterAction(std::move(enterAction)) {}

public:  // animator callbacks
    void OnAnimStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                          int layer) override;

public:  // asset data
    bool enter = false;
    std::string enterAction;  // a method the enemy controller declares

private:
    engine::Ref<Controller> enemyController;  // found on first need
};

// The walking enemies' behaviour.
class EnemyAnimBehaviour final : public EnemyStateCall<GroundNavPointEnemyController> {
public:
    using EnemyStateCall::EnemyStateCall;
};

// The swimmers' behaviour.
class UnderwaterEnemyAnimBehaviour final : public EnemyStateCall<UnderwaterNavPointEnemyController> {
public:
    using EnemyStateCall::EnemyStateCall;
};
