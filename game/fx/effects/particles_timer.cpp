/*
 * Turns one time value into a simulation speed: multiplier 2, time 0.8 and maxTimeScale 1 give 1,
 * not 1.6.
 */
#include "game/fx/effects/particles_timer.h"

#include <algorithm>

void ParticlesTimer::SetTime(float time) {
    const float speed = std::clamp(multiplier * time, 0.0f, maxTimeScale);
    for (const engine::Ref<engine::ParticleSystem>& handle : particles) {
        engine::ParticleSystem* system = handle.Get();
        if (system != nullptr && system->isPlaying()) system->main.simulationSpeed = speed;
    }
}
