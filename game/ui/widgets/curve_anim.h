#pragma once
// A curve player with set points: before each step the triggers are tested
// against the timer as it stood, and each that fires raises its authored
// event list. A step that takes the timer past the end completes the player,
// so a trigger beyond the last tested timer never fires. The timer itself is
// the simple player's, kept private so that the player is never stepped
// without its triggers.

#include <vector>

#include "engine/core/scene_event_list.h"
#include "game/ui/widgets/anim_trigger.h"
#include "game/ui/widgets/curve_anim_simple.h"

class CurveAnim : private CurveAnimSimple {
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
    using CurveAnimSimple::GetTimer;
    using CurveAnimSimple::GetValue;

public:  // limits
    using CurveAnimSimple::Force;
    using CurveAnimSimple::Validate;

public:  // authored, and state
    using CurveAnimSimple::completed;
    using CurveAnimSimple::curve;
    using CurveAnimSimple::duration;
    using CurveAnimSimple::timer;
    using CurveAnimSimple::value;
    std::vector<AnimTrigger> triggers;
    std::vector<engine::SceneEventList> triggerEvents;

private:
    void CheckTriggers();
};
