#pragma once
// The player services' host component on the resource object "SWRVE": it
// publishes itself as `instance` and holds its sibling services, made with it
// on that object.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class ABTestManager;
class ContentManager;
class MilestoneContentManager;
class SwrveEventsController;

class SWRVEManager final : public engine::Component {
public:
    static constexpr const char* kResourcePath = "SWRVE";

public:  // engine callbacks
    void OnConstruct() override;

public:  // the instance; none until a "SWRVE" object is made
    static inline engine::Ref<SWRVEManager> instance;
    // Instantiates the "SWRVE" resource; none when it is missing or has no SWRVEManager.
    static SWRVEManager* CreateFromResource();
    static void ResetForTesting() { instance = {}; }

public:  // siblings on the same object
    engine::Ref<ABTestManager> abTestManager;
    engine::Ref<ContentManager> contentManager;
    engine::Ref<MilestoneContentManager> milestoneContentManager;
    engine::Ref<SwrveEventsController> swrveEventsController;
};
