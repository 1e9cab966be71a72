#pragma once
// One set point of a curve player: fires once when the player's timer has
// reached it, until it is re-armed.

class AnimTrigger {
public:
    // True once, the first time `time` has reached the trigger.
    bool Check(float time) noexcept {
        if (triggered || time < triggerTime) return false;
        triggered = true;
        return true;
    }
    void Reset() noexcept { triggered = false; }

public:                     // authored, and state
    float triggerTime = 0;  // a normalised timer position
    bool triggered = false;
};
