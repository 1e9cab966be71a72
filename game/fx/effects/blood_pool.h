#pragma once
// The pool of blood particle systems. Those made while the scene loads get one
// frame of play at once (the cache pass), so that their first real use does not
// stall; a pool that runs dry during play makes one more without it.

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/graphics/particle_system.h"
#include "game/core/base_pool.h"

class BloodPool final : public BasePool<engine::ParticleSystem> {
public:  // commands
    engine::ParticleSystem* AddNewObject(bool cache) override;

public:                                             // state
    engine::Ref<engine::ParticleSystem> particles;  // the last one made

private:
    engine::Routine CachePass(engine::Ref<engine::ParticleSystem> system);
};
