// The shipped analytics holder "SWRVE": made only when a service asks for it,
// with its five components, the host's references to its siblings and the
// instances the services publish.

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/core/static_reset.h"
#include "game/data/milestone_content_manager.h"
#include "game/services/ab_test_manager.h"
#include "game/services/content_manager.h"
#include "game/services/swrve_events_controller.h"
#include "game/services/swrve_manager.h"

namespace {

// Gives each test cleared statics and registered content, so the holder cannot be left over from
// an earlier test. The engine member outlives the clean-up in the destructor's body.
class ServicesPackTest : public ::testing::Test {
protected:
    ServicesPackTest() {
        ResetGameStatics();
        content::RegisterContent();
    }
    ~ServicesPackTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }
    engine::Engine engine;
};

TEST_F(ServicesPackTest, TheHolderIsMadeOnFirstRequestWithItsFiveComponents) {
    engine.RunFrame();
    // Checked after a frame has run, so that anything started by the engine would have had its
    // chance to make the holder.
    EXPECT_FALSE(SWRVEManager::instance) << "nothing asks for it at start";

    // Asking for this one service builds the whole holder, and the host then publishes itself
    // through its static instance.
    SwrveEventsController* events = SwrveEventsController::Instance();
    ASSERT_NE(events, nullptr);
    SWRVEManager* host = SWRVEManager::instance.Get();
    ASSERT_NE(host, nullptr);
    engine::GameObject& holder = host->gameObject();
    EXPECT_EQ(&events->gameObject(), &holder);
    EXPECT_EQ(host->swrveEventsController.Get(), events);
    EXPECT_EQ(host->contentManager.Get(), holder.GetComponent<ContentManager>());
    EXPECT_EQ(host->abTestManager.Get(), holder.GetComponent<ABTestManager>());
    EXPECT_EQ(host->milestoneContentManager.Get(), holder.GetComponent<MilestoneContentManager>());
    // The comparisons above would also pass with null on both sides, if a component and the
    // reference to it were both absent. These checks rule that out.
    EXPECT_NE(host->contentManager.Get(), nullptr);
    EXPECT_NE(host->abTestManager.Get(), nullptr);
    EXPECT_NE(host->milestoneContentManager.Get(), nullptr);

    // The services are asked for only after the holder exists, and each must hand back the
    // component already on it.
    EXPECT_EQ(ContentManager::Instance(), host->contentManager.Get()) << "the same holder, not a second one";
    EXPECT_EQ(ABTestManager::Instance(), host->abTestManager.Get());
    EXPECT_EQ(SwrveEventsController::Instance(), events);
}

}  // namespace
