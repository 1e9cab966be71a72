/*
 * Runs an endless routine that moves a grey level up and down and hands it to the button's shine.
 * Activating the object starts the routine, and deactivating it stops the routine and clears the
 * particles, so TurnOn and TurnOff work by switching the object.
 */
#include "game/ui/widgets/pulse.h"

#include "engine/core/time.h"
#include "engine/math/color.h"
#include "game/ui/widgets/button_shine.h"

namespace {
constexpr float kPeakLevel = 0.15f;
}  // namespace

void Pulse::OnActivated() {
    coro = StartRoutine(PluseBarIn());
}

void Pulse::OnDeactivated() {
    StopAnimation();
}

void Pulse::Enable() {
    coro = StartRoutine(PluseBarIn());
}

void Pulse::StopAnimation() {
    if (coro) StopRoutine(coro);
    if (auto* system = particles.Get()) {
        system->Stop();
        system->Clear();
    }
}

void Pulse::TurnOn() {
    if (particles.Get() == nullptr) return;
    particlesEnabled = true;
    gameObject().SetActive(true);
}

void Pulse::TurnOff() {
    if (particles.Get() == nullptr) return;
    particlesEnabled = false;
    gameObject().SetActive(false);
}

void Pulse::SetShine(float val) {
    if (auto* overlay = shine.Get())
        overlay->SetColorPropertyBlock("_Color", engine::Color{val, val, val, 1});
}

engine::Routine Pulse::PluseBarIn() {
    bool rising = true;
    float level = 0;
    co_await engine::NextFrame{};
    // The flag is read once, a frame after the start; setting it later does not play the particles
    // in a running routine.
    if (auto* system = particles.Get(); system != nullptr && particlesEnabled) system->Play();
    for (;;) {
        // At the default speed of 7, rising to 0.15 takes about 0.15 × 7 = 1.05 s.
        const float step = engine::Time::deltaTime() / speed;
        if (rising) {
            level += step;
            if (level >= kPeakLevel) rising = false;
        } else {
            level -= step;
            // The level is held at 0 here, while the peak may be overshot by part of a step.
            if (level <= 0) {
                level = 0;
                rising = true;
            }
        }
        co_await engine::NextFrame{};
        SetShine(level);
    }
}
