/*
 * Steps a curve timer and raises events at set points on the way, testing the triggers before the
 * simple player moves the timer. Once completed, a step tests no triggers until Reset.
 */
#include "game/ui/widgets/curve_anim.h"

#include <utility>

bool CurveAnim::Tick(float amount, float& output) {
    if (completed) return false;
    CheckTriggers();
    return CurveAnimSimple::Tick(amount, output);
}

bool CurveAnim::CustomTick(float amount, float& output, float maxTimer) {
    // Zeroed before the completed test, so a finished player yields 0 here, whereas Tick leaves
    // output as it was.
    output = 0;
    if (completed) return false;
    CheckTriggers();
    return CurveAnimSimple::CustomTick(amount, output, maxTimer);
}

void CurveAnim::Reset() noexcept {
    CurveAnimSimple::Reset();
    for (AnimTrigger& trigger : triggers) trigger.Reset();
}

void CurveAnim::AddTrigger(AnimTrigger trigger, engine::SceneEventList event) {
    // Both lists grow together, because CheckTriggers pairs them by index.
    triggers.push_back(trigger);
    triggerEvents.push_back(std::move(event));
}

// A trigger without its event list is authored wrongly; at() reports it.
void CurveAnim::CheckTriggers() {
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].Check(timer)) triggerEvents.at(i).Invoke();
    }
}
