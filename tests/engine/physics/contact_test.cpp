/*
 * Builds tiny scenes, runs the engine a frame at a time and compares the contact journal with the
 * exact lines expected. ContactRecorder components write those lines as listener, callback, other
 * side and frame number, so both the order and the timing of callbacks are pinned down. The
 * trigger tests share one zone and ball, while the rule and collision tests place their own
 * objects. Place takes no engine, so an engine has to exist before a scene is built. The journal
 * outlives a single engine, which is why tests without the fixture clear it themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/physics_test_support.h"

namespace enginetest {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using Journal = std::vector<std::string>;

constexpr float kContactStep = 0.02f;  // one physics step per frame

// A static trigger box 2 units wide at the origin, and a ball of radius 0.5
// on a kinematic body, each with a recorder.
struct TriggerAndBall {
    // The zone is created before the ball, and that order decides whose line comes first in the
    // journal: the zone's, until one side leaves the scene and joins again.
    TriggerAndBall() {
        GameObject& zone = Place("zone", {});
        trigger = &zone.AddComponent<BoxCollider>();
        trigger->size = {2, 2, 2};
        trigger->isTrigger = true;
        zone.AddComponent<ContactRecorder>("zone");

        GameObject& ballObject = Place("ball", {-3, 0, 0});
        ball = &ballObject.AddComponent<SphereCollider>();
        // A body on one side is what makes this pair count at all; a static trigger and a static
        // solid stay silent, as the table in WhoHearsWhat shows.
        ballObject.AddComponent<Rigidbody>().isKinematic = true;
        ballObject.AddComponent<ContactRecorder>("ball");
    }
    void MoveBall(float x) const { ball->transform().SetPosition({x, 0, 0}); }

    // Both pointers only borrow what the scene owns. After the ball's object is destroyed, `ball`
    // dangles and MoveBall must not be called.
    BoxCollider* trigger;
    SphereCollider* ball;
};

// Base classes are constructed in the order listed, so the fixture with its engine is ready before
// TriggerAndBall places objects. Swapping the two bases would build the scene first.
class PhysicsTrigger : public PhysicsTest, public TriggerAndBall {};

TEST_F(PhysicsTrigger, EntersAndExitsInThePhysicsStepOfTheFrame) {
    engine.RunFrame(kContactStep);
    EXPECT_TRUE(ContactJournal().empty()) << "apart at x = -3";

    MoveBall(-1.4f);  // the ball's edge is 0.1 inside the box
    engine.RunFrame(kContactStep);
    EXPECT_EQ(ContactJournal(), (Journal{"zone.OnTriggerEnter(ball)@2", "ball.OnTriggerEnter(zone)@2"}));

    engine.RunFrame(kContactStep);
    EXPECT_EQ(ContactJournal().size(), 2u) << "staying inside says nothing";

    // At x = 3 the ball's near edge is at 2.5, well past the box face at 1. The journal was not
    // cleared, so the exit lines of frame 4 follow the entry lines of frame 2.
    MoveBall(3);
    engine.RunFrame(kContactStep);
    EXPECT_EQ(ContactJournal(), (Journal{"zone.OnTriggerEnter(ball)@2", "ball.OnTriggerEnter(zone)@2",
                                         "zone.OnTriggerExit(ball)@4", "ball.OnTriggerExit(zone)@4"}));
}

TEST_F(PhysicsTrigger, FrameWithoutAStepWaitsForTheNextStep) {
    MoveBall(0);
    engine.RunFrame(0.01f);  // half a step owed: no step this frame
    EXPECT_TRUE(ContactJournal().empty());
    engine.RunFrame(0.01f);
    // The number after @ counts frames, not physics steps: two halves of 0.01 make up the first
    // step, and it runs in frame 2.
    EXPECT_EQ(ContactJournal(), (Journal{"zone.OnTriggerEnter(ball)@2", "ball.OnTriggerEnter(zone)@2"}));
}

TEST_F(PhysicsTrigger, SwitchingOffEndsSilentlyAndSwitchingOnEntersAgain) {
    MoveBall(0);
    engine.RunFrame(kContactStep);
    // ContactJournal returns the journal itself, so clearing it here leaves only lines from later
    // frames for the checks below.
    ContactJournal().clear();

    trigger->SetEnabled(false);
    engine.RunFrame(kContactStep);
    EXPECT_TRUE(ContactJournal().empty()) << "no exit for a collider that stopped taking part";
    trigger->SetEnabled(true);
    engine.RunFrame(kContactStep);
    // The side that joined the scene first hears first: the zone joined again after the ball.
    EXPECT_EQ(ContactJournal(), (Journal{"ball.OnTriggerEnter(zone)@3", "zone.OnTriggerEnter(ball)@3"}));

    // Off and on again between two steps still makes a new contact.
    ContactJournal().clear();
    // Leaving and rejoining puts the ball behind the zone again in joining order, so this time the
    // zone hears first, the reverse of the check above.
    ball->gameObject().SetActive(false);
    ball->gameObject().SetActive(true);
    engine.RunFrame(kContactStep);
    EXPECT_EQ(ContactJournal(), (Journal{"zone.OnTriggerEnter(ball)@4", "ball.OnTriggerEnter(zone)@4"}));

    ContactJournal().clear();
    engine::DestroyImmediate(ball->gameObject());
    engine.RunFrame(kContactStep);
    EXPECT_TRUE(ContactJournal().empty()) << "a destroyed side ends its contacts silently";
}

// Relays the first entry by name and switches its own object off, as the
// game's trigger relay does.
class RelayOnce final : public engine::Component, public engine::PhysicsListener {
public:
    // The count goes up before the object is switched off, so a second delivery of the same entry
    // would show up as 2.
    void OnTriggerEnter(engine::Collider& /*other*/) override {
        ++relayed;
        gameObject().SetActive(false);
    }
    int relayed = 0;
};

