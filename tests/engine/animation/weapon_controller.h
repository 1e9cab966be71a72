/*
 * Builds, from code alone, the state machine that the weapon animation tests play. Clips with
 * timed events come first, then parameters, then states, then the transitions, which name their
 * target states by string. Behaviours attached to the layer and the states write the journal notes
 * that the tests compare word for word, so a changed name, clip time or default changes the
 * results expected there. A call makes new clips and a new controller, so callers share no state
 * through it.
 */
#pragma once
// A small weapon-like controller: Idle, then Shoot on the trigger "Shoot", then Bolt (or Reload
// with no cartridge left) by exit time, back to Idle by exit time; "Reload" from any state.
//
//   clip     length  loops  events (clip seconds)
//   idle     1.0     yes
//   shoot    0.5     no     0 ShowShootEfect(0.25), 0.3 MidShoot, 0.5 ShootEnded
//   bolt     0.5     no     0.2 BoltMoment
//   reload   1.0     no     0.8 ReceiverReloaded
//
// Shoot plays at the float "ShootSpeed" (default 2), so it lasts 0.25 s.

#include <memory>

#include "engine/animation/animator_controller.h"
#include "tests/engine/animation/animation_test_support.h"

namespace animtest {

class MachineRecorder : public engine::StateMachineBehaviour {
public:
    void OnAnimMachineEnter(engine::Animator&, int stateMachinePathHash) override {
        // The question mark keeps a wrong hash visible: the journal then holds a note that no
        // expected list contains, instead of one that looks right.
        Note(stateMachinePathHash == engine::StringToHash("WeaponBase") ? "Machine.Enter" : "Machine.Enter?");
    }
};

inline std::shared_ptr<engine::AnimatorController> WeaponController() {
    using engine::AnimationClip;
    using engine::AnimatorConditionMode;
    using engine::AnimatorControllerParameterType;
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, engine::WrapMode::Loop);
    auto shoot = std::make_shared<AnimationClip>("shoot", 0.5f);
    shoot->AddEvent(0.0f, "ShowShootEfect", 0.25f);
    shoot->AddEvent(0.3f, "MidShoot");
    shoot->AddEvent(0.5f, "ShootEnded");
    auto bolt = std::make_shared<AnimationClip>("bolt", 0.5f);
    bolt->AddEvent(0.2f, "BoltMoment");
    auto reload = std::make_shared<AnimationClip>("reload", 1.0f);
    reload->AddEvent(0.8f, "ReceiverReloaded");

    auto controller = std::make_shared<engine::AnimatorController>("Weapon");
    controller->AddParameter("Shoot", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Reload", AnimatorControllerParameterType::Trigger);
    // Rebind goes back to these defaults. Five cartridges send a shot on to Bolt unless a test
    // lowers the count.
    controller->AddParameter("AmmoLeft", AnimatorControllerParameterType::Int).defaultInt = 5;
    controller->AddParameter("ShootSpeed", AnimatorControllerParameterType::Float).defaultFloat = 2;

    engine::AnimatorControllerLayer& layer = controller->AddLayer("WeaponBase");
    layer.AddStateMachineBehaviour<MachineRecorder>();
    // These references are held while further states are added, so the layer must keep its states
    // at fixed addresses.
    engine::AnimatorState& idleState = layer.AddState("Idle", idle);
    engine::AnimatorState& shootState = layer.AddState("Shoot", shoot);
    engine::AnimatorState& boltState = layer.AddState("Bolt", bolt);
    engine::AnimatorState& reloadState = layer.AddState("Reload", reload);
    idleState.AddStateMachineBehaviour<RecordingBehaviour>("Idle");
    shootState.AddStateMachineBehaviour<RecordingBehaviour>("Shoot");
    shootState.AddStateMachineBehaviour<InvokeOnEnter>("ShootState");
    shootState.speedParameter = "ShootSpeed";
    shootState.tag = "Firing";
    boltState.AddStateMachineBehaviour<RecordingBehaviour>("Bolt");
    reloadState.AddStateMachineBehaviour<RecordingBehaviour>("Reload");

    // No exit time is set here, so the trigger cuts Idle short, at 0.20 in the frame order test.
    idleState.AddTransition("Shoot").AddCondition(AnimatorConditionMode::If, 0, "Shoot");
    engine::AnimatorStateTransition& toBolt = shootState.AddTransition("Bolt");
    toBolt.hasExitTime = true;
    // The two exits of Shoot exclude each other: 5 cartridges lead to Bolt and 0 to Reload, while
    // a negative count would meet neither condition.
    toBolt.AddCondition(AnimatorConditionMode::Greater, 0, "AmmoLeft");
    engine::AnimatorStateTransition& toReload = shootState.AddTransition("Reload");
    toReload.hasExitTime = true;
    toReload.AddCondition(AnimatorConditionMode::Equals, 0, "AmmoLeft");
    boltState.AddTransition("Idle").hasExitTime = true;
    reloadState.AddTransition("Idle").hasExitTime = true;
    layer.AddAnyStateTransition("Reload")
        .AddCondition(AnimatorConditionMode::If, 0, "Reload")
        .canTransitionToSelf = false;
    return controller;
}

}  // namespace animtest
