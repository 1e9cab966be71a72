#pragma once
// A state behaviour of the walking enemies' animator controller: entering its
// state calls the controller method the asset names, by name, from the
// engine's delayed-call pass (never from inside the animator's update).

#include <string>

#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/ref.h"

class GroundNavPointEnemyController;

class EnemyAnimBehaviour final : public engine::StateMachineBehaviour {
public:
    EnemyAnimBehaviour() = default;
    EnemyAnimBehaviour(bool enter, std::string enterAction)
        : enter(enter), enterAction(std::move(enterAction)) {}

public:  // animator callbacks
    void OnAnimStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                          int layer) override;

public:  // asset data
    bool enter = false;
    std::string enterAction;  // a method the ground controller declares

private:
    engine::Ref<GroundNavPointEnemyController> enemyController;  // found on first need
};
