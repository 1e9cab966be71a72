/*
 * Adds a warm-up to the base pool: a system made for the cache is switched on and played, then
 * stopped and switched off a frame later. The routine holds a Ref and resolves it again after the
 * wait, because the system may be gone by then.
 */
#include "game/fx/effects/blood_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"

engine::ParticleSystem* BloodPool::AddNewObject(bool cache) {
    engine::ParticleSystem* made = BasePool<engine::ParticleSystem>::AddNewObject(cache);
    particles = made;
    if (cache && made != nullptr) StartRoutine(CachePass(made));
    return made;
}

engine::Routine BloodPool::CachePass(engine::Ref<engine::ParticleSystem> system) {
    if (engine::ParticleSystem* blood = system.Get()) {
        blood->gameObject().SetActive(true);
        blood->Play();
    }
    co_await engine::NextFrame{};
    engine::ParticleSystem* blood = system.Get();
    if (blood == nullptr) co_return;
    // Taken from the pool in the meantime: its new owner runs it now.
    const bool stillPooled =
        std::any_of(pooledObjects.begin(), pooledObjects.end(),
                    [blood](const engine::Ref<engine::ParticleSystem>& idle) { return idle.Get() == blood; });
    // Stopping it here would cut off an effect in use.
    if (!stillPooled) co_return;
    blood->Stop();
    blood->gameObject().SetActive(false);
}
