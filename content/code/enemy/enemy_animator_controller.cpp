/*
 * Builds the state graphs that turn the enemy code's parameters and triggers into clips, root
 * motion and animation events. One template, Build, lays out parameters, states and transitions
 * for walkers and swimmers alike; its type argument picks the state behaviour and its flag decides
 * whether the locomotion clip carries footfalls. Transitions refer to their target by name, so one
 * may name a state added further down, and renaming a state means changing the transitions that
 * lead to it. Both graphs are built once and handed out as shared const objects.
 */
#include "content/code/enemy/enemy_animator_controller.h"

#include <initializer_list>

#include "engine/animation/animation_clip.h"
#include "game/enemy/enemy_anim_behaviour.h"

namespace content {
namespace {

using Mode = engine::AnimatorConditionMode;
using Type = engine::AnimatorControllerParameterType;

// One stride of the locomotion clip, two footfalls, in clip seconds: it
// covers 3 units, about 1.5 steps a second walking and 6.7 running.
constexpr float kStrideSeconds = 30;
// The body meets the ground 1.1 s into a 2 s death.
constexpr float kDeathSeconds = 2;
constexpr float kDeathThudAt = 1.1f;
// The charge's bite, early in each 1.5 s cycle of the attack run.
constexpr float kAttackSeconds = 1.5f;
// In clip seconds and shared by both attack states; it has to stay below kAttackSeconds to fall
// inside the clip.
constexpr float kAttackEventAt = 0.2f;

// With the defaults a clip gets no root velocity and no events. Event times are in clip seconds,
// so they stretch with the playback speed of the state.
engine::SharedClip Clip(const char* name, float seconds, engine::WrapMode wrap,
                        engine::Vector3 rootVelocity = {},
                        std::initializer_list<engine::AnimationEvent> events = {}) {
    auto clip = std::make_shared<engine::AnimationClip>(name, seconds, wrap);
    clip->SetRootMotion(rootVelocity);
    for (const engine::AnimationEvent& event : events) clip->AddEvent(event);
    return clip;
}

// Each footfall names both step events: the receiver sounds the one that
// fits the speed, so the one clip serves walking and running.
engine::SharedClip LocomotionClip(bool steps) {
    // Per clip second: 0.1 over 30 seconds gives the 3 units of a stride. The clip without steps
    // keeps the same velocity.
    const engine::Vector3 stride{0, 0, kEnemyStridePerSpeed};
    if (!steps) return Clip("Locomotion", kStrideSeconds, engine::WrapMode::Loop, stride);
    return Clip("Locomotion", kStrideSeconds, engine::WrapMode::Loop, stride,
                {{0.25f * kStrideSeconds, "Step", {}},
                 {0.25f * kStrideSeconds, "StepRun", {}},
                 {0.75f * kStrideSeconds, "Step", {}},
                 {0.75f * kStrideSeconds, "StepRun", {}}});
}

// `Behaviour` is the state behaviour of the kind of enemy the controller moves:
// the walking kinds' or the swimmers'.
template <class Behaviour>
void AddDeath(engine::AnimatorControllerLayer& layer, const char* state, const char* trigger) {
    engine::AnimatorState& death = layer.AddState(
        state, Clip(state, kDeathSeconds, engine::WrapMode::Once, {}, {{kDeathThudAt, "ShakeDeath", {}}}));
    // At a TimeScale of 0.5 the fall takes 4 s and the thud moves with it, from 1.1 s to 2.2 s.
    death.speedParameter = "TimeScale";
    death.AddStateMachineBehaviour<Behaviour>(true, std::string("RemoveEnemyFromList"));
    death.AddStateMachineBehaviour<Behaviour>(true, std::string("DeathSound"));
    // No condition is set: reaching the end of the clip is what leads on to DeadEnd, a state Build
    // adds after the deaths.
    auto& end = death.AddTransition("DeadEnd");
    end.hasExitTime = true;
    end.exitTime = 1;
    // Leads here from any state, so a death cuts short whatever is playing; the same trigger
    // coming again during the fall does not start it over.
    layer.AddAnyStateTransition(state).AddCondition(Mode::If, 0, trigger).canTransitionToSelf = false;
}

template <class Behaviour>
std::shared_ptr<const engine::AnimatorController> Build(const char* name, bool steps) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter("Speed", Type::Float);
    // Starts at 1 so that the states timed by it play at their normal rate until something sets
    // it.
    controller->AddParameter("TimeScale", Type::Float).defaultFloat = 1;
    controller->AddParameter("Dead", Type::Bool);
    controller->AddParameter("Rawrrr", Type::Bool);
    // The four death triggers share their names with the death states, which is why one string
    // serves as both in the loop further down.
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
    engine::AnimatorState& walk = layer.AddState("Locomotion", LocomotionClip(steps));
    // At a Speed of 22 the clip advances 22 clip seconds a second and moves 2.2 units; at 0 it
    // stands still.
    walk.speedParameter = "Speed";
    walk.AddTransition("Alert").AddCondition(Mode::If, 0, "Alert");
    walk.AddTransition("HitLeft").AddCondition(Mode::If, 0, "OnHitL");
    walk.AddTransition("HitRight").AddCondition(Mode::If, 0, "OnHitR");
    walk.AddTransition("Attack").AddCondition(Mode::If, 0, "AttackAnimationOn");

