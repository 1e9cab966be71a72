/*
 * Restyles live particles by how far the player's yaw lies from each one's random angle. Enable
 * starts it, and LateFrameUpdate repeats Step while `update` is set. Step copies the particles
 * out, changes size and colour, and writes them back. The two vectors share their indices, so an
 * angle belongs to a slot in the buffer.
 */
#include "game/fx/effects/bokeh.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/random.h"
#include "game/player/look/fps_controller.h"

namespace {

float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void Bokeh::LateFrameUpdate() {
    if (update) Step();
}

void Bokeh::Enable() {
    update = true;
    InitializeIfNeeded();
    Step();
}

void Bokeh::SetSize(float newSize, float newAlpha) {
    globalSize = newSize;
    globalAlpha = newAlpha;
}

void Bokeh::InitializeIfNeeded() {
    const engine::ParticleSystem* system = particles.Get();
    if (system == nullptr) return;
    const auto count = static_cast<size_t>(std::max(0, system->main.maxParticles));
    if (m_Particles.size() >= count && particleModificators.size() >= count) return;
    m_Particles.resize(count);
    particleModificators.resize(count);
    // Growing the buffers draws new angles for the old slots as well.
    for (ParticleModificators& dot : particleModificators)
        dot.range = static_cast<float>(engine::Random::Range(-90, 90));
}

void Bokeh::Step() {
    engine::ParticleSystem* system = particles.Get();
    if (system == nullptr) return;
    InitializeIfNeeded();
    const FPSController* look = FPSController::instance.Get();
    const float yaw = look != nullptr ? look->GetRotationY() : 0.0f;
    const int count = system->GetParticles(std::span<engine::Particle>(m_Particles));
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(i);
        // Counts in units of 5 degrees: 2 degrees off gives 0.4, so the size factor is 0.88 and
        // the alpha factor 0.6. From 5 degrees on, Lerp's clamp holds them at 0.7 and 0.
        const float d = std::fabs(particleModificators[index].range - yaw) / 5.0f;
        engine::Particle& dot = m_Particles[index];
        dot.startSize = globalSize * size * Lerp(1.0f, 0.7f, d);
        dot.startColor = engine::Color(1, 1, 1, alpha * Lerp(1.0f, 0.0f, d) * globalAlpha);
    }
    system->SetParticles(std::span<const engine::Particle>(m_Particles.data(), static_cast<size_t>(count)),
                         count);
}
