#pragma once
// The playback speed of a group of particle systems, set by the QTE parts from
// their particle-speed curves.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/particle_system.h"

class ParticlesTimer final : public engine::Component {
public:  // commands
    // Playing systems take clamp(multiplier × time, 0, maxTimeScale); stopped ones keep theirs.
    void SetTime(float time);

public:  // set in the scene
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    float multiplier = 1;
    float maxTimeScale = 1;
};