    engine::AnimatorState& alert = layer.AddState("Alert", Clip("Alert", 2.0f, engine::WrapMode::Loop));
    alert.speedParameter = "TimeScale";
    alert.AddTransition("Locomotion").AddCondition(Mode::If, 0, "Move");

    // A hit reaction needs no parameter to end: it returns to Locomotion when its clip is over,
    // 0.6 s at a TimeScale of 1.
    for (const char* hit : {"HitLeft", "HitRight"}) {
        engine::AnimatorState& state = layer.AddState(hit, Clip(hit, 0.6f, engine::WrapMode::Once));
        state.speedParameter = "TimeScale";
        auto& back = state.AddTransition("Locomotion");
        back.hasExitTime = true;
        back.exitTime = 1;
    }
    // The root moves 10 units a second, as Locomotion does at a Speed of 100, but TimeScale sets
    // the pace here and Speed has no effect. The clip loops, so the event comes once in each
    // cycle.
    engine::AnimatorState& attack = layer.AddState(
        "Attack", Clip("Attack", kAttackSeconds, engine::WrapMode::Loop, {0, 0, kEnemyStridePerSpeed * 100},
                       {{kAttackEventAt, "qteattackevent", {}}}));
    attack.speedParameter = "TimeScale";
    // The swimmers' attack, played from a set time when a QTE is retried.
    layer
        .AddState("swim_attack", Clip("swim_attack", kAttackSeconds, engine::WrapMode::Loop, {},
                                      {{kAttackEventAt, "qteattackevent", {}}}))
        .speedParameter = "TimeScale";
    layer.AddState("Roar", Clip("Roar", 2.5f, engine::WrapMode::Loop)).speedParameter = "TimeScale";
    // "Rawrrr" is a Bool and stays set until cleared, so a transition to itself would keep
    // restarting the roar.
    layer.AddAnyStateTransition("Roar").AddCondition(Mode::If, 0, "Rawrrr").canTransitionToSelf = false;

    for (const char* death : {"DieLeft", "DieRight", "DeadFront", "DeadGeneric"})
        AddDeath<Behaviour>(layer, death, death);
    // The common end of the four deaths. "DestroyDino" sits here and not on the death states, so
    // the death clip has run out by the time a transition brings the enemy to it.
    engine::AnimatorState& end =
        layer.AddState("DeadEnd", Clip("DeadEnd", 1.0f, engine::WrapMode::ClampForever));
    end.AddStateMachineBehaviour<Behaviour>(true, std::string("DestroyDino"));
    layer.defaultState = "Idle";
    return controller;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> EnemyAnimatorController() {
    // Built on the first call and shared by every later one; being const, the graph cannot be
    // altered through one enemy for all the others.
    static const std::shared_ptr<const engine::AnimatorController> controller =
        Build<EnemyAnimBehaviour>("EnemyAnimator", true);
    return controller;
}

std::shared_ptr<const engine::AnimatorController> SwimmerAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> controller =
        Build<UnderwaterEnemyAnimBehaviour>("SwimmerAnimator", false);
    return controller;
}

}  // namespace content
