#include "content/code/enemy/enemy_animator_controller.h"

#include "engine/animation/animation_clip.h"
#include "game/enemy/enemy_anim_behaviour.h"

namespace content {
namespace {

using Mode = engine::AnimatorConditionMode;
using Type = engine::AnimatorControllerParameterType;

engine::SharedClip Clip(const char* name, float seconds, engine::WrapMode wrap,
                        engine::Vector3 rootVelocity = {}) {
    auto clip = std::make_shared<engine::AnimationClip>(name, seconds, wrap);
    clip->SetRootMotion(rootVelocity);
    return clip;
}

void AddDeath(engine::AnimatorControllerLayer& layer, const char* state, const char* trigger) {
    engine::AnimatorState& death = layer.AddState(state, Clip(state, 2.0f, engine::WrapMode::Once));
    death.speedParameter = "TimeScale";
    death.AddStateMachineBehaviour<EnemyAnimBehaviour>(true, std::string("RemoveEnemyFromList"));
    death.AddStateMachineBehaviour<EnemyAnimBehaviour>(true, std::string("DeathSound"));
    auto& end = death.AddTransition("DeadEnd");
    end.hasExitTime = true;
    end.exitTime = 1;
    layer.AddAnyStateTransition(state).AddCondition(Mode::If, 0, trigger).canTransitionToSelf = false;
}

std::shared_ptr<const engine::AnimatorController> Build() {
    auto controller = std::make_shared<engine::AnimatorController>("EnemyAnimator");
    controller->AddParameter("Speed", Type::Float);
    controller->AddParameter("TimeScale", Type::Float).defaultFloat = 1;
    controller->AddParameter("Dead", Type::Bool);
    controller->AddParameter("Rawrrr", Type::Bool);
    for (const char* name : {"DeadFront", "DeadGeneric", "DieLeft", "DieRight", "OnHitL", "OnHitR", "Move",
                             "Alert", "AttackAnimationOn", "Attack"}) {
        controller->AddParameter(name, Type::Trigger);
    }
    engine::AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");

    engine::AnimatorState& idle = layer.AddState("Idle", Clip("Idle", 3.0f, engine::WrapMode::Loop));
    idle.speedParameter = "TimeScale";
    idle.AddTransition("Locomotion").AddCondition(Mode::If, 0, "Move");
    idle.AddTransition("Alert").AddCondition(Mode::If, 0, "Alert");

    // The stride follows "Speed": the clip moves kEnemyStridePerSpeed a second at speed 1.
    engine::AnimatorState& walk = layer.AddState(
        "Locomotion", Clip("Locomotion", 1.0f, engine::WrapMode::Loop, {0, 0, kEnemyStridePerSpeed}));
    walk.speedParameter = "Speed";
    walk.AddTransition("Alert").AddCondition(Mode::If, 0, "Alert");
    walk.AddTransition("HitLeft").AddCondition(Mode::If, 0, "OnHitL");
    walk.AddTransition("HitRight").AddCondition(Mode::If, 0, "OnHitR");
    walk.AddTransition("Attack").AddCondition(Mode::If, 0, "AttackAnimationOn");

    engine::AnimatorState& alert = layer.AddState("Alert", Clip("Alert", 2.0f, engine::WrapMode::Loop));
    alert.speedParameter = "TimeScale";
    alert.AddTransition("Locomotion").AddCondition(Mode::If, 0, "Move");

    for (const char* hit : {"HitLeft", "HitRight"}) {
        engine::AnimatorState& state = layer.AddState(hit, Clip(hit, 0.6f, engine::WrapMode::Once));
        state.speedParameter = "TimeScale";
        auto& back = state.AddTransition("Locomotion");
        back.hasExitTime = true;
        back.exitTime = 1;
    }
    engine::AnimatorState& attack = layer.AddState(
        "Attack", Clip("Attack", 1.5f, engine::WrapMode::Loop, {0, 0, kEnemyStridePerSpeed * 100}));
    attack.speedParameter = "TimeScale";
    // The swimmers' attack, played from a set time when a QTE is retried.
    layer.AddState("swim_attack", Clip("swim_attack", 1.5f, engine::WrapMode::Loop)).speedParameter =
        "TimeScale";
    layer.AddState("Roar", Clip("Roar", 2.5f, engine::WrapMode::Loop)).speedParameter = "TimeScale";
    layer.AddAnyStateTransition("Roar").AddCondition(Mode::If, 0, "Rawrrr").canTransitionToSelf = false;

    AddDeath(layer, "DieLeft", "DieLeft");
    AddDeath(layer, "DieRight", "DieRight");
    AddDeath(layer, "DeadFront", "DeadFront");
    AddDeath(layer, "DeadGeneric", "DeadGeneric");
    engine::AnimatorState& end =
        layer.AddState("DeadEnd", Clip("DeadEnd", 1.0f, engine::WrapMode::ClampForever));
    end.AddStateMachineBehaviour<EnemyAnimBehaviour>(true, std::string("DestroyDino"));
    layer.defaultState = "Idle";
    return controller;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> EnemyAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = Build();
    return controller;
}

}  // namespace content
