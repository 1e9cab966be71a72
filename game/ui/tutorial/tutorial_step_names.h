#pragma once
// The tutorial tracks' steps by the names the tutorial gives them, for
// the log and the end of a run.

#include <string_view>

#include "game/ui/tutorial/tutorial_steps.h"

// A value the track does not have (a record from a newer build) is named as such.
[[nodiscard]] std::string_view TutorialStepName(TutorialStep step) noexcept;
// The infravision lesson's steps, the same way.
[[nodiscard]] std::string_view InfravisionStepName(InfravisionTutStep step) noexcept;
