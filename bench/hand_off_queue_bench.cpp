// The advert SDK's hand-off queue: producer threads enqueue actions while the
// main thread drains with DequeueNonBlocking once a frame, as the back end
// does. Figures: items per second through the queue, and the worst time of a
// drain that finds 100 actions waiting (the target is under 50 µs). Each run
// also checks that every producer's actions come out in its own order.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "game/ads/blocking_queue.h"

namespace {

// What the actions write: the next number expected from each producer.
struct OrderCheck {
    std::vector<int> next;
    bool isInOrder = true;
    void Take(int producer, int sequence) {
        if (next[producer] != sequence) isInOrder = false;
        next[producer] = sequence + 1;
    }
};

void BM_DrainWhileProducersEnqueue(benchmark::State& state) {
    const int producers = static_cast<int>(state.range(0));
    constexpr int kItemsPerProducer = 20000;
    std::int64_t items = 0;
    for (auto _ : state) {
        BlockingQueue<PendingAction> queue;
        OrderCheck check{std::vector<int>(producers, 0)};
        std::atomic<bool> go = false;
        std::vector<std::thread> threads;
        for (int p = 0; p < producers; ++p) {
            threads.emplace_back([&queue, &check, &go, p] {
                while (!go) std::this_thread::yield();
                for (int i = 0; i < kItemsPerProducer; ++i)
                    queue.Enqueue([&check, p, i] { check.Take(p, i); });
            });
        }
        go = true;
        const int total = producers * kItemsPerProducer;
        int taken = 0;
        while (taken < total) {  // one pass of this loop is one frame's drain
            while (PendingAction action = queue.DequeueNonBlocking()) {
                action();
                ++taken;
            }
        }
        for (std::thread& t : threads) t.join();
        if (!check.isInOrder) state.SkipWithError("a producer's actions came out of order");
        items += total;
    }
    state.SetItemsProcessed(items);
}
BENCHMARK(BM_DrainWhileProducersEnqueue)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A frame that finds 100 actions waiting while 4 producers keep adding: the
// drain takes what is there and never waits for them.
void BM_DrainOfAHundredWaiting(benchmark::State& state) {
    constexpr int kWaiting = 100;
    BlockingQueue<PendingAction> queue;
    std::atomic<bool> stop = false;
    std::atomic<int> sink = 0;
    std::vector<std::thread> background;
    for (int p = 0; p < 4; ++p) {
        background.emplace_back([&] {
            while (!stop) {
                queue.Enqueue([&sink] { sink.fetch_add(1, std::memory_order_relaxed); });
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
    }
    double worstMicros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (queue.DequeueNonBlocking()) {
        }
        for (int i = 0; i < kWaiting; ++i)
            queue.Enqueue([&sink] { sink.fetch_add(1, std::memory_order_relaxed); });
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        int taken = 0;
        while (taken < kWaiting) {
            PendingAction action = queue.DequeueNonBlocking();
            if (!action) break;
            action();
            ++taken;
        }
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        worstMicros = std::max(worstMicros, spent.count());
    }
    stop = true;
    for (std::thread& t : background) t.join();
    state.counters["worst_drain_us"] = worstMicros;
}
BENCHMARK(BM_DrainOfAHundredWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace
