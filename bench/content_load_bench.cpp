// The start-up's read of the whole shipped pack, as the program does it
// before its first scene: every JSON file parsed, the builders registered,
// then every table, translation table and settings file read through the
// game's own readers. Each repetition starts from reset statics, so nothing
// read by the last one is kept. The time is the calling thread's CPU time
// ("cpu_ms"; the load runs on it alone), with each step's share ("json_ms",
// "register_ms", "check_ms").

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

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void ResetAll() {
    engine::Resources::ClearRegistrations();
    engine::SceneManager::ClearRegistrations();
    engine::SceneManager::ResetState();
    ResetGameStatics();
}

void BM_LoadTheShippedPack(benchmark::State& state) {
    engine::SetLogToStandardError(false);
    double json = 0, registering = 0, checking = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetAll();
        state.ResumeTiming();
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
    }
    ResetAll();
    engine::SetLogToStandardError(true);
    const auto perRun = [&state](double total) { return total / static_cast<double>(state.iterations()); };
    state.counters["json_ms"] = perRun(json);
    state.counters["register_ms"] = perRun(registering);
    state.counters["check_ms"] = perRun(checking);
    state.counters["cpu_ms"] = perRun(json + registering + checking);
}
BENCHMARK(BM_LoadTheShippedPack)->Unit(benchmark::kMillisecond);

}  // namespace
