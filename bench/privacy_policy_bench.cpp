// The privacy-policy window with a long policy of 200 paragraphs.
// "ParseData": the whole build of the paragraphs (a copy of the template and a
// forced layout after each, as the window does), in ms. "SlidingStepAtRest":
// the window's per-frame step while the content rests between two shifts, in
// µs and "allocs/frame" (0 expected). "SlidingStepShifting": the same step
// when every frame shifts the run by one paragraph, on and back.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.h"
#include "content/code/content_pack.h"
#include "content/code/services/privacy_policy_window.h"
#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/static_reset.h"
#include "game/services/privacy_policy.h"

namespace {

using Vexmo::Other::Info::PrivacyPolicy;

constexpr int kParagraphs = 200;

std::string LongPolicy() {
    std::string text;
    for (int i = 0; i < kParagraphs; ++i) {
        if (i > 0) text += "\r\n\r\n";
        text += "Paragraph " + std::to_string(i) +
                ": the information the game keeps, why it keeps it, for how long and what you may ask of us. "
                "It runs over a few lines of the view, as the paragraphs of a real policy do.";
    }
    return text;
}

void SetUp() {
    ResetGameStatics();
    engine::Prefs::ResetForTesting();
    engine::Screen::SetResolution(1280, 720);
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    content::RegisterPrivacyPolicyWindow();
}

void TearDown() {
    engine::Resources::ClearRegistrations();
    engine::Screen::ResetForTesting();
    ResetGameStatics();
}

PrivacyPolicy& MakeWindow() {
    return *engine::Instantiate(*engine::Resources::LoadTemplate(content::kPrivacyPolicyWindowTemplate))
                .GetComponent<PrivacyPolicy>();
}

void BM_ParseData(benchmark::State& state) {
    SetUp();
    {
        engine::Engine engine;
        const std::string text = LongPolicy();
        for (auto _ : state) {
            state.PauseTiming();
            PrivacyPolicy& policy = MakeWindow();
            state.ResumeTiming();
            policy.ParseData(text);
            state.PauseTiming();
            engine::DestroyImmediate(policy.gameObject());
            state.ResumeTiming();
        }
    }
    TearDown();
}
BENCHMARK(BM_ParseData)->Unit(benchmark::kMillisecond);

void CountAllocations(benchmark::State& state, PrivacyPolicy& policy, bool shifting) {
    engine::RectTransform& content = *policy.contentRect;
    const engine::Vector2 rest = content.anchoredPosition();
    bench::RunCountingAllocations(state, [&](long frame) {
        if (shifting) {
            // Past the forward threshold on even frames, past the backward one on odd frames.
            const float half = content.rect().height / 2;
            content.SetAnchoredPosition({rest.x, frame % 2 == 0 ? half + 1 : -half - 1});
        }
        policy.FrameUpdate();
    });
}

void BM_SlidingStep(benchmark::State& state, bool shifting) {
    SetUp();
    {
        engine::Engine engine;
        PrivacyPolicy& policy = MakeWindow();
        policy.ParseData(LongPolicy());
        engine.RunFrames(3);
        CountAllocations(state, policy, shifting);
    }
    TearDown();
}

void BM_SlidingStepAtRest(benchmark::State& state) {
    BM_SlidingStep(state, false);
}
BENCHMARK(BM_SlidingStepAtRest)->Unit(benchmark::kMicrosecond);

void BM_SlidingStepShifting(benchmark::State& state) {
    BM_SlidingStep(state, true);
}
BENCHMARK(BM_SlidingStepShifting)->Unit(benchmark::kMicrosecond);

}  // namespace
