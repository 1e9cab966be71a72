/*
 * Checks the 2D physics queries against small scenes whose answers can be worked out by hand:
 * raycasts, point tests, world bounds and the link from a collider to its rigidbody. The table
 * tests share one pattern: a case function builds or alters the scene, a static Physics2D call
 * queries it, and the result is compared with the row. An engine has to exist before a scene is
 * built, because objects are created without being handed one. The setting for hitting triggers
 * outlives an engine, so the test that changes it puts it back.
 */
#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/engine/physics/physics_test_support.h"

namespace enginetest {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vector2;
using engine::Vector3;

// The size is local and gets multiplied by the scale, so size 1 at scale 2 is 2 units wide. The
// collider comes back by reference so that a case can go on to set its offset or trigger flag.
BoxCollider2D& AddBox(const char* name, Vector3 position, Vector2 size, float zDegrees = 0,
                      Vector3 scale = Vector3::one(), int layer = 0) {
    GameObject& object = Place(name, position, {0, 0, zDegrees}, scale);
    object.SetLayer(layer);
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = size;
    return box;
}

TEST(Physics2DRaycast, AgainstEachShapeAtSeveralPoses) {
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* name;
        std::function<void()> build;
        Vector2 origin;
        Vector2 direction;
        float distance;  // of the cast
        bool hits;
        float hitDistance;
        Vector2 normal;
        // The hit distance divided by the cast distance: 4 of 10 gives 0.4. Rows that miss hold 0,
        // which is not compared.
        float fraction;
    };
    const Case cases[] = {
        {"box face",
         [] {
             // Centre 5 less half the width of 2 puts the near face at x = 4.
             AddBox("shape", {5, 0, 0}, {2, 2});
         },
         {0, 0},
         {1, 0},
         10,
         true,
         4,
         {-1, 0},
         0.4f},
        {"box scaled twice",
         [] {
             AddBox("shape", {5, 0, 0}, {1, 1}, 0, {2, 2, 1});
         },
         {0, 0},
         {1, 0},
         10,
         true,
         4,
         {-1, 0},
         0.4f},
        {"box offset",
         [] {
             // The offset moves the centre from 5 to 6, so the near face lies at 5.
             AddBox("shape", {5, 0, 0}, {2, 2}).offset = {1, 0};
         },
         {0, 0},
         {1, 0},
         10,
         true,
         5,
         {-1, 0},
         0.5f},
        {"box turned 45 degrees: its corner first",
         [] {
             // Half the diagonal is root2, so the corner sits at 5 - 1.414 = 3.586. Two faces meet
             // there, and the row pins the normal to the upper left one.
             AddBox("shape", {5, 0, 0}, {2, 2}, 45);
         },
         {0, 0},
         {1, 0},
         10,
         true,
         5 - root2,
         {-1 / root2, 1 / root2},
         (5 - root2) / 10},
        {"circle from below",
         [] {
             // The direction has length 2, yet the distance is in world units: 5 - 1 = 4, not 2.
             Place("shape", {0, 5, 0}).AddComponent<CircleCollider2D>().radius = 1;
         },
         {0, 0},
         {0, 2},
         10,
         true,
         4,
         {0, -1},
         0.4f},
        {"circle scaled by the larger axis",
         [] {
             // The larger of the x and y scales applies: 0.5 * 4 = 2, and 5 - 2 = 3.
             Place("shape", {0, 5, 0}, {}, {1, 4, 1}).AddComponent<CircleCollider2D>().radius = 0.5f;
         },
         {0, 0},
         {0, 1},
         10,
         true,
         3,
         {0, -1},
         0.3f},
        {"start inside: distance 0, facing back",
         [] {
             // The 2D cast reports a collider it starts in, with the reversed cast direction as
             // the normal.
             AddBox("shape", {0, 0, 0}, {2, 2});
         },
         {0.5f, 0},
         {1, 0},
         10,
         true,
         0,
         {-1, 0},
         0},
        {"zero direction inside: a point test",
         [] {
             // With no direction to reverse, the normal stays zero. The 20 units of reach play no
             // part.
             AddBox("shape", {0, 0, 0}, {2, 2});
         },
         {0.5f, 0.5f},
         {0, 0},
         20,
         true,
         0,
         {0, 0},
         0},
        {"zero direction outside",
         [] {
             // The box ends at x = 1, half a unit short of the point, and the reach of 20 does not
             // bridge that gap.
             AddBox("shape", {0, 0, 0}, {2, 2});
         },
         {1.5f, 0},
         {0, 0},
         20,
         false,
         0,
         {},
         0},
        {"short of the box",
         [] {
             AddBox("shape", {5, 0, 0}, {2, 2});
         },
         {0, 0},
         {1, 0},
         3.9f,
         false,
         0,
         {},
         0},
        {"endless cast has no fraction",
         [] {
             // A hit 4 units along an infinite cast reports 0 instead of a share of the distance.
             AddBox("shape", {5, 0, 0}, {2, 2});
         },
         {0, 0},
         {1, 0},
         engine::Mathf::Infinity,
         true,
         4,
         {-1, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per row keeps the colliders of earlier rows out of this cast.
        engine::Engine engine;
        c.build();
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        // This has to be an ASSERT: the checks below read the collider, which a wrong miss would
        // not have.
        ASSERT_EQ(static_cast<bool>(hit), c.hits);
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider()->name(), "shape");
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        ExpectNear(hit.point, c.origin + c.direction.normalized() * c.hitDistance);
        ExpectNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-5f);
    }
}

