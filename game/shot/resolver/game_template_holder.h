#pragma once
// The mission scene's pools of hit feedback: the hit clouds and the blood
// effects, taken at a hit and given back when they have been shown.
// `instance` is the holder of the running scene; it tests as none once that
// holder is gone, so a later scene never reaches the pools of an old one.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/graphics/particle_system.h"
#include "game/fx/effects/blood_pool.h"
#include "game/shot/resolver/hit_cloud_pool.h"

class GameTemplateHolder final : public engine::Component {
public:  // hit clouds
    [[nodiscard]] HitInfoCloud* GetHitCloud();
    void ReturHitCloudInstant(HitInfoCloud& cloud);
    // Back once the cloud's timer (read now) has run out, in scaled time.
    void ReturnHitCloud(HitInfoCloud& cloud);

public:  // blood
    [[nodiscard]] engine::ParticleSystem* GetBloodParticles();
    void ReturnBloodParticlesInstant(engine::ParticleSystem& blood);
    // Back once the effect has played its duration, in scaled time.
    void ReturnBloodParticles(engine::ParticleSystem& blood);

    static void ResetForTesting() noexcept { instance = nullptr; }

public:
    static inline engine::Ref<GameTemplateHolder> instance;
    engine::Ref<BloodPool> bloodPool;
    engine::Ref<HitCloudPool> hitCloudPool;

protected:
    void OnConstruct() override { instance = this; }

private:
    engine::Routine ReturnCloudLater(engine::Ref<HitInfoCloud> cloud, float seconds);
    engine::Routine ReturnBloodLater(engine::Ref<engine::ParticleSystem> blood, float seconds);
};
