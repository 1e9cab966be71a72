#pragma once
// Bokeh dots whose size and alpha follow the player's yaw: a dot shows fully
// only while the view looks its way and fades within 5 degrees of it. The
// game's flow never starts one; scene data may.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/particle_system.h"

class Bokeh final : public engine::Component {
public:
    struct ParticleModificators {
        float range = 0;  // the dot's yaw, degrees: a whole number in -90..89
        int alphaWiggle = 0;
        float time = 0;
    };

public:  // engine callbacks
    void LateFrameUpdate() override;

public:  // commands
    // Starts the steps and takes one at once.
    void Enable();
    void Disable() { update = false; }
    void SetSize(float size, float alpha);

public:  // set in the scene
    engine::Ref<engine::ParticleSystem> particles;
    float size = 1;
    float alpha = 1;
    float wiggleChance = 0;
    float wiggleTime = 0;
    float alphaChange = 1;

public:                                         // state
    std::vector<engine::Particle> m_Particles;  // as long as the system's maximum
    std::vector<ParticleModificators> particleModificators;
    bool update = false;
    float globalSize = 1;
    float globalAlpha = 1;

private:
    void InitializeIfNeeded();
    void Step();
};