// The touch reader's hit test: a zero-length cast at a HUD point against
// the widget layers 12, 13, 14, 23 and 29.
TEST(Physics2DPointQuery, HudWidgetLayersAndWhoTakesPart) {
    // Bit n stands for layer n, so the boxes on layers 12 and 23 are included while layer 5 is
    // left out.
    const int widgets = (1 << 12) | (1 << 13) | (1 << 14) | (1 << 23) | (1 << 29);
    struct Case {
        const char* name;
        std::function<void(BoxCollider2D& reload, BoxCollider2D& pause)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"the first joined of two overlapping widgets", [](auto&, auto&) {}, "reload"},
        {"a widget moved to layer 5 is not tested",
         [](auto& reload, auto&) { reload.gameObject().SetLayer(5); }, "pause"},
        {"a disabled collider is not hit", [](auto& reload, auto&) { reload.SetEnabled(false); }, "pause"},
        {"an inactive widget is not hit",
         [](auto& reload, auto& pause) {
             // Both have to go, since either box alone still covers the tested point.
             reload.gameObject().SetActive(false);
             pause.gameObject().SetActive(false);
         },
         "none"},
        {"triggers are hit while queries hit triggers", [](auto& reload, auto&) { reload.isTrigger = true; },
         "reload"},
        {"triggers are skipped when queries skip them",
         [](auto& reload, auto&) {
             reload.isTrigger = true;
             Physics2D::SetQueriesHitTriggers(false);
         },
         "pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        // In x this box spans -1 to 1 and the next one -0.5 to 1.5, so (0.2, 0.1) lies in both.
        // They share a depth too, which leaves the order of creation to decide the winner.
        auto& reload = AddBox("reload", {0, 0, 5}, {2, 2}, 0, Vector3::one(), 12);
        auto& pause = AddBox("pause", {0.5f, 0, 5}, {2, 2}, 0, Vector3::one(), 23);
        c.change(reload, pause);
        const RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.1f}, Vector2::zero(), 20, widgets);
        Collider2D* overlap = Physics2D::OverlapPoint({0.2f, 0.1f}, widgets);
        EXPECT_EQ(hit ? hit.collider()->name() : "none", c.expected);
        EXPECT_EQ(overlap ? overlap->name() : "none", c.expected) << "the point query agrees";
        // Restored in the loop because a plain TEST has no fixture to do it. The checks above are
        // EXPECTs, so a failure still reaches this line.
        Physics2D::SetQueriesHitTriggers(true);
    }
}

