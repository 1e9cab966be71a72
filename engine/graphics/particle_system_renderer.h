#pragma once
// Draws the particles of the ParticleSystem on the same object. Its bounds
// follow the live particles, so a burst that drifts out of view is hidden.

#include "engine/render/renderer.h"

namespace engine {

class ParticleSystemRenderer final : public Renderer {
public:
    // The box around every live particle (each a cube of its size). Without a
    // system or particles: an empty box at the object's position.
    [[nodiscard]] Bounds bounds() const override;
};

}  // namespace engine
