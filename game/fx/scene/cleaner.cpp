/*
 * Walks the root objects of the scene and turns off shadows and probes on the particle renderers
 * below them, in place; nothing keeps the old settings.
 */
#include "game/fx/scene/cleaner.h"

#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system_renderer.h"

void Cleaner::Clean() {
    std::unordered_set<const engine::Transform*> seen;
    for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects()) {
        for (engine::ParticleSystemRenderer* renderer :
             root->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
            // The second part of insert's result is false for a transform already in the set,
            // which skips it.
            if (!seen.insert(&renderer->transform()).second) continue;
            renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
            renderer->receiveShadows = false;
            renderer->reflectionProbeUsage = engine::ReflectionProbeUsage::Off;
            renderer->lightProbeUsage = engine::LightProbeUsage::Off;
        }
    }
}
