// The privacy sample: one listener however often it is made, set when the
// window closes, and gone with the sample.

#include "game/tools/privacy_policy_example.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/services/privacy_policy.h"

namespace {

using Vexmo::Other::Info::PrivacyPolicy;
using Vexmo::Other::Info::PrivacyPolicyExample;

// The member engine is built before the constructor body and destroyed after the destructor body,
// so both resets of the game's statics run while an engine exists.
class PrivacyPolicyExampleTest : public ::testing::Test {
protected:
    PrivacyPolicyExampleTest() { ResetGameStatics(); }
    ~PrivacyPolicyExampleTest() override { ResetGameStatics(); }

    engine::Engine engine;
};

TEST_F(PrivacyPolicyExampleTest, TheCloseNoticeSetsTheFlagOnceAndLeaves) {
    engine::GameObject& object = engine::GameObject::Create("PrivacyPolicyExample");
    auto& sample = object.AddComponent<PrivacyPolicyExample>();
    engine.RunFrame();
    EXPECT_EQ(PrivacyPolicy::onClosed.Count(), 1U);
    EXPECT_FALSE(sample.brik);

    // No frame runs between this call and the count below, so the sample has to remove its
    // listener while the notice is still being delivered.
    PrivacyPolicy::onClosed.Fire(true);
    EXPECT_TRUE(sample.brik);
    EXPECT_EQ(PrivacyPolicy::onClosed.Count(), 0U) << "the sample stops listening once closed";
    engine.RunFrame();
}

TEST_F(PrivacyPolicyExampleTest, ADestroyedSampleStopsListening) {
    engine::GameObject& object = engine::GameObject::Create("PrivacyPolicyExample");
    (void)object.AddComponent<PrivacyPolicyExample>();
    engine.RunFrame();
    engine::Destroy(object);
    // The object was only marked by Destroy, so the count is read after a frame has carried it
    // out.
    engine.RunFrame();
    EXPECT_EQ(PrivacyPolicy::onClosed.Count(), 0U);
    // Nothing is asserted here: the test passes if firing with no listener left does no harm.
    PrivacyPolicy::onClosed.Fire(false);
}

}  // namespace
