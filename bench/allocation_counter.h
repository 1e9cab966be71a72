#pragma once
// Counts every allocation of a benchmark program; loops read the difference
// of allocationCount() around their iterations. Include it in exactly one
// source file of the program, as it replaces the global operator new.
//
// GCC sees the malloc inside the replaced new and the free inside the replaced
// delete and warns of a mismatch that the pair, replaced together, cannot have.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
[[nodiscard]] inline long allocationCount() noexcept {
    return allocations.load(std::memory_order_relaxed);
}

// Runs `step(frame)` once an iteration, frame counting from 0, and reports
// the mean allocations of a step as "allocs/frame"; answers the steps run.
template <class Step>
long RunCountingAllocations(benchmark::State& state, Step&& step) {
    long frames = 0;
    const long before = allocationCount();
    for (auto _ : state) {
        step(frames);
        ++frames;
    }
    const long after = allocationCount();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(after - before) /
                                                        static_cast<double>(frames > 0 ? frames : 1));
    return frames;
}
}  // namespace bench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
