/*
 * Registers one template that adds a `TimeManager` to its root; `RegisterCoreTemplates` must be
 * called directly, as nothing here self-registers.
 */
#include "content/code/core_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/time_manager.h"

namespace content {

void RegisterCoreTemplates() {
    engine::Resources::RegisterTemplate("TimeManager",
                                        [](engine::GameObject& root) { root.AddComponent<TimeManager>(); });
}

}  // namespace content