TEST(Physics2DBounds, WorldBoxAndLocalSize) {
    engine::Engine engine;
    // At scale 2 the half size (0.6, 0.9) becomes (1.2, 1.8). The offset is scaled as well, so the
    // centre is 3 - 0.1 * 2 = 2.8, while z stays that of the object.
    auto& button = AddBox("pause", {3, 1, 7}, {1.2f, 1.8f}, 0, {2, 2, 1});
    button.offset = {-0.1f, 0};
    const engine::Bounds box = button.bounds();
    ExpectNear(box.center, {2.8f, 1, 7});
    ExpectNear(box.extents, {1.2f, 1.8f, 0});
    EXPECT_FLOAT_EQ(button.size.y, 1.8f) << "the local size is what was set";

    // Bounds stay aligned to the axes, so a turned square needs half its diagonal, 1.414, on both.
    auto& turned = AddBox("turned", {0, 0, 0}, {2, 2}, 45);
    ExpectNear(turned.bounds().extents, {std::sqrt(2.0f), std::sqrt(2.0f), 0});

    // A disabled collider reports a zero box, which is why the game switches
    // one on to measure it.
    button.SetEnabled(false);
    ExpectNear(button.bounds().extents, Vector3::zero());
    EXPECT_FALSE(button.OverlapPoint({2.8f, 1}));
    button.SetEnabled(true);
    EXPECT_TRUE(button.OverlapPoint({2.8f, 1}));
    // The corner is the centre plus the extents: 2.8 + 1.2 = 4.0 and 1 + 1.8 = 2.8.
    EXPECT_TRUE(button.OverlapPoint({4.0f, 2.8f})) << "the corner itself is inside";
}

// Each physics step asks every collider for its body: the kept answer must be
// the walk up the parents after bodies come and go and objects move.
TEST(Physics2DAttachment, TheKeptBodyIsTheOneUpTheParentsAfterEveryChange) {
    engine::Engine engine;
    GameObject& upper = GameObject::Create("upper");
    GameObject& lower = GameObject::Create("lower");
    GameObject& elsewhere = GameObject::Create("elsewhere");
    lower.transform().SetParent(&upper.transform());
    GameObject& part = GameObject::Create("part");
    part.transform().SetParent(&lower.transform());
    auto& collider = part.AddComponent<engine::BoxCollider2D>();
    // Filled by the second step and used by the sixth, which destroys that body.
    engine::Rigidbody2D* upperBody = nullptr;
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on one another, so their order matters. The expected bodies are: none,
    // upper's, lower's, none, upper's, none, and finally the part's own.
    const std::vector<Step> steps = {
        {"no body anywhere", [] {}},
        {"a body on the grandparent", [&] { upperBody = &upper.AddComponent<engine::Rigidbody2D>(); }},
        {"a nearer body on the parent", [&] { lower.AddComponent<engine::Rigidbody2D>(); }},
        {"moved under a bodiless object", [&] { part.transform().SetParent(&elsewhere.transform()); }},
        {"that object under the grandparent", [&] { elsewhere.transform().SetParent(&upper.transform()); }},
        {"the grandparent's body destroyed", [&] { engine::CurrentWorld().DestroyImmediate(*upperBody); }},
        {"a body on the collider's own object", [&] { part.AddComponent<engine::Rigidbody2D>(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Asking after every step gives the collider an answer to keep, which the next change must
        // then replace. The parent walk serves as the reference.
        EXPECT_EQ(collider.attachedRigidbody(), part.GetComponentInParent<engine::Rigidbody2D>());
    }
    // Names the last body directly, so the check does not rest on the parent walk alone.
    EXPECT_EQ(collider.attachedRigidbody(), part.GetComponent<engine::Rigidbody2D>());
}

}  // namespace
}  // namespace enginetest
