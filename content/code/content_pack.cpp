#include "content/code/content_pack.h"

#include "content/code/boot_scene.h"
#include "content/code/core_templates.h"
#include "content/code/language_templates.h"
#include "content/code/services_templates.h"
#include "content/code/text_templates.h"
#include "content/code/ui_templates.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"

namespace content {

std::filesystem::path DefaultContentFolder() { return HUNT_CONTENT_DIR; }

void RegisterContent(const std::filesystem::path& folder) {
    engine::Resources::SetContentRoot(folder);
    RegisterCoreTemplates();
    RegisterLanguageTemplates();
    RegisterServicesTemplates();
    RegisterUiTemplates();
    RegisterTextTemplates();
    engine::SceneManager::RegisterScene(kFirstScene, BuildBootScene);
}

}  // namespace content
