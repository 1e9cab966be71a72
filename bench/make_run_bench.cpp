// `make run`'s two runs played in-process, once each, in a fresh process: the
// first mission as a new player (45 s of game time) and the second run on what
// it left (100 s), on one data folder, as build/hunt plays them. Every frame's
// main thread CPU time is measured from the very first one, cold (the heap,
// the caches and the loaded content all new), which a later repetition on a
// warm heap would hide. Counters: "worst_ms" (the worst frame of both runs),
// "frames_over_4ms", and the steady frames: "menu_frame_us" and
// "mission_frame_us", the median frame of the menu scene and of the maps.
// Run this program on its own: an earlier benchmark in the process would
// warm what it measures.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/frame_timer.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "game/core/static_reset.h"
#include "tests/engine/app/temp_folder.h"

namespace {

constexpr double kLongFrameMs = 4.0;

const std::filesystem::path kSourceRoot = HUNT_SOURCE_DIR;

struct Run {
    const char* script;
    double seconds;
};
const Run kRuns[] = {{"tests/app/first_mission.txt", 45}, {"tests/app/second_run.txt", 100}};

void ResetProcess() {
    engine::Prefs::ResetForTesting();
    engine::Application::ResetForTesting();
    ResetGameStatics();
}

double MedianMicroseconds(std::vector<std::int64_t> nanoseconds) {
    if (nanoseconds.empty()) return 0;
    const auto middle = nanoseconds.begin() + static_cast<std::ptrdiff_t>(nanoseconds.size() / 2);
    std::nth_element(nanoseconds.begin(), middle, nanoseconds.end());
    return static_cast<double>(*middle) / 1e3;
}

void BM_MakeRunFrames(benchmark::State& state) {
    for (auto _ : state) {
        const engine::testing::TempFolder folder;
        std::int64_t worst = 0;
        int overLimit = 0;
        std::vector<std::int64_t> menuFrames;
        std::vector<std::int64_t> missionFrames;
        for (const Run& run : kRuns) {
            ResetProcess();
            engine::SetLogToStandardError(false);
            engine::LogCapture log;
            hunt::ProgramOptions options;
            options.dataDir = folder.path() / "data";
            options.contentDir = kSourceRoot / "content";
            options.inputScript = kSourceRoot / run.script;
            options.seconds = run.seconds;
            bench::FrameTimer timer(log);
            const int exitCode = hunt::RunGame(options, &timer);
            engine::SetLogToStandardError(true);
            if (exitCode != 0) {
                state.SkipWithError("a run of the program failed");
                return;
            }
            for (const bench::FrameCost& cost : timer.frames) {
                worst = std::max(worst, cost.cpuNanoseconds);
                if (static_cast<double>(cost.cpuNanoseconds) / 1e6 > kLongFrameMs) ++overLimit;
                if (cost.scene == "MenuNEW") menuFrames.push_back(cost.cpuNanoseconds);
                if (cost.scene.rfind("Map", 0) == 0) missionFrames.push_back(cost.cpuNanoseconds);
            }
            std::fprintf(stderr, "%s:\n", run.script);
            bench::ListWorstFrames(timer.frames, log.Entries(), 6);
        }
        ResetProcess();
        state.counters["worst_ms"] = static_cast<double>(worst) / 1e6;
        state.counters["frames_over_4ms"] = overLimit;
        state.counters["menu_frame_us"] = MedianMicroseconds(menuFrames);
        state.counters["mission_frame_us"] = MedianMicroseconds(missionFrames);
    }
}
BENCHMARK(BM_MakeRunFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
