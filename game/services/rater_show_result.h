#pragma once
// What the rater answers for a trigger, and what the player answered. The
// numbers are the module's own and appear in debug output.

#include <string_view>

namespace Vexmo::Rater {

enum class RaterShowResult {
    Ok = 0,
    AlreadyShown = 1,
    InactiveTrigger = 2,
    AlreadyRated = 3,
    IsNotEnabled = 4,
    ConditionsNotSatisfied = 5,
    ConfigBeingDownloaded = 6,
    WindowNotReady = 7,
    SkippedTooManyTimes = 8,
    NoConnection = 9
};

enum class RaterResult { NotShown = 0, Later = 1, Low = 2, High = 3, CameBackAfterHigh = 4 };

// The enumerator's own name, as the log and the debug screen write it.
[[nodiscard]] std::string_view RaterShowResultName(RaterShowResult result) noexcept;

}  // namespace Vexmo::Rater
