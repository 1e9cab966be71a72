/*
 * Builds the holder object from its resource and collects the services beside it. OnConstruct
 * publishes the instance, which is why SwrveEventsController::Create can ignore the pointer
 * CreateFromResource returns and read the instance afterwards.
 */
#include "game/services/swrve_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/data/milestone_content_manager.h"
#include "game/services/ab_test_manager.h"
#include "game/services/content_manager.h"
#include "game/services/swrve_events_controller.h"

void SWRVEManager::OnConstruct() {
    // Replaces any earlier holder without a check, so the instance is the one constructed last.
    instance = engine::Ref<SWRVEManager>(this);
    abTestManager = engine::Ref<ABTestManager>(GetComponent<ABTestManager>());
    contentManager = engine::Ref<ContentManager>(GetComponent<ContentManager>());
    milestoneContentManager = engine::Ref<MilestoneContentManager>(GetComponent<MilestoneContentManager>());
    swrveEventsController = engine::Ref<SwrveEventsController>(GetComponent<SwrveEventsController>());
}

SWRVEManager* SWRVEManager::CreateFromResource() {
    const engine::Template* resource = engine::Resources::LoadTemplate(kResourcePath);
    if (resource == nullptr) return nullptr;
    return engine::Instantiate(*resource).GetComponent<SWRVEManager>();
}

static const StaticReset kReset{"SWRVEManager", &SWRVEManager::ResetForTesting};
