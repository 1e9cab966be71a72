// How long a timed wait on an unsignalled handle lasts beside the time-out it
// was given: "waited_ms" is the mean wait, "early" the waits that came back
// before their time-out (none should).

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/threads/event_wait_handle.h"
#include "engine/threads/wait_handle.h"

namespace {

void BM_TimedWaitOnAnUnsignalledHandle(benchmark::State& state) {
    const int timeoutMs = static_cast<int>(state.range(0));
    engine::ManualResetEvent unset(false);
    double waitedMs = 0;
    int early = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(unset.WaitOne(timeoutMs));
        const double waited =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        waitedMs += waited;
        if (waited < timeoutMs) ++early;
    }
    state.counters["waited_ms"] = waitedMs / static_cast<double>(state.iterations());
    state.counters["early"] = early;
}
BENCHMARK(BM_TimedWaitOnAnUnsignalledHandle)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
