/*
 * Runs the fades as a chain of routines over the alpha accessors that subclasses supply. FadeIn
 * and FadeOut finish by setting a break state and calling CheckPulse, which either starts
 * WaitForBreakEnd, leading to the opposite fade, or settles the state through ChangeState. Fades
 * and breaks advance by timeScale, which the timeline callbacks update. The routines hand over
 * through the shared state field, so code that sets it during a break changes what follows.
 */
#include "game/ui/widgets/alpha_pulse.h"

#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace {
constexpr float kKeepLimit = -1;
// DeclareMethods registers the routine under this name and CheckPulse starts it by the same name,
// so the two must agree.
constexpr const char* kBreakRoutine = "WaitForBreakEnd";
}  // namespace

// ---- engine callbacks ----

void AlphaPulse::OnActivated() {
    // Reset is virtual and the renderer-backed subclasses fetch their components in it, so it has
    // to come before StartFadeIn, which already uses the renderer.
    Reset();
    if (startOnEnable) {
        state = AnimState::FadeIn;
        StartFadeIn();
    }
    membership.Join(TimeManager::Timelines::Global, *this);
    // Takes the scale in force now; otherwise an object activated during a freeze would keep its
    // old scale until the next timeline callback.
    if (const TimeManager* manager = TimeManager::Instance()) {
        timeScale = manager->GetTimeScale(TimeManager::Timelines::Global);
    }
}

void AlphaPulse::OnDeactivated() {
    StopAllRoutines();
    if (!isQuiting) membership.Leave(*this);
}

void AlphaPulse::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add(kBreakRoutine, &AlphaPulse::WaitForBreakEnd);
}

void AlphaPulse::StopTime(TimeManager::Timelines /*from*/) {
    timeScale = 0;
}
void AlphaPulse::StartTime(TimeManager::Timelines /*from*/, float time) {
    timeScale = time;
}
void AlphaPulse::SetTime(TimeManager::Timelines /*from*/, float time) {
    timeScale = time;
}

// ---- animation ----

void AlphaPulse::StartAnim() {
    // Ends a running fade or break first, which would otherwise go on writing alpha and state
    // beside the new fade.
    StopAllRoutines();
    state = AnimState::FadeIn;
    StartFadeIn();
}

void AlphaPulse::StartAnim(bool pulse, bool returns, float period, float pause, float minimum,
                           float maximum) {
    SetParams(pulse, returns, period, pause, minimum, maximum);
    StartAnim();
}

void AlphaPulse::SetParams(bool pulse, bool returns, float period, float pause, float minimum,
                           float maximum) {
    pulseEnabled = pulse;
    returnsToStartValue = returns;
    periodTime = period;
    breakTime = pause;
    if (minimum != kKeepLimit) minAlpha = minimum;
    if (maximum != kKeepLimit) maxAlpha = maximum;
}

void AlphaPulse::ForceFadeIn() {
    state = AnimState::FadeIn;
    StartFadeIn();
}

void AlphaPulse::ForceFadeOut() {
    state = AnimState::FadeOut;
    StartRoutine(FadeOut());
}

void AlphaPulse::StartFadeIn() {
    SetRendererEnabled();
    StartRoutine(FadeIn());
}

void AlphaPulse::StartFadeOut() {
    StartRoutine(FadeOut());
}

// Enters a state and runs its effect, without stopping running routines. A break state goes on
// through CheckPulse, which may call back here: FadeInBreak without pulsing or returning ends as
// Visible.
void AlphaPulse::ChangeState(AnimState s) {
    state = s;
    switch (s) {
        case AnimState::Invisible:
            SetRendererDisabled();
            if (onInvisible) onInvisible();
            break;
        case AnimState::FadeIn:
            StartFadeIn();
            break;
        case AnimState::Visible:
            if (onVisible) onVisible();
            break;
        case AnimState::FadeInBreak:
        case AnimState::FadeOutBreak:
            CheckPulse();
            break;
        case AnimState::FadeOut:
            StartRoutine(FadeOut());
            break;
        case AnimState::Disable:
            break;
    }
}

void AlphaPulse::Disable() {
    StopAllRoutines();
    if (gameObject().activeInHierarchy()) {
        StartRoutine(DisableFade());
    } else {
        EndInvisible();
    }
}

