/*
 * Builds one state machine for the guns and hands the same constant object to every caller.
 * Triggers choose the way out of Idle and Zoomed; the other states leave by themselves when their
 * clip ends. The weapon code hears of this through the names given to WeaponBehaviour on each
 * state and through events placed on the clips, so these strings must agree with the receiving
 * side.
 */
#include "content/code/player/weapon_animator_controller.h"

#include <string>

#include "engine/animation/animation_clip.h"
#include "game/player/weapon/weapon_behaviour.h"

namespace content {
namespace {

using Mode = engine::AnimatorConditionMode;
using Type = engine::AnimatorControllerParameterType;

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float seconds, engine::WrapMode wrap) {
    return std::make_shared<engine::AnimationClip>(name, seconds, wrap);
}

// Only the two zoom states set update, and there zoomIn gives the direction: true for ZoomIn,
// false for ZoomOut.
void OnEnter(engine::AnimatorState& state, const char* enter, const char* exit = "", bool update = false,
             bool zoomIn = false) {
    state.AddStateMachineBehaviour<WeaponBehaviour>(std::string(enter), std::string(exit), update, zoomIn);
}

void AtEnd(engine::AnimatorState& state, const char* destination) {
    auto& end = state.AddTransition(destination);
    // With no condition added, the clip's end alone takes this exit. The time is a share of the
    // clip, not seconds: the same 1 ends the 0.3 s zoom and the 2 s reload.
    end.hasExitTime = true;
    end.exitTime = 1;
}

engine::AnimatorState& Reload(engine::AnimatorControllerLayer& layer, const char* name) {
    auto clip = Clip(name, kWeaponReloadSeconds, engine::WrapMode::Once);
    clip->AddEvent(kWeaponReloadedAt, "ReceiverReloaded");
    engine::AnimatorState& state = layer.AddState(name, clip);
    // ReloadUnzoomed uses this parameter too, despite its name. At speed 2 the reloaded event
    // comes after 0.75 s instead of 1.5 s, and the exit after 1 s.
    state.speedParameter = "ReloadSpeedZoomed";
    OnEnter(state, "ReloadState", "ReloadStateExit");
    AtEnd(state, "Idle");
    return state;
}

std::shared_ptr<const engine::AnimatorController> Build() {
    auto controller = std::make_shared<engine::AnimatorController>("WeaponAnimator");
    for (const char* trigger : {"ZoomIn", "ZoomOut", "Reload", "Shoot", "ForceIdle"}) {
        controller->AddParameter(trigger, Type::Trigger);
    }
    // Starting at 1 sends a shot fired before the count is set on to Bolt; 0 would send it to a
    // reload.
    controller->AddParameter("AmmoLeft", Type::Int).defaultInt = 1;
    controller->AddParameter("QTEActive", Type::Bool);
    // These multiply state speeds, so a start of 0 would freeze the clips short of their exit
    // time.
    for (const char* speed : {"BoltSpeed", "ShootSpeed", "ReloadSpeedZoomed"}) {
        controller->AddParameter(speed, Type::Float).defaultFloat = 1;
    }
    engine::AnimatorControllerLayer& layer = controller->AddLayer("WeaponBase");

    engine::AnimatorState& idle = layer.AddState("Idle", Clip("Idle", 2.0f, engine::WrapMode::Loop));
    OnEnter(idle, "IdleState");
    idle.AddTransition("ZoomIn").AddCondition(Mode::If, 0, "ZoomIn");
    idle.AddTransition("Shot").AddCondition(Mode::If, 0, "Shoot");
    idle.AddTransition("ReloadUnzoomed").AddCondition(Mode::If, 0, "Reload");

    engine::AnimatorState& zoomIn =
        layer.AddState("ZoomIn", Clip("ZoomIn", kWeaponZoomSeconds, engine::WrapMode::Once));
    OnEnter(zoomIn, "ZoomInState", "", true, true);
    AtEnd(zoomIn, "Zoomed");

    // A scoped shot or reload drops the scope first, so the zoom-out comes
    // before them and its end always tells the weapon the scope is down.
    engine::AnimatorState& zoomedState =
        layer.AddState("Zoomed", Clip("Zoomed", 2.0f, engine::WrapMode::Loop));
    OnEnter(zoomedState, "ZoomedState");
    zoomedState.AddTransition("ZoomOut").AddCondition(Mode::If, 0, "ZoomOut");
    zoomedState.AddTransition("Shot").AddCondition(Mode::If, 0, "Shoot");
    zoomedState.AddTransition("ReloadZoomed").AddCondition(Mode::If, 0, "Reload");

    auto zoomOutClip = Clip("ZoomOut", kWeaponZoomSeconds, engine::WrapMode::Once);
    zoomOutClip->AddEvent(kWeaponZoomSeconds, "ZoomedOutState");
    engine::AnimatorState& zoomOut = layer.AddState("ZoomOut", zoomOutClip);
    OnEnter(zoomOut, "ZoomOutState", "", true, false);
    AtEnd(zoomOut, "Idle");

    // The recoil opens with the muzzle flash; the event reaches the gun's
    // root, whose relay passes it on to the flash.
    auto shotClip = Clip("Shot", kWeaponShotSeconds, engine::WrapMode::Once);
    shotClip->AddEvent(0, "Raise", std::string("MuzzleShow"));
    engine::AnimatorState& shot = layer.AddState("Shot", shotClip);
    shot.speedParameter = "ShootSpeed";
    OnEnter(shot, "ShootState");
    // Both exits from Shot fall due at the clip's end and are tried in the order added, so the one
    // with a condition must come first. AmmoLeft 0 goes to ReloadUnzoomed; 3 fails the test and
    // goes to Bolt. In the other order Bolt would win each time.
    auto& empty = shot.AddTransition("ReloadUnzoomed");
    empty.hasExitTime = true;
    empty.exitTime = 1;
    empty.AddCondition(Mode::Equals, 0, "AmmoLeft");
    AtEnd(shot, "Bolt");

    engine::AnimatorState& bolt =
        layer.AddState("Bolt", Clip("Bolt", kWeaponBoltSeconds, engine::WrapMode::Once));
    bolt.speedParameter = "BoltSpeed";
    OnEnter(bolt, "BoltState");
    AtEnd(bolt, "Idle");

    Reload(layer, "ReloadUnzoomed");
    Reload(layer, "ReloadZoomed");

    // Any state includes Idle, so without the flag a ForceIdle there would restart it and repeat
    // its enter call.
    layer.AddAnyStateTransition("Idle").AddCondition(Mode::If, 0, "ForceIdle").canTransitionToSelf = false;
    layer.defaultState = "Idle";
    return controller;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> WeaponAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = Build();
    return controller;
}

}  // namespace content
