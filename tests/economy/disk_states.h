#pragma once
// The states a kill can leave on the disk: every text the stored settings'
// writer put in place under "prefs.json", taken right after its rename. A
// test arms the capture, plays what it checks (forcing the pause's save after
// each frame, so that each frame's record reaches the disk), and starts a new
// run on each state taken.

#include <optional>
#include <string>
#include <vector>

#include "game/data/prefs_container.h"

namespace disk_states {

// Starts taking the states, forgetting earlier ones.
void Arm();
// Waits for the writer, stops taking states and returns them in write order.
[[nodiscard]] std::vector<std::string> Disarm();

// The saved record a start would read from a state; none when the state holds none.
[[nodiscard]] std::optional<PrefsContainer> RecordOf(const std::string& state);
// The saved record a start would read from the store file as it is now,
// without waiting for the writer.
[[nodiscard]] std::optional<PrefsContainer> RecordOnDisk();

}  // namespace disk_states
