#pragma once
// The closing lines of a run: where the player stands when the program ends,
// read from the saved record as the run leaves it.

#include <filesystem>
#include <string>

namespace hunt {

// What only the live game knows: where the player is (in a mission, on its
// results page or not in one) and the tutorial's step. Taken before the quit
// step, which takes the scene down with the mission in it.
struct RunEndFacts {
    std::string where;
    std::string tutorial;
};
[[nodiscard]] RunEndFacts TakeRunEndFacts();

// After the quit step and the last write: `stored` says whether the settings
// reached the data folder.
void LogRunSummary(const RunEndFacts& facts, const std::filesystem::path& dataDir, bool stored);

}  // namespace hunt
