#pragma once
// Experience after a mission and the rank-up it may bring, as far as the
// post-game page needs them: the mission's experience is added and handed to
// the top bar's experience bar, whose end reports come back to the caller;
// the rank-up waits while the post-game page animates, then raises the rank.
// The popup, the analytics, the energy refill and the rank text are the menus'.

#include <functional>

#include "engine/core/routine.h"

class ExperienceHelper {
public:
    // Nothing at the last rank, neither experience nor an end report; false then.
    static bool AddExperience(int value, const std::function<void()>& onAnimEnd,
                              const std::function<void()>& onRecursionEnded);
    static bool AddExperienceQuick(int value, const std::function<void()>& onAnimEnd,
                                   const std::function<void()>& onRecursionEnded);
    static void StopExpAnim();
    // A rank number not below the number of rank records.
    [[nodiscard]] static bool IsLastRank();
    static engine::Routine LevelUp();

    ExperienceHelper() = delete;
};
