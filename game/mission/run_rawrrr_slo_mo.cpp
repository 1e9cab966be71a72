/*
 * Plays a timed animation in two chained routines: DinoRunAndDeath sets the run speed, waits, then
 * starts Anim and raises the roar flag, while Anim samples the curve once a frame. StartAnim
 * starts the first routine by its name, so that name must stay registered in DeclareMethods.
 */
#include "game/mission/run_rawrrr_slo_mo.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "game/mission/boss_anim_end.h"

namespace {
constexpr float kRunSpeed = 100;  // the animator's "Speed" while the boss runs
}  // namespace

void runRawrrrSloMo::OnFirstFrame() {
    if (start) StartAnim();
}

void runRawrrrSloMo::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("StartAnim", &runRawrrrSloMo::StartAnim);
    table.Add("DinoRunAndDeath", &runRawrrrSloMo::DinoRunAndDeath);
}

void runRawrrrSloMo::StartAnim() {
    StartRoutine("DinoRunAndDeath");
}

engine::Routine runRawrrrSloMo::DinoRunAndDeath() {
    co_await engine::NextFrame{};
    if (engine::Animator* animator = anim.Get()) animator->SetFloat("Speed", kRunSpeed);
    co_await engine::WaitSeconds(deadTime);
    StartRoutine(Anim(timeSlowMo));
    if (engine::Animator* animator = anim.Get()) animator->SetBool("Rawrrr", true);
}

engine::Routine runRawrrrSloMo::Anim(float animationTime) {
    // With animationTime 2 and frames of 0.02 s, t grows by 0.01 a frame and the loop lasts about
    // 100 frames. The curve is not sampled at 1 itself, so both animators keep the value of the
    // last sample below it.
    for (float t = 0; t < 1; t += engine::Time::unscaledDeltaTime() / animationTime) {
        const float value = animCurve.Evaluate(t);
        if (BossAnimEnd* end = BossAnimEnd::instance.Get()) {
            if (engine::Animator* screen = end->animator.Get()) screen->SetFloat("speed", value);
        }
        if (engine::Animator* animator = anim.Get()) animator->SetSpeed(value);
        co_await engine::NextFrame{};
    }
}
