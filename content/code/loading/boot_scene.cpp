#include "content/code/loading/boot_scene.h"

#include <string>

#include "content/code/content_pack.h"
#include "content/code/content_registration.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace content {

void BootHeartbeat::OnFirstFrame() {
    engine::Log("[Boot] first frame");
}

void BootHeartbeat::FrameUpdate() {
    // Once a second of game time, so a long run stays readable.
    if (engine::Time::time() < nextReportSeconds) return;
    nextReportSeconds = engine::Time::time() + 1.0;
    engine::Log("[Boot] frame " + std::to_string(engine::Time::frameCount()) + " at " +
                std::to_string(static_cast<int>(engine::Time::time())) + " s");
}

void BuildBootScene() {
    engine::GameObject::Create("Boot").AddComponent<BootHeartbeat>();
}

static const ContentRegistration kBootScene{
    "boot", [] { engine::SceneManager::RegisterScene(kFirstScene, BuildBootScene); }};

}  // namespace content
