#pragma once
// A particle system, simulated simply: particles are born at the system's
// position moving along its forward axis, move by their velocity, count their
// lifetime down and are removed when it runs out. Nothing is drawn; the live
// particles can be read and written.
//
// Time. Every system on an active object advances in the LateUpdate phase,
// after every LateFrameUpdate (a system named "Particles", added when the
// engine's first particle system is made), by the frame's scaled time times
// main.simulationSpeed. A system started during the frame advances in that
// same frame. Particles born in a step do not move until the next one.
//
// States. Play starts a stopped system from the beginning of its cycle (or
// resumes a paused one); Stop ends the emission and lets the particles live
// out their time (or clears them); Pause freezes everything. A system that
// does not loop stops emitting at main.duration and is stopped once its last
// particle is gone. Deactivating the object (or disabling the system) stops
// and clears it; activating it plays it again when main.playOnAwake is set.

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

struct Particle {
    Vector3 position;             // world space
    Vector3 velocity;             // world units per second
    float remainingLifetime = 0;  // seconds; 0 or less is dead
    float startLifetime = 0;
    float startSize = 1;
    Color startColor = Color::white();
};

// Numbered as the engine stores them.
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem final : public Component {
public:
    struct MainModule {
        float duration = 5;  // seconds of one emission cycle
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 5;  // seconds
        float startSpeed = 5;     // world units per second
        float startSize = 1;
        Color startColor = Color::white();
        float simulationSpeed = 1;  // the playback speed; 0 freezes the system
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second of simulation
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);  // settings only; a copy starts stopped and empty

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands; "with children" reaches the systems on active descendants too
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Births `count` particles now, whatever the state (up to maxParticles).
    void Emit(int count);
    // Runs `seconds` of simulation at once, in steps of at most 0.02 s, then
    // leaves the system paused. `restart` first clears it and goes back to the
    // start of its cycle.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

public:  // queries
    [[nodiscard]] bool isPlaying() const noexcept { return state == State::Playing && !paused; }
    [[nodiscard]] bool isPaused() const noexcept { return paused; }
    // Stopped, not paused, and no particle left.
    [[nodiscard]] bool isStopped() const noexcept {
        return state == State::Stopped && !paused && live.empty();
    }
    [[nodiscard]] bool isEmitting() const noexcept { return isPlaying() && emitting; }
    [[nodiscard]] int particleCount() const noexcept { return static_cast<int>(live.size()); }
    // Seconds into the current cycle, in simulation time.
    [[nodiscard]] float time() const noexcept { return cycleTime; }
    [[nodiscard]] float duration() const noexcept { return main.duration; }
    // Copies up to out.size() live particles into `out`; returns how many.
    [[nodiscard]] int GetParticles(std::span<Particle> out) const noexcept;
    // Replaces the live particles with the first `size` of `particles` (all
    // when size is negative); dead ones and those above maxParticles are dropped.
    void SetParticles(std::span<const Particle> particles, int size = -1);

public:  // settings
    MainModule main;
    EmissionModule emission;

public:  // the frame step, run by the "Particles" system
    void Advance(float deltaSeconds);

private:
    enum class State { Stopped, Playing };
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    void Restart() noexcept;
    // One step of simulation time (already scaled by simulationSpeed).
    void Step(float seconds);
    void AgeParticles(float seconds);
    void EmitOverTime(float seconds);
    void EmitOne();

    State state = State::Stopped;
    bool paused = false;
    bool emitting = false;
    float cycleTime = 0;
    float emissionDebt = 0;  // fraction of a particle owed by the rate
    std::vector<Particle> live;
};

}  // namespace engine
