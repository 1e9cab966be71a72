#pragma once
// A state callback of the gun's animator controller. Entering and leaving its
// state call the receiver methods the asset names, by name and with zero
// delay, so they run in the next frame's delayed-call pass and never inside
// the animator's update. While its state plays it can report the scope
// blend's progress.

#include <string>

#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/ref.h"

class WeaponEventReceiver;

class WeaponBehaviour final : public engine::StateMachineBehaviour {
public:
    WeaponBehaviour() = default;
    WeaponBehaviour(std::string actionEnter, std::string actionExit, bool updateStateEnabled, bool isZoomIn)
        : actionEnter(std::move(actionEnter)),
          actionExit(std::move(actionExit)),
          updateStateEnabled(updateStateEnabled),
          isZoomIn(isZoomIn) {}

public:  // animator callbacks
    void OnAnimMachineEnter(engine::Animator& animator, int stateMachinePathHash) override;
    void OnAnimStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                          int layer) override;
    void OnAnimStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                           int layer) override;
    void OnAnimStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                         int layer) override;

public:
    engine::Ref<WeaponEventReceiver> receiver;  // found on the animator's object when not set
    // asset data
    std::string actionEnter;  // receiver methods; empty for none
    std::string actionExit;
    bool updateStateEnabled = false;
    bool isZoomIn = false;

private:
    void FindReceiver(const engine::Animator& animator);
    void CallLater(const std::string& action) const;
};
