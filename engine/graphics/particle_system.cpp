/*
 * Keeps a list of live particles per system and moves it forward once a frame. Constructing a
 * system registers AdvanceAll, which hands the frame's delta to Advance on each active, enabled
 * system; Advance scales it by the playback speed and passes it to Step, which ages, then emits,
 * then moves the cycle on. Simulate calls Step directly, so it works on a paused system too. The
 * commands only change the flags that Step and Advance read, and they can reach descendants
 * through ForEachSystem.
 */
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/frame_system.h"
#include "engine/core/game_object.h"
#include "engine/core/start_lists.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The advance walks the particle systems every frame.
[[maybe_unused]] const bool kAdvanceList = ListFromTheStart<ParticleSystem>();

constexpr float kSimulateStepSeconds = 0.02f;
constexpr float kDebtTolerance = 1e-4f;

// The delta is read once, so the systems of a frame all advance by the same time. Each one runs
// inside its own Guard call, under the label "particles".
void AdvanceAll() {
    const float delta = Time::deltaTime();
    CurrentWorld().ComponentsOf<ParticleSystem>().ForEach([&](Component& component) {
        if (!component.isActiveAndEnabled()) return;
        auto& system = static_cast<ParticleSystem&>(component);
        Engine::Guard(system, "particles", [&] { system.Advance(delta); });
    });
}

// The FrameSystem is a function-local static, built on the first call and shared by later ones.
// Both constructors call this, so a copied system is advanced even if no other was made before it.
void EnsureParticlesSystem() {
    static FrameSystem system(FramePhase::LateUpdate, "Particles");
    system.EnsureAdded(&AdvanceAll);
}

}  // namespace

ParticleSystem::ParticleSystem() {
    EnsureParticlesSystem();
}

// Only the two settings modules are copied. The state, cycle time, debt and particle list keep
// their member defaults, which is what makes the copy stopped and empty.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), main(other.main), emission(other.emission) {
    EnsureParticlesSystem();
}

// ---- engine callbacks ----

void ParticleSystem::OnActivated() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDeactivated() {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

// ---- commands ----

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    // This system always, even on an inactive object; then the other systems
    // of this object and its active descendants, depth first.
    f(*this);
    if (!withChildren) return;
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        // The child search can return this system as well, and it has already been handled above;
        // without the test f would run on it twice.
        if (system != this) f(*system);
    }
}

// Leaves the live particles alone, so playing again after a plain Stop keeps the old ones flying.
// Dropping the debt keeps a fraction owed by the earlier run from hastening the first birth.
void ParticleSystem::Restart() noexcept {
    state = State::Playing;
    emitting = true;
    cycleTime = 0;
    emissionDebt = 0;
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system.paused = false;
        // A system that is already playing is only unpaused: its cycle time and debt carry on.
        if (system.state == State::Stopped) system.Restart();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
        system.state = State::Stopped;
        system.paused = false;
        system.emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.live.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.paused = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.live.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEachSystem(withChildren, [seconds, restart](ParticleSystem& system) {
        if (restart) {
            system.live.clear();
            system.Restart();
        } else if (system.state == State::Stopped) {
            // The emitting flag is not set here, so a system that was stopped only ages its
            // remaining particles during these steps and gives birth to none.
            system.state = State::Playing;
        }
        // Equal steps, so that 0.1 s is five steps of 0.02 s and not a sixth sliver.
        const int steps =
            seconds > 0.0f ? static_cast<int>(std::ceil(seconds / kSimulateStepSeconds - 1e-4f)) : 0;
        // With 0.05 s the quotient is 2.5, so three steps of about 0.0167 s run. With zero or
        // negative seconds there are no steps, and only the restart and the pause take effect.
        for (int i = 0; i < steps; ++i) {
            system.Step(seconds / static_cast<float>(steps) * std::max(0.0f, system.main.simulationSpeed));
        }
        system.paused = true;
    });
}

// ---- particles ----

int ParticleSystem::GetParticles(std::span<Particle> out) const noexcept {
    const size_t count = std::min(out.size(), live.size());
    std::copy_n(live.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int size) {
    size_t count = particles.size();
    if (size >= 0) count = std::min(count, static_cast<size_t>(size));
    live.clear();
    for (size_t i = 0; i < count; ++i) {
        // The cap is raised to at least 0 before the cast, since a negative int would turn into a
        // huge size_t. Dead entries take no place: with a cap of 2 and lifetimes 1, 0 and 3, the
        // first and third are kept.
        if (live.size() >= static_cast<size_t>(std::max(0, main.maxParticles))) break;
        if (particles[i].remainingLifetime > 0.0f) live.push_back(particles[i]);
    }
}

// ---- simulation ----

void ParticleSystem::Advance(float deltaSeconds) {
    if (paused) return;
    Step(deltaSeconds * std::max(0.0f, main.simulationSpeed));
}

// The order matters. Ageing comes before emission so that newborns keep their full lifetime and
// birth position, and emission comes before the cycle time moves because its window is measured
// from the old value. Ageing also runs when stopped, so leftover particles can die out.
void ParticleSystem::Step(float seconds) {
    if (seconds <= 0.0f) return;
    AgeParticles(seconds);
    if (state != State::Playing) return;
    EmitOverTime(seconds);
    cycleTime += seconds;
    if (main.loop) {
        // The overshoot is carried into the next cycle: 4.99 + 0.02 with a duration of 5 continues
        // at 0.01. A duration of zero is kept away from fmod, which would return NaN.
        cycleTime = main.duration > 0.0f ? std::fmod(cycleTime, main.duration) : 0.0f;
    } else if (cycleTime >= main.duration) {
        cycleTime = main.duration;
        emitting = false;
    }
    if (!emitting && live.empty()) state = State::Stopped;
}

void ParticleSystem::AgeParticles(float seconds) {
    for (Particle& particle : live) {
        particle.position += particle.velocity * seconds;
        particle.remainingLifetime -= seconds;
    }
    std::erase_if(live, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
}

void ParticleSystem::EmitOverTime(float seconds) {
    // Returning before the debt grows means that time spent with emission disabled is not made up
    // later in a burst.
    if (!emitting || !emission.enabled) return;
    // A cycle that does not loop emits only up to its end.
    const float window = main.loop ? seconds : std::clamp(main.duration - cycleTime, 0.0f, seconds);
    // At a rate of 10, a step of 0.02 s adds 0.2, so a particle is born on every fifth step. If a
    // cycle of 5 s without looping stands at 4.99, the window is 0.01 and only 0.1 is added.
    emissionDebt += std::max(0.0f, emission.rateOverTime) * window;
    // Steps that do not add up exactly in floats (fifty of 0.02 s) must still
    // give the whole particles the rate owes: a ten-thousandth is forgiven.
    while (emissionDebt >= 1.0f - kDebtTolerance) {
        EmitOne();
        emissionDebt -= 1.0f;
    }
}

void ParticleSystem::EmitOne() {
    // At the cap the birth is dropped, not postponed: EmitOverTime still takes 1 off the debt for
    // it.
    if (live.size() >= static_cast<size_t>(std::max(0, main.maxParticles))) return;
    if (main.startLifetime <= 0.0f) return;  // it would be dead at birth
    Particle particle;
    particle.position = transform().position();
    particle.velocity = transform().forward() * main.startSpeed;
    particle.remainingLifetime = main.startLifetime;
    particle.startLifetime = main.startLifetime;
    particle.startSize = main.startSize;
    particle.startColor = main.startColor;
    live.push_back(particle);
}

}  // namespace engine
