#pragma once
// The command line of the headless game program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/application.h"

namespace hunt {

struct ProgramOptions {
    std::filesystem::path dataDir;      // the persistent data folder
    std::filesystem::path contentDir;   // the shipped resources
    std::optional<double> seconds;      // stop after this much game time
    std::optional<int64_t> frames;      // stop after this many frames
    std::optional<int> seed;            // fixes the random source
    std::filesystem::path inputScript;  // timed touches, keys and axes; empty: none
    bool realtime = false;              // pace frames by the wall clock
    bool online = false;                // a network, filled adverts, working services
    engine::SystemLanguage language = engine::SystemLanguage::English;  // the phone's own language
    bool help = false;
};

// What went wrong with the command line, in a line for the user.
struct OptionsError {
    std::string message;
};

[[nodiscard]] std::variant<ProgramOptions, OptionsError> ParseOptions(
    const std::vector<std::string>& arguments);
[[nodiscard]] std::string UsageText();
// $XDG_DATA_HOME/hunt, else ~/.local/share/hunt, else ./hunt-data.
[[nodiscard]] std::filesystem::path DefaultDataDir();

}  // namespace hunt
