#pragma once
// The mission's end bonuses, as far as a shot reports to them: whether every
// shot of the mission so far hit where the mission wanted (the accuracy bonus).

class Bonuses {
public:
    // The shot missed, or missed the zone the mission requires.
    static void DisableAccuracyBonus() noexcept { accuracyBonus = false; }

    static void ResetForTesting() noexcept { accuracyBonus = true; }

    static inline bool accuracyBonus = true;

    Bonuses() = delete;
};
