// The widgets under load. "GreyingPage": 200 buttons greying at once, each a
// value tween whose every step calls the button's "SetGrayscale" by name and
// writes "_GrayscaleFactor" into its property blocks (the tweens ping-pong so
// that the page stays in steady state). "IdleWidgets": a menu frame of 1,000
// widgets at rest (buttons with their shine pulses, switches, sliders, card
// rollers, faded-in alpha pulses, progress bars). Both report µs per frame
// and "allocs/frame", which should be 0.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/ui/widgets/alpha_pulse_renderers.h"
#include "game/ui/widgets/bar_mask_new.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/basic_slider.h"
#include "game/ui/widgets/button_shine.h"
#include "game/ui/widgets/pulse.h"
#include "game/ui/widgets/roller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;

BasicButton& MakeButton(const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetActive(false);
    auto& button = object.AddComponent<BasicButton>();
    button.button = &object.AddComponent<engine::SpriteRenderer>();
    button.grayscaleElements.emplace_back(&object.AddComponent<engine::SpriteRenderer>());
    object.SetActive(true);
    return button;
}

// Each run has an engine of its own; the game's statics must not point into
// the last one.
void ResetStatics() {
    ResetGameStatics();
    PersistentAnchor::ResetForTesting();
    TimeManager::ResetForTesting();
}

void RunFrames(benchmark::State& state, engine::Engine& engine) {
    for (int i = 0; i < kWarmUpFrames; ++i) engine.RunFrame(kFrame);
    bench::RunCountingAllocations(state, [&engine](long) { engine.RunFrame(kFrame); });
}

void BM_GreyingPage(benchmark::State& state) {
    ResetStatics();
    engine::Engine engine;
    for (int i = 0; i < 200; ++i) {
        BasicButton& button = MakeButton("Btn" + std::to_string(i));
        engine::Tween::ValueTo(button.gameObject(), {{"from", 0.0f},
                                                     {"to", 1.0f},
                                                     {"time", 0.4f},
                                                     {"delay", 0.1f},
                                                     {"name", "SetGrayscale"},
                                                     {"onupdate", "SetGrayscale"},
                                                     {"looptype", "pingPong"}});
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_GreyingPage)->Unit(benchmark::kMicrosecond);

void BM_IdleWidgets(benchmark::State& state) {
    ResetStatics();
    engine::Engine engine;
    engine::Resources::RegisterTemplate("TimeManager",
                                        [](engine::GameObject& root) { root.AddComponent<TimeManager>(); });
    int widgets = 0;
    for (int i = 0; i < 400; ++i, ++widgets) (void)MakeButton("Btn" + std::to_string(i));
    for (int i = 0; i < 100; ++i, ++widgets) {  // buttons with their idle shine
        BasicButton& button = MakeButton("Shiny" + std::to_string(i));
        auto& shine = button.gameObject().AddComponent<ButtonShine>();
        shine.shineRenderer = &button.gameObject().AddComponent<engine::MeshRenderer>();
        auto& pulse = button.gameObject().AddComponent<Pulse>();
        pulse.shine = &shine;
        button.pulse = &pulse;
    }
    for (int i = 0; i < 100; ++i, ++widgets) engine::GameObject::Create("Slider").AddComponent<BasicSlider>();
    for (int i = 0; i < 100; ++i, ++widgets) {
        engine::GameObject& object = engine::GameObject::Create("Roller");
        object.SetActive(false);
        auto& roller = object.AddComponent<Roller>();
        roller.init = false;
        for (int c = 0; c < 5; ++c)
            roller.itemElements.emplace_back(&engine::GameObject::Create("Card").transform());
        object.SetActive(true);
    }
    for (int i = 0; i < 200; ++i, ++widgets) {
        engine::GameObject& object = engine::GameObject::Create("Fader");
        object.AddComponent<engine::SpriteRenderer>();
        object.AddComponent<AlphaPulseSpriteRenderer>().StartAnim(false, false, 0.2f, 0, 0, 1);
    }
    for (int i = 0; i < 100; ++i, ++widgets) {
        engine::GameObject::Create("Bar").AddComponent<BarMaskNew>().QuickScale(0.5f);
    }
    state.counters["widgets"] = widgets;
    RunFrames(state, engine);
}
BENCHMARK(BM_IdleWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace
