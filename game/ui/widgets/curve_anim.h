#pragma once
// A curve player with set points: before each step the triggers are tested
// against the timer as it stood, and each that fires raises its authored
// event list. A step that takes the timer past the end completes the player,
// so a trigger beyond the last tested timer never fires.

#include <vector>

#include "engine/core/scene_event_list.h"
#include "engine/math/animation_curve.h"
#include "game/ui/widgets/anim_trigger.h"

class CurveAnim {
public:  // playing
    bool Tick(float amount, float& output);
    bool CustomTick(float amount, float& output, float maxTimer);
    void Reset() noexcept;  // also re-arms every trigger

public:  // triggers; triggerEvents[i] belongs to triggers[i]
    void AddTrigger(AnimTrigger trigger, engine::SceneEventList event);
    [[nodiscard]] float GetEventTime(int no) const {
        return triggers.at(static_cast<size_t>(no)).triggerTime;
    }

public:  // queries
    [[nodiscard]] float GetValue() const { return curve.Evaluate(timer) * value; }
    [[nodiscard]] float GetValue(float time) const { return curve.Evaluate(time) * value; }
    [[nodiscard]] float GetTimer() const noexcept { return timer; }

public:  // limits
    void Validate(float maxDuration) noexcept;
    void Force(float maxDuration) noexcept { duration = maxDuration; }

public:  // authored, and state
    float value = 1;
    float duration = 0;  // seconds
    engine::AnimationCurve curve;
    std::vector<AnimTrigger> triggers;
    std::vector<engine::SceneEventList> triggerEvents;
    float timer = 0;
    bool completed = false;

private:
    void CheckTriggers();
};