// The zone's recorder was added before the relay and has already written its line when the relay
// switches the zone off. Frames 2 and 3 then run with the zone inactive and must add nothing.
TEST_F(PhysicsTrigger, ListenerThatSwitchesItsObjectOffRelaysOnce) {
    auto& relay = trigger->gameObject().AddComponent<RelayOnce>();
    MoveBall(0);
    engine.RunFrames(3, kContactStep);
    EXPECT_EQ(relay.relayed, 1);
    EXPECT_EQ(ContactJournal(), (Journal{"zone.OnTriggerEnter(ball)@1", "ball.OnTriggerEnter(zone)@1"}))
        << "the other side hears the entry the relay answered, and no exit";

    trigger->gameObject().SetActive(true);
    engine.RunFrame(kContactStep);
    EXPECT_EQ(relay.relayed, 2) << "active again while still inside: a new entry";
}

// Destroys the other object in the middle of delivery, so whoever delivers the contact must look
// again at whether that side still exists before telling it.
class DestroyOther final : public engine::Component, public engine::PhysicsListener {
public:
    void OnTriggerEnter(engine::Collider& other) override { engine::DestroyImmediate(other.gameObject()); }
};

class Throwing final : public engine::Component, public engine::PhysicsListener {
public:
    void OnTriggerEnter(engine::Collider& /*other*/) override { throw std::runtime_error("listener failed"); }
};

// The zone's listeners run in the order they were added: the recorder writes its line, Throwing
// fails, and DestroyOther still gets its turn. The missing ball line proves that the exception did
// not keep the later listener from running.
TEST_F(PhysicsTrigger, ListenersMayDestroyTheOtherSideOrThrow) {
    trigger->gameObject().AddComponent<Throwing>();
    trigger->gameObject().AddComponent<DestroyOther>();
    const QuietLog log;
    MoveBall(0);
    engine.RunFrame(kContactStep);
    EXPECT_TRUE(log.Contains("listener failed"));
    EXPECT_EQ(ContactJournal(), (Journal{"zone.OnTriggerEnter(ball)@1"}))
        << "the ball was destroyed before its side was told";
    // Another step with the ball gone must neither repeat the entry nor report an exit, so the
    // count stays at 1.
    engine.RunFrame(kContactStep);
    EXPECT_EQ(ContactJournal().size(), 1u);
}

// Every round expects @1, so neither the frame count nor a contact may carry over from the
// previous round's engine. The scene comes after the engine because its constructor places
// objects.
TEST(PhysicsTriggerEngines, EachEngineGetsItsOwnStep) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ContactJournal().clear();
        engine::Engine engine;
        const TriggerAndBall scene;
        scene.MoveBall(0);
        engine.RunFrame(kContactStep);
        EXPECT_EQ(ContactJournal(), (Journal{"zone.OnTriggerEnter(ball)@1", "ball.OnTriggerEnter(zone)@1"}));
    }
}

// ---- which pairs are watched ----

struct BodyKind {
    // A default BodyKind means no body at all; `isKinematic` counts only when `present` is true.
    bool present = false;
    bool isKinematic = true;
};

// Returns null when the kind asks for no body, so a caller that uses the result has to check it.
// Gravity is off to keep a dynamic body where the case put it.
Rigidbody* AddBody(GameObject& object, BodyKind kind) {
    if (!kind.present) return nullptr;
    auto& body = object.AddComponent<Rigidbody>();
    body.isKinematic = kind.isKinematic;
    body.useGravity = false;
    return &body;
}

