/*
 * Bridges the animator's state callbacks to the weapon's event receiver. Entering and leaving a
 * state go out by method name through Invoke, while zoom progress is a direct call on each update.
 * The receiver is looked up on enter or exit and then kept, so updates only read it.
 */
#include "game/player/weapon/weapon_behaviour.h"

#include "engine/animation/animator.h"
#include "game/player/weapon/weapon_event_receiver.h"

void WeaponBehaviour::OnAnimMachineEnter(engine::Animator& animator, int /*stateMachinePathHash*/) {
    FindReceiver(animator);
}

void WeaponBehaviour::OnAnimStateEnter(engine::Animator& animator,
                                       const engine::AnimatorStateInfo& /*stateInfo*/, int /*layer*/) {
    FindReceiver(animator);
    CallLater(actionEnter);
}

void WeaponBehaviour::OnAnimStateUpdate(engine::Animator& /*animator*/,
                                        const engine::AnimatorStateInfo& stateInfo, int /*layer*/) {
    if (!updateStateEnabled) return;
    // Updates do no lookup of their own: until a receiver has been found or assigned, progress is
    // dropped.
    WeaponEventReceiver* target = receiver.Get();
    if (target == nullptr) return;
    if (isZoomIn) {
        target->ZoomInProgress(stateInfo.normalizedTime);
    } else {
        target->ZoomOutProgress(stateInfo.normalizedTime);
    }
}

void WeaponBehaviour::OnAnimStateExit(engine::Animator& animator,
                                      const engine::AnimatorStateInfo& /*stateInfo*/, int /*layer*/) {
    FindReceiver(animator);
    CallLater(actionExit);
}

void WeaponBehaviour::FindReceiver(const engine::Animator& animator) {
    // A receiver already assigned, as WeaponEventReceiver::OnActivated does, is kept and the
    // animator's object is not searched.
    if (!receiver) receiver = animator.GetComponent<WeaponEventReceiver>();
}

void WeaponBehaviour::CallLater(const std::string& action) const {
    if (action.empty()) return;
    if (WeaponEventReceiver* target = receiver.Get()) target->Invoke(action, 0);
}
