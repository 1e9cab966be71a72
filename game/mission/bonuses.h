#pragma once
// The mission's two end bonuses that the results page pays: the time bonus,
// earned when the mission ends within its timeBonus seconds, and the accuracy
// bonus, earned while no shot misses. The earned flags are static so that a
// shot can report a miss without a scene; the bonus timer lives on the map.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class Bonuses final : public engine::Component {
public:  // engine callbacks
    void OnRemoved() override;
    void FrameUpdate() override;

public:  // commands
    // Becomes instance and takes the running mission's time-bonus limit.
    void Init();
    static void Reset() noexcept;  // both bonuses earned again
    static void StartTimeBonusTimer();
    static void DisableTimeBonus();
    // The shot missed, or missed the zone the mission requires.
    static void DisableAccuracyBonus() noexcept { accuracyBonus = false; }
    static void DisableAll();

public:  // queries
    [[nodiscard]] static bool IsAnyActive() noexcept { return timeBonusActive || accuracyBonus; }
    [[nodiscard]] static bool accuracyBonusActive() noexcept { return accuracyBonus; }

public:
    static inline engine::Ref<Bonuses> instance;
    static inline bool accuracyBonus = true;
    static inline bool timeBonusActive = true;
    static void ResetForTesting() noexcept;

    bool bonusTimerEnabled = false;
    float timer = 0;           // seconds of Global time since play began
    float timeBonusLimit = 0;  // seconds
};
