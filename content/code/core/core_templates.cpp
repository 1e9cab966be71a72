/*
 * Registers four manager templates by name. Each is a function that adds one component to the root
 * it is given, so registering makes no manager yet.
 */
#include "content/code/core/core_templates.h"

#include "content/code/content_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/time_manager.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/playtime_timer.h"
#include "game/economy/purchaser.h"

namespace content {

void RegisterCoreTemplates() {
    engine::Resources::RegisterTemplate("TimeManager",
                                        [](engine::GameObject& root) { root.AddComponent<TimeManager>(); });
    engine::Resources::RegisterTemplate("PlayerPrefsController", [](engine::GameObject& root) {
        root.AddComponent<PlayerPrefsController>();
    });
    engine::Resources::RegisterTemplate(std::string(PlaytimeTimer::kTemplateName),
                                        [](engine::GameObject& root) { root.AddComponent<PlaytimeTimer>(); });
    engine::Resources::RegisterTemplate(std::string(Purchaser::kTemplateName),
                                        [](engine::GameObject& root) { root.AddComponent<Purchaser>(); });
}

// Constructing this object puts the function on the shared list, from which
// `RunContentRegistrations` calls it. The name sets its turn: "core" runs before "language" and
// "text".
static const ContentRegistration kCoreTemplates{"core", &RegisterCoreTemplates};

}  // namespace content
