#pragma once
// Script attached to an animator state (or to a layer's state machine) in the controller. Not a
// component: each animator owns its own instances, made from the controller's factories when
// the controller is assigned; they live as long as that assignment, through Rebind and through
// disabling. Every callback is optional and runs inside the animator's update (see the order in
// engine/animation/README.md).

#include "engine/animation/animator_state_info.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    StateMachineBehaviour() = default;
    virtual ~StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = default;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;

public:  // animator callbacks
    // The state started playing: at the start of the transition into it, or at a jump to it.
    virtual void OnAnimStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                                  int /*layer*/) {}
    // Once per update while the state plays, after the update's state changes.
    virtual void OnAnimStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                                   int /*layer*/) {}
    // The state stopped: at the end of the transition out of it, or at a jump away.
    virtual void OnAnimStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                                 int /*layer*/) {}
    // Once per update while the state plays, before the root motion is handed out.
    virtual void OnAnimStateMove(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                                 int /*layer*/) {}
    // The layer's state machine was entered through its entry (hash of the layer's name).
    virtual void OnAnimMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnAnimMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
};

}  // namespace engine
