/*
 * Runs three endless decorations, each a routine started on the component's first frame and paced
 * by waits rather than by a frame callback. Their references are looked up again at each step, so
 * a missing object is skipped while the timing goes on.
 */
#include "game/loading/startup/loading_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "game/core/transform_extensions.h"

namespace {
constexpr float kDotsFirstWaitSeconds = 0.3f;
constexpr float kDotStepSeconds = 0.5f;
}  // namespace

void LoadingAnimation::OnFirstFrame() {
    StartRoutine(Turn());
}

engine::Routine LoadingAnimation::Turn() {
    for (;;) {
        // With the defaults, twelve steps of -30 degrees make a full turn in about 1.2 s.
        angle += stepRotation;
        if (engine::Transform* wheel = circles.Get()) TransformExtensions::SetRotZLocal(*wheel, angle);
        co_await engine::WaitSeconds(frequency);
    }
}

void LoadingDots::OnFirstFrame() {
    StartRoutine(Fill());
}

engine::Routine LoadingDots::Fill() {
    co_await engine::WaitSeconds(kDotsFirstWaitSeconds);
    for (;;) {
        // A dot switched on stays on until all three go off together.
        for (const auto& dot : dots) {
            if (engine::GameObject* shown = dot.Get()) shown->SetActive(true);
            // After the first 0.3 s the dots light at about 0.3, 0.8 and 1.3 s, go dark at 1.8 and
            // start again at 2.3.
            co_await engine::WaitSeconds(kDotStepSeconds);
        }
        for (const auto& dot : dots) {
            if (engine::GameObject* shown = dot.Get()) shown->SetActive(false);
        }
        co_await engine::WaitSeconds(kDotStepSeconds);
    }
}

void LogoShine::OnFirstFrame() {
    StartRoutine(Shine());
}

engine::Routine LogoShine::Shine() {
    for (;;) {
        // With the defaults _Progress runs from 0.5 to about 1.5 in 1.5 s, whatever the frame
        // rate.
        for (float t = 0; t <= 1; t += engine::Time::deltaTime() / shineTime) {
            if (engine::Renderer* logo = _renderer.Get()) logo->material()->SetFloat("_Progress", offset + t);
            co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds(breakTime);
    }
}
