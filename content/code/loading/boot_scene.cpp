#include "content/code/loading/boot_scene.h"

#include "content/code/ads/age_tag_window_layout.h"
#include "content/code/content_pack.h"
#include "content/code/content_registration.h"
#include "content/code/loading/loader_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/ads/age_tag_window_example.h"
#include "game/loading/startup/main_loader.h"

namespace content {

void BuildBootScene() {
    engine::GameObject& root = engine::GameObject::Create("MainLoader");
    BuildStoneScreen(root);
    AgeTagWindowExample& window = BuildAgeTagWindow(root);

    auto& loader = root.AddComponent<MainLoader>();
    loader.stoneTop = root.transform().Find("StoneTop")->gameObject();
    loader.stoneBottom = root.transform().Find("StoneBottom")->gameObject();
    loader.AgeTagWindow = window;
    loader.firstRunCollection = {MapShaders(1)};
}

static const ContentRegistration kBootScene{
    "boot", [] { engine::SceneManager::RegisterScene(kFirstScene, BuildBootScene); }};

}  // namespace content
