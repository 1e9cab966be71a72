// The engine's costs that grow with the number of objects: a frame over 1,000
// to 100,000 running objects, whose cost per object should stay flat, and
// destroying up to 50,000 objects whose components host a running routine
// beside as many plain ones. Pools, scene loads and mission ends destroy many
// at once, so the two destroy figures must stay close (linear), not grow with
// the square of the count.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace {

class Spinner final : public engine::Component {
public:
    void FrameUpdate() override { ++frames; }
    int frames = 0;
};

class Waiter final : public engine::Component {
public:
    void OnFirstFrame() override { StartRoutine(WaitLong()); }

private:
    static engine::Routine WaitLong() { co_await engine::WaitSeconds(1e9f); }
};

void BM_FrameWithObjects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("Spinner " + std::to_string(i)).AddComponent<Spinner>();
    }
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithObjects)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

template <class C>
void DestroyMany(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < state.range(0); ++i) {
            engine::GameObject& object = engine::GameObject::Create("Host " + std::to_string(i));
            object.AddComponent<C>();
            objects.push_back(&object);
        }
        engine.RunFrame(1.0f / 60);  // the waiters start their routines
        const auto start = std::chrono::steady_clock::now();
        for (engine::GameObject* object : objects) engine::DestroyImmediate(*object);
        engine.RunFrame(1.0f / 60);  // frees them
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DestroyRoutineHosts(benchmark::State& state) {
    DestroyMany<Waiter>(state);
}
void BM_DestroyPlainObjects(benchmark::State& state) {
    DestroyMany<Spinner>(state);
}

// Both destroy figures over the same counts, so they compare.
void DestroyCounts(benchmark::internal::Benchmark* b) {
    b->Arg(1'000)->Arg(10'000)->Arg(50'000)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DestroyRoutineHosts)->Apply(DestroyCounts);
BENCHMARK(BM_DestroyPlainObjects)->Apply(DestroyCounts);

}  // namespace
