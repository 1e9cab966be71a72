#pragma once
// The runs of `make run` as the Makefile plays them, read from its recipe:
// each `./$(BUILD)/hunt $(NAME_ARGS)` line in order, NAME_ARGS's options read
// by the program's own option reader on a data folder of the benchmark's. A
// run is played in-process with every frame timed, and the long frames of
// one or more runs are tallied.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/lib/program_options.h"
#include "bench/frame_timer.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/sdk/sdk.h"
#include "engine/web/web_answers.h"
#include "game/core/static_reset.h"
#include "game/data/text_file.h"

namespace bench {

// Over this much main-thread CPU a frame shows as a hitch on the phone.
inline constexpr double kLongFrameMs = 4.0;

// The options of each run `make run` plays, in order, all on `dataFolder`.
// Throws std::runtime_error naming the Makefile's line that does not read.
inline std::vector<hunt::ProgramOptions> MakeRunChain(const std::filesystem::path& dataFolder) {
    const std::filesystem::path source = HUNT_SOURCE_DIR;
    std::istringstream makefile(ReadTextFile(source / "Makefile"));
    std::map<std::string, std::string> definitions;  // NAME_ARGS -> its options
    std::vector<hunt::ProgramOptions> runs;
    const std::string recipe = "\t./$(BUILD)/hunt $(";
    for (std::string line; std::getline(makefile, line);) {
        if (const size_t equals = line.find("_ARGS = "); equals != std::string::npos) {
            definitions[line.substr(0, equals + 5)] = line.substr(equals + 8);
            continue;
        }
        if (line.rfind(recipe, 0) != 0 || line.back() != ')') continue;
        const auto found = definitions.find(line.substr(recipe.size(), line.size() - recipe.size() - 1));
        if (found == definitions.end()) continue;  // RUN_ARGS: one run alone
        std::istringstream words(found->second);
        std::vector<std::string> arguments;
        for (std::string word; words >> word;)
            arguments.push_back(word == "$(RUN_DATA)" ? dataFolder.string() : word);
        auto parsed = hunt::ParseOptions(arguments);
        auto* options = std::get_if<hunt::ProgramOptions>(&parsed);
        if (!options)
            throw std::runtime_error("Makefile: " + line + ": " +
                                     std::get<hunt::OptionsError>(parsed).message);
        options->contentDir = source / "content";
        options->inputScript = source / options->inputScript;
        runs.push_back(std::move(*options));
    }
    if (runs.empty()) throw std::runtime_error("Makefile: no run of make run");
    return runs;
}

// What the next start of the program finds: only the data folder is left.
inline void ResetProcess() {
    engine::Prefs::ResetForTesting();
    engine::Application::ResetForTesting();
    engine::Sdk::ResetForTesting();
    engine::WebAnswers::ResetForTesting();
    ResetGameStatics();
}

// One run, its frames into `timer`; the program's exit code.
inline int PlayRun(const hunt::ProgramOptions& run, hunt::FrameObserver& timer) {
    ResetProcess();
    engine::SetLogToStandardError(false);
    const int exitCode = hunt::RunGame(run, &timer);
    engine::SetLogToStandardError(true);
    return exitCode;
}

// The worst frame and the frames over the budget of one or more runs.
struct LongFrames {
    std::int64_t worstNanoseconds = 0;
    int overBudget = 0;

    void Add(const std::vector<FrameCost>& frames) {
        for (const FrameCost& cost : frames) {
            worstNanoseconds = std::max(worstNanoseconds, cost.cpuNanoseconds);
            if (static_cast<double>(cost.cpuNanoseconds) / 1e6 > kLongFrameMs) ++overBudget;
        }
    }
    void Add(const LongFrames& other) {
        worstNanoseconds = std::max(worstNanoseconds, other.worstNanoseconds);
        overBudget += other.overBudget;
    }
    [[nodiscard]] double WorstMs() const { return static_cast<double>(worstNanoseconds) / 1e6; }
};

// The steady frames of one or more runs: the menu scene's and the maps'.
struct SceneFrames {
    std::vector<std::int64_t> menu;     // CPU nanoseconds
    std::vector<std::int64_t> mission;  // CPU nanoseconds

    void Add(const std::vector<FrameCost>& frames) {
        for (const FrameCost& cost : frames) {
            if (cost.scene == "MenuNEW") menu.push_back(cost.cpuNanoseconds);
            if (cost.scene.rfind("Map", 0) == 0) mission.push_back(cost.cpuNanoseconds);
        }
    }
};

inline double MedianMicroseconds(std::vector<std::int64_t> nanoseconds) {
    if (nanoseconds.empty()) return 0;
    const auto middle = nanoseconds.begin() + static_cast<std::ptrdiff_t>(nanoseconds.size() / 2);
    std::nth_element(nanoseconds.begin(), middle, nanoseconds.end());
    return static_cast<double>(*middle) / 1e3;
}

}  // namespace bench
