/*
 * Maps the rater's answers to string literals, so the returned view stays valid for the whole run.
 */
#include "game/services/rater_show_result.h"

namespace Vexmo::Rater {

std::string_view RaterShowResultName(RaterShowResult result) noexcept {
    // There is no default case, which lets a compiler warn when a new enumerator has no name here.
    switch (result) {
        case RaterShowResult::Ok:
            return "Ok";
        case RaterShowResult::AlreadyShown:
            return "AlreadyShown";
        case RaterShowResult::InactiveTrigger:
            return "InactiveTrigger";
        case RaterShowResult::AlreadyRated:
            return "AlreadyRated";
        case RaterShowResult::IsNotEnabled:
            return "IsNotEnabled";
        case RaterShowResult::ConditionsNotSatisfied:
            return "ConditionsNotSatisfied";
        case RaterShowResult::ConfigBeingDownloaded:
            return "ConfigBeingDownloaded";
        case RaterShowResult::WindowNotReady:
            return "WindowNotReady";
        case RaterShowResult::SkippedTooManyTimes:
            return "SkippedTooManyTimes";
        case RaterShowResult::NoConnection:
            return "NoConnection";
    }
    // Reached by a number cast to the enum that matches no enumerator, such as 10.
    return "Unknown";
}

}  // namespace Vexmo::Rater