void AlphaPulse::Reset() {
    StopAllRoutines();
}

// ---- routines ----

float AlphaPulse::Advance(float t) const {
    // t is the finished fraction of a fade. With period 2, scale 0.5 and a 0.1 s frame it grows by
    // 0.025; at scale 0 it stands still.
    return t + timeScale * engine::Time::deltaTime() / periodTime;
}

// Starts from the current alpha, so an interrupted fade goes on without a jump. With a linear
// curve, start 0.2 and maxAlpha 1, t = 0.5 gives 0.6. An alpha already at the maximum skips the
// loop and goes straight to the break.
engine::Routine AlphaPulse::FadeIn() {
    float t = 0;
    const float start = GetRendererAlpha();
    for (float alpha = start; t < 1 && alpha < maxAlpha; t = Advance(t)) {
        alpha = start + fadeInCurve.Evaluate(t) * (maxAlpha - start);
        SetRendererAlpha(alpha);
        co_await engine::NextFrame{};
    }
    // The last pass had t below 1, so the limit is written outright.
    SetRendererAlpha(maxAlpha);
    state = AnimState::FadeInBreak;
    CheckPulse();
}

// Uses the fade-in curve to measure the way down: linear, from 1 to minAlpha 0.2, t = 0.25 gives
// 0.8.
engine::Routine AlphaPulse::FadeOut() {
    float t = 0;
    const float start = GetRendererAlpha();
    for (float alpha = start; t < 1 && alpha > minAlpha; t = Advance(t)) {
        alpha = start - fadeInCurve.Evaluate(t) * (start - minAlpha);
        SetRendererAlpha(alpha);
        co_await engine::NextFrame{};
    }
    SetRendererAlpha(minAlpha);
    state = AnimState::FadeOutBreak;
    CheckPulse();
}

// Heads for 0 whatever minAlpha is, and ends in EndInvisible instead of CheckPulse, so no further
// pulse follows.
engine::Routine AlphaPulse::DisableFade() {
    float t = 0;
    const float start = GetRendererAlpha();
    for (float alpha = start; t < 1 && alpha > 0; t = Advance(t)) {
        alpha = start - fadeInCurve.Evaluate(t) * start;
        SetRendererAlpha(alpha);
        co_await engine::NextFrame{};
    }
    EndInvisible();
}

engine::Routine AlphaPulse::WaitForBreakEnd() {
    // Counts scaled time, so a freeze prolongs the break. A breakTime of 0 passes without waiting
    // a frame.
    for (float waited = 0; waited < breakTime;) {
        co_await engine::NextFrame{};
        waited += timeScale * engine::Time::deltaTime();
    }
    // The state is read after the wait; if it is no longer a break state, no fade is started here.
    if (state == AnimState::FadeInBreak) {
        state = AnimState::FadeOut;
        StartRoutine(FadeOut());
    } else if (state == AnimState::FadeOutBreak) {
        state = AnimState::FadeIn;
        StartFadeIn();
    }
}

// Picks the step after a finished fade. Without pulsing but with returnsToStartValue, a fade in
// leads to a fade out, and that one to Invisible.
void AlphaPulse::CheckPulse() {
    if (pulseEnabled) {
        StartRoutine(kBreakRoutine);
    } else if (state == AnimState::FadeOutBreak) {
        ChangeState(AnimState::Invisible);
    } else if (state == AnimState::FadeInBreak) {
        ChangeState(returnsToStartValue ? AnimState::FadeOut : AnimState::Visible);
    }
}

void AlphaPulse::EndInvisible() {
    SetRendererAlpha(0);
    state = AnimState::Invisible;
    SetRendererDisabled();
    // Called last, so the listener finds the alpha, state and renderer already settled.
    if (onInvisible) onInvisible();
}

// ---- property block helpers ----

void AlphaPulse::FillBlockOnce(const engine::Renderer* renderer) {
    // The renderer's values are read once. Later changes build up in propertyBlock, so block
    // values set on the renderer elsewhere afterwards are not picked up.
    if (blockMade) return;
    if (renderer != nullptr) renderer->GetPropertyBlock(propertyBlock);
    blockMade = true;
}

void AlphaPulse::ApplyBlock(engine::Renderer* renderer) const {
    if (renderer != nullptr) renderer->SetPropertyBlock(propertyBlock);
}
