// The trigger relay and the editor attributes.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/core/collision_detector.h"
#include "game/core/enum_property_attribute.h"
#include "game/core/min_max_slider.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step a frame

// The call target for the detector: it counts how often it was called, so a test can tell one
// relay from two.
class Gate final : public engine::Component {
public:
    void Opened() { ++opened; }
    // The detector holds the method as text, so "Opened" has to be entered in the table under that
    // spelling. The base call comes first to keep what Component declares itself.
    void DeclareMethods(engine::MethodTable& table) const override {
        Component::DeclareMethods(table);
        table.Add("Opened", &Gate::Opened);
    }
    int opened = 0;
};

class CollisionDetectorTest : public ::testing::Test {
protected:
    // Builds a trigger box of side 2 around the origin, reaching from -1 to 1 on each axis, and
    // leaves the ball outside it at x = -3. The ball is kinematic, so the tests place it
    // themselves through MoveBall.
    CollisionDetectorTest() {
        engine::GameObject& zone = engine::GameObject::Create("zone");
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        detector = &zone.AddComponent<CollisionDetector>();
        gate = &engine::GameObject::Create("gate").AddComponent<Gate>();
        detector->script = *gate;
        detector->methodName = "Opened";

        ball = &engine::GameObject::Create("ball");
        ball->AddComponent<engine::SphereCollider>();
        ball->AddComponent<engine::Rigidbody>().isKinematic = true;
        MoveBall(-3);
    }
    void MoveBall(float x) { ball->transform().SetPosition({x, 0, 0}); }

    // Declared first so that the engine exists before the constructor body creates objects. The
    // pointers below are plain references to components and objects that the fixture doesn't
    // delete.
    engine::Engine engine;
    CollisionDetector* detector = nullptr;
    Gate* gate = nullptr;
    engine::GameObject* ball = nullptr;
};

TEST_F(CollisionDetectorTest, RelaysTheFirstEntryOnceAndSwitchesItselfOff) {
    // A frame with the ball still outside, so that the move to 0 counts as an entry.
    engine.RunFrame(kStep);
    MoveBall(0);
    engine.RunFrame(kStep);
    EXPECT_EQ(gate->opened, 1);  // the call ran in the frame's delayed calls, after the physics step
    EXPECT_FALSE(detector->gameObject().activeSelf());

    // The ball leaves and comes back while the detector's object is inactive. Three frames give a
    // delayed call time to run, and the count must still be 1.
    MoveBall(-3);
    engine.RunFrame(kStep);
    MoveBall(0);
    engine.RunFrames(3, kStep);
    EXPECT_EQ(gate->opened, 1);

    detector->gameObject().SetActive(true);  // activated again with the ball inside: a new entry
    engine.RunFrames(2, kStep);
    EXPECT_EQ(gate->opened, 2);
}

TEST_F(CollisionDetectorTest, TwoCollidersEnteringInOneStepRelayOnce) {
    engine::GameObject& other = engine::GameObject::Create("other");
    other.AddComponent<engine::SphereCollider>();
    other.AddComponent<engine::Rigidbody>().isKinematic = true;
    other.transform().SetPosition({3, 0, 0});
    engine.RunFrame(kStep);

    // Both bodies jump into the box between two frames, to x = 0 and x = 0.5, so one physics step
    // reports two entries. The second frame would show a late second call.
    MoveBall(0);
    other.transform().SetPosition({0.5f, 0, 0});
    engine.RunFrames(2, kStep);
    EXPECT_EQ(gate->opened, 1);
}

struct Seasons final : Enumeration {
    static inline const std::vector<std::string> items{"day", "night", "Random"};
};

TEST(InspectorAttributes, EnumPropertyOffersTheItemsOfAnEnumerationType) {
    struct Case {
        const char* name;
        EnumPropertyAttribute attribute;
        std::vector<std::string> items;
    };
    // A type derived from Enumeration hands over its static items, a list is taken as it is, and
    // another type such as int yields a single entry asking for an Enumeration.
    const Case cases[] = {
        {"an Enumeration", EnumPropertyAttribute(std::type_identity<Seasons>{}), {"day", "night", "Random"}},
        {"any other type", EnumPropertyAttribute(std::type_identity<int>{}), {"Assign Enumeration Type"}},
        {"a text array", EnumPropertyAttribute(std::vector<std::string>{"a", "b"}), {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.attribute.items, c.items);
        EXPECT_EQ(c.attribute.selected, 0);
    }

    const MinMaxSliderAttribute pitch(0, 2);
    EXPECT_FLOAT_EQ(pitch.min, 0);
    EXPECT_FLOAT_EQ(pitch.max, 2);
}

}  // namespace
