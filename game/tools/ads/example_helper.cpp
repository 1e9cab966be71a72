/*
 * Thin forwards to the engine's scene manager that let the sample's screens read and load scenes
 * by name.
 */
#include "game/tools/ads/example_helper.h"

#include "engine/core/scene_manager.h"

namespace Vexmo::Ads::Example {

std::string ExampleHelper::GetCurrentSceneName() {
    return engine::SceneManager::ActiveSceneName();
}

void ExampleHelper::LoadLevel(std::string_view sceneName) {
    engine::SceneManager::LoadScene(sceneName);
}

}  // namespace Vexmo::Ads::Example
