#pragma once
// The closing lines of a run: where the player stands when the program ends,
// read from the saved record as the run leaves it.

#include <filesystem>

namespace hunt {

// After the quit step and the last write: `stored` says whether the settings
// reached the data folder.
void LogRunSummary(const std::filesystem::path& dataDir, bool stored);

}  // namespace hunt
