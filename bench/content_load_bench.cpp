// The start-up's read of the whole shipped pack, as the program does it
// before its first scene: every JSON file parsed, the builders registered,
// then every table, translation table and settings file read through the
// game's own readers. Each repetition starts from reset statics, so nothing
// read by the last one is kept. The time is the calling thread's CPU time
// ("cpu_ms"), with each step's share ("json_ms", "register_ms", "check_ms"),
// and the whole process's ("process_cpu_ms": the maps' layouts are read ahead
// on a thread of their own, which the check then waits for).

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "app/lib/content_check.h"
#include "content/code/content_pack.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/core/static_reset.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(HUNT_SOURCE_DIR) / "content";

double CpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

void ResetAll() {
    engine::Resources::ClearRegistrations();
    engine::SceneManager::ClearRegistrations();
    engine::SceneManager::ResetState();
    ResetGameStatics();
}

void BM_LoadTheShippedPack(benchmark::State& state) {
    engine::SetLogToStandardError(false);
    double json = 0, registering = 0, checking = 0, process = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetAll();
        state.ResumeTiming();
        const double processStarted = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const double started = ThreadCpuMs();
        hunt::CheckJsonFiles(kContent);
        const double parsed = ThreadCpuMs();
        content::RegisterContent(kContent);
        const double registered = ThreadCpuMs();
        {
            engine::Engine engine;
            hunt::CheckContentFiles(kContent);
            checking += ThreadCpuMs() - registered;
        }
        json += parsed - started;
        registering += registered - parsed;
        process += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStarted;
    }
    ResetAll();
    engine::SetLogToStandardError(true);
    const auto perRun = [&state](double total) { return total / static_cast<double>(state.iterations()); };
    state.counters["json_ms"] = perRun(json);
    state.counters["register_ms"] = perRun(registering);
    state.counters["check_ms"] = perRun(checking);
    state.counters["cpu_ms"] = perRun(json + registering + checking);
    // With the work the load hands to other threads (the maps' layouts read ahead).
    state.counters["process_cpu_ms"] = perRun(process);
}
BENCHMARK(BM_LoadTheShippedPack)->Unit(benchmark::kMillisecond);

}  // namespace