// The table holds two rules. A trigger pair is reported if either side has a body, even a
// kinematic one; a pair of solids is reported only if one side is dynamic. Only `a` is ever a
// trigger, and an empty journal means that nobody hears anything.
TEST(PhysicsContactRules, WhoHearsWhat) {
    const BodyKind none;
    const BodyKind kinematic{true, true};
    const BodyKind dynamic{true, false};
    struct Case {
        const char* name;
        bool aIsTrigger;
        BodyKind aBody;
        BodyKind bBody;
        Journal expected;
    };
    const Case cases[] = {
        {"static trigger, static solid", true, none, none, {}},
        {"static trigger, kinematic solid",
         true,
         none,
         kinematic,
         {"a.OnTriggerEnter(b)@1", "b.OnTriggerEnter(a)@1"}},
        {"kinematic trigger, static solid",
         true,
         kinematic,
         none,
         {"a.OnTriggerEnter(b)@1", "b.OnTriggerEnter(a)@1"}},
        {"kinematic solid, static solid", false, kinematic, none, {}},
        {"two kinematic solids", false, kinematic, kinematic, {}},
        {"dynamic solid, static solid",
         false,
         dynamic,
         none,
         {"a.OnCollisionEnter(b)@1", "b.OnCollisionEnter(a)@1"}},
        {"static solid, dynamic solid",
         false,
         none,
         dynamic,
         {"a.OnCollisionEnter(b)@1", "b.OnCollisionEnter(a)@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactJournal().clear();
        // A new engine for each case restarts the frame count, which lets every expected line end
        // in @1.
        engine::Engine engine;
        GameObject& a = Place("a", {});
        a.AddComponent<BoxCollider>().isTrigger = c.aIsTrigger;
        AddBody(a, c.aBody);
        a.AddComponent<ContactRecorder>("a");
        GameObject& b = Place("b", {0.5f, 0, 0});
        b.AddComponent<SphereCollider>();
        AddBody(b, c.bBody);
        b.AddComponent<ContactRecorder>("b");
        engine.RunFrame(kContactStep);
        EXPECT_EQ(ContactJournal(), c.expected);
    }
}

// Only pairs with a body on one side at least are tried; the contacts still
// come in the order of a walk over every pair (first collider by creation,
// then the second), wherever the bodies stand among static colliders.
TEST(PhysicsContactRules, TwoDimensionalPairsComeInCreationOrder) {
    struct Member {
        const char* name;
        bool isTrigger;
        // No value means a collider without a Rigidbody2D, which is a static one.
        std::optional<engine::RigidbodyType2D> body;
    };
    const Member members[] = {
        {"s1", true, std::nullopt},  {"d1", false, engine::RigidbodyType2D::Dynamic},
        {"s2", false, std::nullopt}, {"k1", true, engine::RigidbodyType2D::Kinematic},
        {"s3", false, std::nullopt},
    };
    engine::Engine engine;
    ContactJournal().clear();
    // This call names no engine, so the usual gravity is put back straight after the frame, ahead
    // of the check, and later tests don't inherit zero.
    engine::Physics2D::SetGravity({0, 0});
    for (const Member& member : members) {
        // Everything stands at the origin, so every pair overlaps and only the pairing rules
        // decide which ones are reported.
        GameObject& object = Place(member.name, {});
        object.AddComponent<engine::BoxCollider2D>().isTrigger = member.isTrigger;
        if (member.body) object.AddComponent<engine::Rigidbody2D>().bodyType = *member.body;
        object.AddComponent<ContactRecorder>(member.name);
    }
    engine.RunFrame(kContactStep);
    engine::Physics2D::SetGravity({0, -9.81f});
    // Five colliders make ten pairs. The three among s1, s2 and s3 have no body and are skipped,
    // and the other seven give two lines each, 14 in all. Walking from s1 yields d1 and k1, from
    // d1 yields s2, k1 and s3, from s2 yields k1, and from k1 yields s3. A pair is a trigger
    // contact if either side is a trigger, so d1 with k1 is one although d1 is solid.
    const Journal expected = {
        "s1.OnTriggerEnter2D(d1)@1",   "d1.OnTriggerEnter2D(s1)@1",   "s1.OnTriggerEnter2D(k1)@1",
        "k1.OnTriggerEnter2D(s1)@1",   "d1.OnCollisionEnter2D(s2)@1", "s2.OnCollisionEnter2D(d1)@1",
        "d1.OnTriggerEnter2D(k1)@1",   "k1.OnTriggerEnter2D(d1)@1",   "d1.OnCollisionEnter2D(s3)@1",
        "s3.OnCollisionEnter2D(d1)@1", "s2.OnTriggerEnter2D(k1)@1",   "k1.OnTriggerEnter2D(s2)@1",
        "k1.OnTriggerEnter2D(s3)@1",   "s3.OnTriggerEnter2D(k1)@1",
    };
    EXPECT_EQ(ContactJournal(), expected);
}

TEST(PhysicsContactRules, CompoundBodiesAndDisabledListeners) {
    engine::Engine engine;
    ContactJournal().clear();
    GameObject& zone = Place("zone", {});
    zone.AddComponent<BoxCollider>().isTrigger = true;
    zone.AddComponent<ContactRecorder>("zone").SetEnabled(false);  // disabled listeners hear too

    // A body with two child colliders: they never pair with each other, and
    // the body's object hears what its children touch.
    GameObject& body = Place("body", {});
    // The body stands at the origin unturned, so parenting the children to it leaves them where
    // they were placed.
    body.AddComponent<Rigidbody>().isKinematic = true;
    body.AddComponent<ContactRecorder>("body");
    GameObject& left = Place("left", {-0.5f, 0, 0});
    left.transform().SetParent(&body.transform());
    left.AddComponent<SphereCollider>();
    GameObject& right = Place("right", {5, 0, 0});
    right.transform().SetParent(&body.transform());
    right.AddComponent<SphereCollider>().isTrigger = true;
    right.AddComponent<ContactRecorder>("right");

    engine.RunFrame(kContactStep);
    // The two sides are named differently: the zone is told which child collider touched it,
    // `left`, while the call for the other side reaches the object that holds the Rigidbody.
    // `right` is far from the zone and stays silent.
    EXPECT_EQ(ContactJournal(), (Journal{"zone.OnTriggerEnter(left)@1", "body.OnTriggerEnter(zone)@1"}));
}

// ---- solid contacts of moving bodies ----

TEST(PhysicsCollision, FallingBodyReportsOneEnterAndPassesOn) {
    engine::Engine engine;
    ContactJournal().clear();
    GameObject& floor = Place("floor", {0, -1, 0});
    floor.AddComponent<BoxCollider>().size = {10, 1, 10};
    floor.AddComponent<ContactRecorder>("floor");

    // The stone's bottom starts at -0.25, so 0.25 separates it from the floor's top. One step of
    // about 0.2 leaves it near -0.45, still clear, and the second step crosses.
    GameObject& stone = Place("stone", {0, 0, 0});
    stone.AddComponent<SphereCollider>().radius = 0.25f;
    auto& body = stone.AddComponent<Rigidbody>();
    body.velocity = {0, -10, 0};  // 0.2 units a step
    stone.AddComponent<ContactRecorder>("stone");

    engine.RunFrames(30, kContactStep);
    // The floor's top is at y = -0.5; the stone's bottom passes it in step 2
    // (centre near -0.41), and the stone falls on through the floor.
    EXPECT_EQ(ContactJournal(),
              (Journal{"floor.OnCollisionEnter(stone)@2", "stone.OnCollisionEnter(floor)@2"}));
    // Thirty steps of at least 0.2 carry the stone 6 units or more, so a height above -5 would
    // mean that something had held it up.
    EXPECT_LT(stone.transform().position().y, -5) << "contacts do not stop 3D bodies";
}

// A mesh counts as a thin surface, not a volume. In the crate, a ball reaching from x = 19.5 to
// 20.5 touches nothing, while one from 21.3 to 22.3 cuts the wall. Over the ground, a radius of
// 0.5 touches from a height of 0.4 but not from 0.51.
TEST(PhysicsCollision, MeshCollidersTouchByTheirSurface) {
    struct Case {
        const char* name;
        Vector3 ballPosition;
        float ballRadius;
        bool touches;
    };
    const Case cases[] = {
        {"resting into the ground", {3, 0.4f, -2}, 0.5f, true},
        {"just above the ground", {3, 0.51f, -2}, 0.5f, false},
        {"beyond the ground's edge", {10.6f, 0, 0}, 0.5f, false},
        {"wholly inside a closed mesh", {20, 0, 0}, 0.5f, false},
        {"across a closed mesh's wall", {21.8f, 0, 0}, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactJournal().clear();
        engine::Engine engine;
        Place("ground", {}).AddComponent<engine::MeshCollider>().sharedMesh = GroundMesh(10);
        Place("crate", {20, 0, 0}, {}, {4, 4, 4}).AddComponent<engine::MeshCollider>().sharedMesh = BoxMesh();
        GameObject& ball = Place("ball", c.ballPosition);
        ball.AddComponent<SphereCollider>().radius = c.ballRadius;
        // The body must be dynamic, since solid pairs without one are not reported. Gravity is off
        // because one case clears the ground by just 0.01.
        ball.AddComponent<Rigidbody>().useGravity = false;
        ball.AddComponent<ContactRecorder>("ball");
        engine.RunFrame(kContactStep);
        // Only the ball has a recorder, so any line at all means that it touched one of the two
        // meshes.
        EXPECT_EQ(!ContactJournal().empty(), c.touches);
    }
}

}  // namespace
}  // namespace enginetest
