// The shipped first mission played headless from its script on a fresh data
// folder, as tests/app plays it: the start-up, the tutorial map's set-up, the
// lessons, the shot, the kill camera and the results page. Each frame's main
// thread CPU time is measured ("cpu_mean_us", "cpu_worst_ms"; "wall_worst_ms"
// is the same frame's wall time, which includes waits on workers), and
// "frames_over_4ms" counts frames whose CPU time passes 4 ms. The worst frames
// are listed on standard error with their number, their scene and the log line
// that shows what the game was doing then.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/lib/game_program.h"
#include "bench/frame_timer.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using bench::FrameCost;
using bench::FrameTimer;
using bench::ListWorstFrames;

constexpr double kLongFrameMs = 4.0;

const std::filesystem::path kSourceRoot = HUNT_SOURCE_DIR;

void BM_FirstMissionFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const engine::testing::TempFolder folder;
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        ResetGameStatics();
        engine::SetLogToStandardError(false);
        engine::LogCapture log;
        hunt::ProgramOptions options;
        options.dataDir = folder.path() / "data";
        options.contentDir = kSourceRoot / "content";
        options.inputScript = kSourceRoot / "tests/app/first_mission.txt";
        options.seconds = 45;
        FrameTimer timer(log);
        state.ResumeTiming();

        const int exitCode = hunt::RunGame(options, &timer);

        state.PauseTiming();
        engine::SetLogToStandardError(true);
        const std::vector<engine::LogEntry> entries = log.Entries();
        const bool won = std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& entry) {
            return entry.text.find("[GameController] the mission is won") != std::string::npos;
        });
        if (exitCode != 0 || !won) {
            state.SkipWithError("the first mission was not played to its win");
            break;
        }
        std::int64_t cpuTotal = 0;
        std::int64_t cpuWorst = 0;
        std::int64_t wallWorst = 0;
        int overLimit = 0;
        for (const FrameCost& cost : timer.frames) {
            cpuTotal += cost.cpuNanoseconds;
            if (cost.cpuNanoseconds > cpuWorst) {
                cpuWorst = cost.cpuNanoseconds;
                wallWorst = cost.wallNanoseconds;
            }
            if (static_cast<double>(cost.cpuNanoseconds) / 1e6 > kLongFrameMs) ++overLimit;
        }
        const auto frameCount = static_cast<double>(timer.frames.size());
        state.counters["frames"] = frameCount;
        state.counters["cpu_mean_us"] = static_cast<double>(cpuTotal) / 1e3 / frameCount;
        state.counters["cpu_worst_ms"] = static_cast<double>(cpuWorst) / 1e6;
        state.counters["wall_worst_ms"] = static_cast<double>(wallWorst) / 1e6;
        state.counters["frames_over_4ms"] = overLimit;
        ListWorstFrames(timer.frames, entries);
        engine::Prefs::ResetForTesting();
        engine::Application::ResetForTesting();
        ResetGameStatics();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstMissionFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
