// One menu frame under load: 200 live routines (import timers and the offer
// countdown every 0.5 s, the energy countdown every 1 s, the play-time clock
// every 5 s, glow pulses and turntables stepping each frame), 50 value
// tweens (count-ups and glows, ping-ponging so the frame stays in steady
// state) and the Map page's drifting picture. Reports µs per frame, µs per
// routine and "allocs/frame", which should be 0.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/menus/map_bg.h"
#include "game/menus/mission_selection_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kRoutines = 200;
constexpr int kTweens = 50;

// The timers' and pulses' host; each routine keeps counting for ever.
class Ticker final : public engine::Component {
public:
    engine::Routine Timer(float periodSeconds) {
        for (;;) {
            co_await engine::WaitSeconds{periodSeconds};
            ++ticks;
        }
    }
    engine::Routine Pulse() {
        for (;;) {
            phase += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
    }
    void Step(int value) { shown = value; }
    void DeclareMethods(engine::MethodTable& table) const override {
        Component::DeclareMethods(table);
        table.Add("Step", &Ticker::Step);
    }
    long ticks = 0;
    float phase = 0;
    int shown = 0;
};

void ResetStatics() {
    ResetGameStatics();
    PersistentAnchor::ResetForTesting();
    TimeManager::ResetForTesting();
}

void BM_MenuFrame(benchmark::State& state) {
    ResetStatics();
    engine::Engine engine;
    auto& host = engine::GameObject::Create("Timers").AddComponent<Ticker>();
    const float periods[] = {0.5f, 0.5f, 1.0f, 5.0f};
    for (int i = 0; i < kRoutines; ++i) {
        if (i % 2 == 0)
            host.StartRoutine(host.Timer(periods[(i / 2) % 4]));
        else
            host.StartRoutine(host.Pulse());
    }
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Count" + std::to_string(i));
        object.AddComponent<Ticker>();
        engine::Tween::ValueTo(object, {{"from", 0},
                                        {"to", 1000 + i},
                                        {"time", 1.0f + 0.01f * static_cast<float>(i)},
                                        {"onupdate", "Step"},
                                        {"looptype", "pingPong"}});
    }
    engine::GameObject& map = engine::GameObject::Create("MapBG");
    auto& background = map.AddComponent<MapBG>();
    auto& picture = engine::GameObject::Create("Map1").AddComponent<engine::SpriteRenderer>();
    background.mapsSprites.emplace_back(picture);
    MissionSelectionController::selectedMap = 1;
    Global::SetActivePage(Global::MenuPages::Map);

    for (int i = 0; i < kWarmUpFrames; ++i) engine.RunFrame(kFrame);
    const long frames = bench::RunCountingAllocations(state, [&engine](long) { engine.RunFrame(kFrame); });
    const double perFrame = frames > 0 ? static_cast<double>(frames) : 1;
    state.counters["routines"] = kRoutines;
    state.counters["tweens"] = kTweens;
    state.counters["per routine"] = benchmark::Counter(
        static_cast<double>(kRoutines) * perFrame, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
