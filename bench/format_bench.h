#pragma once
// A time format called a million times over a sweep of times (the i-th call
// formats i x kStep seconds). The formats share one preallocated builder and
// every result fits the short-string buffer, so after the first call none may
// allocate: the benchmark fails otherwise. "allocations" counts those of the
// measured calls.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/allocation_counter.h"

namespace bench {

template <std::string (*Format)(float), float kStep>
void FormatSweep(benchmark::State& state) {
    constexpr int kCalls = 1'000'000;
    benchmark::DoNotOptimize(Format(1));  // the builder is made by the first call
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocationCount();
        std::size_t length = 0;
        for (int i = 0; i < kCalls; ++i) length += Format(static_cast<float>(i) * kStep).size();
        allocated += allocationCount() - before;
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * kCalls);
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("a format allocated after its first call");
}

}  // namespace bench
