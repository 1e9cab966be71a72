// The processor time a paced run of the program takes beside the wall time it
// lives: a run that waits for the wall clock (a bare run, a script played out
// without a limit, --realtime) should take a small part of a core, where a
// spinning loop took a whole one. The run here is a fresh player's start-up,
// which then waits at the age window with nothing to do. "cpu_share" is the
// process's processor time (every thread) over the wall time of the run.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "app/lib/game_program.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "tests/engine/app/temp_folder.h"

namespace {

const std::filesystem::path kSourceRoot = HUNT_SOURCE_DIR;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_PacedRunCpuShare(benchmark::State& state) {
    double cpuShare = 0;
    for (auto _ : state) {
        const engine::testing::TempFolder folder;
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        ResetGameStatics();
        engine::SetLogToStandardError(false);
        const engine::LogCapture log;
        hunt::ProgramOptions options;
        options.dataDir = folder.path() / "data";
        options.contentDir = kSourceRoot / "content";
        options.realtime = true;
        options.frames = static_cast<int>(state.range(0));
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        const int exitCode = hunt::RunGame(options);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        cpuShare = (ProcessCpuSeconds() - cpuBefore) / wall;
        engine::SetLogToStandardError(true);
        if (exitCode != 0) {
            state.SkipWithError("the paced run did not end well");
            break;
        }
    }
    state.counters["cpu_share"] = cpuShare;
}
BENCHMARK(BM_PacedRunCpuShare)->Arg(180)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
