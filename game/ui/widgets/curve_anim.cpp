#include "game/ui/widgets/curve_anim.h"

#include <utility>

bool CurveAnim::Tick(float amount, float& output) {
    if (completed) return false;
    CheckTriggers();
    timer += amount / duration;
    if (timer > 1) {
        completed = true;
        timer = 1;
    }
    output = GetValue();
    return true;
}

bool CurveAnim::CustomTick(float amount, float& output, float maxTimer) {
    output = 0;
    if (completed) return false;
    CheckTriggers();
    timer += amount * maxTimer;
    if (timer > maxTimer) {
        completed = true;
        timer = maxTimer;
    }
    output = GetValue();
    return true;
}

void CurveAnim::Reset() noexcept {
    completed = false;
    timer = 0;
    for (AnimTrigger& trigger : triggers) trigger.Reset();
}

void CurveAnim::AddTrigger(AnimTrigger trigger, engine::SceneEventList event) {
    triggers.push_back(trigger);
    triggerEvents.push_back(std::move(event));
}

void CurveAnim::Validate(float maxDuration) noexcept {
    if (duration > maxDuration) duration = maxDuration;
}

// A trigger without its event list is authored wrongly; at() reports it.
void CurveAnim::CheckTriggers() {
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].Check(timer)) triggerEvents.at(i).Invoke();
    }
}
