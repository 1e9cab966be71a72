#pragma once
// Experience and the rank-up it brings. Experience is added to the saved
// record and handed to the top bar's experience bar, which reports the end
// of its fill back to the caller; a fill that crosses a rank runs LevelUp:
// the rank rises with its rewards paid, the energy refills and the rank-up
// popup opens to show them, and its claim lets the bar go on into the next
// rank.

#include <functional>

#include "engine/core/routine.h"

class ExperienceHelper {
public:
    // Nothing at the last rank, neither experience nor an end report: false
    // then, so a caller that waits for the report ends its wait itself.
    static bool AddExperience(int value, const std::function<void()>& onAnimEnd,
                              const std::function<void()>& onRecursionEnded);
    static bool AddExperienceQuick(int value, const std::function<void()>& onAnimEnd,
                                   const std::function<void()>& onRecursionEnded);
    // The two halves of AddExperience, for the results page: the experience
    // is stored with the mission's result and the bar shows it arriving later.
    // A rank-up is not stored with it: the fill runs it from the stored
    // experience, so a fill that never ran leaves it to the next fill.
    static void CreditExperience(int value);
    static bool ShowExperience(const std::function<void()>& onAnimEnd,
                               const std::function<void()>& onRecursionEnded);
    static bool ShowExperienceQuick(const std::function<void()>& onAnimEnd,
                                    const std::function<void()>& onRecursionEnded);
    static void StopExpAnim();
    // A rank number not below the number of rank records.
    [[nodiscard]] static bool IsLastRank();
    // Waits while the post-game page's rewards count, then the rank-up: the
    // rank, its two rewards and the refilled energy in one change of the
    // record, on disk before the popup that shows the rewards can be claimed.
    static engine::Routine LevelUp();
    // The reached rank's rewards: reward 1 always in diamonds (its id only
    // picks the popup's left icon), reward 2 the usable item rewardID2 - 4.
    static void CreditRankRewards();
    // The stored experience reaches the next rank, which the bar's fill has not raised yet.
    [[nodiscard]] static bool IsRankUpOwed();
    // Whether the experience reaches past the rank the bar fills next.
    [[nodiscard]] static bool CheckNextLevel();

    ExperienceHelper() = delete;
};
