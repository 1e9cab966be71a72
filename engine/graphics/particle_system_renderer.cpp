/*
 * Computes the box that encloses the live particles of the ParticleSystem on the same object,
 * working from a copy of them made on each call.
 */
#include "engine/graphics/particle_system_renderer.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"

namespace engine {

Bounds ParticleSystemRenderer::bounds() const {
    Bounds box{transform().position(), Vector3::zero()};
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr || system->particleCount() == 0) return box;
    std::vector<Particle> particles(static_cast<size_t>(system->particleCount()));
    (void)system->GetParticles(particles);
    for (size_t i = 0; i < particles.size(); ++i) {
        const float half = particles[i].startSize * 0.5f;
        const Bounds cube{particles[i].position, {half, half, half}};
        // The first cube replaces the starting box instead of growing it; otherwise the object's
        // own position would stay inside the bounds after the particles had drifted away. A
        // particle of size 1 at x = 10 covers 9.5 to 10.5.
        if (i == 0) {
            box = cube;
        } else {
            box.Encapsulate(cube);
        }
    }
    return box;
}

}  // namespace engine
