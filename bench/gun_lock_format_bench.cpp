// The countdown formats of the import timers, the energy texts and the
// mission timer, a million calls each over times from 0 to beyond ten hours:
// they share one preallocated builder and every result fits the short-string
// buffer, so after the first call none allocates (the benchmark fails
// otherwise). "allocations" counts those of the measured calls.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.h"
#include "game/menus/gun_lock_updater.h"

namespace {

constexpr int kCalls = 1'000'000;

template <std::string (*Format)(float)>
void BM_Format(benchmark::State& state) {
    benchmark::DoNotOptimize(Format(1));  // the builder is made by the first call
    long allocated = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        std::size_t length = 0;
        for (int i = 0; i < kCalls; ++i) length += Format(static_cast<float>(i) * 0.0413f).size();
        allocated += bench::allocationCount() - before;
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * kCalls);
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("a format allocated after its first call");
}
BENCHMARK(BM_Format<&GunLockUpdater::FormatTime>)->Name("BM_GunFormatTime")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Format<&GunLockUpdater::FormatSeconds>)
    ->Name("BM_GunFormatSeconds")
    ->Unit(benchmark::kMillisecond);

}  // namespace
