/*
 * Registers the template that puts the player services on one object as sibling components, where
 * the host can find them while it is being constructed. A further service that the host looks up
 * there has to be added above the host.
 */
#include "content/code/services/services_templates.h"

#include "content/code/content_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/data/milestone_content_manager.h"
#include "game/services/ab_test_manager.h"
#include "game/services/content_manager.h"
#include "game/services/swrve_events_controller.h"
#include "game/services/swrve_manager.h"

namespace content {

void RegisterServicesTemplates() {
    // The host comes last: its OnConstruct looks up the siblings.
    engine::Resources::RegisterTemplate(SWRVEManager::kResourcePath, [](engine::GameObject& root) {
        root.AddComponent<ABTestManager>();
        root.AddComponent<ContentManager>();
        root.AddComponent<MilestoneContentManager>();
        root.AddComponent<SwrveEventsController>();
        root.AddComponent<SWRVEManager>();
    });
}

static const ContentRegistration kServicesTemplates{"services", &RegisterServicesTemplates};

}  // namespace content
