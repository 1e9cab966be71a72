/*
 * Checks 3D raycasts and collider bounds, going from single shapes to whole scenes. The shape
 * tests cast at one collider per engine and compare with values worked out by hand, and a random
 * trial then plays box meshes off against box colliders. The scene tests line up three boxes along
 * z and ask which one a ray reports under different masks, reaches and collider states. Objects
 * are created without being handed an engine, so one has to exist before a scene is built. Tests
 * outside the fixture that change the trigger setting restore it themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/physics_test_support.h"

namespace enginetest {
namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::MeshCollider;
using engine::Physics;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vector3;

// Sine and cosine of 45 degrees, about 0.7071.
const float kHalfRoot = std::sqrt(0.5f);

// ---- one collider at a time, at several poses; values worked out by hand ----

struct ShapeCase {
    const char* name;
    // Has to name its object "shape", since the runner checks that name on a hit.
    std::function<void()> build;
    Vector3 origin;
    // Can have any length; distances are in world units regardless.
    Vector3 direction;
    bool hits;
    // On rows that miss, this and the normal are not compared.
    float distance;
    Vector3 normal;
};

// Builds each row in an engine of its own and casts 100 units, so a row meant to hit has to lie
// within that reach. A wrong hit or miss ends the run at that row, because the ASSERT returns from
// this function.
void RunShapeCases(const std::vector<ShapeCase>& cases) {
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        c.build();
        RaycastHit hit;
        const bool hits = Physics::Raycast(c.origin, c.direction, hit, 100.0f);
        ASSERT_EQ(hits, c.hits);
        if (!hits) {
            EXPECT_EQ(hit.collider(), nullptr) << "a miss leaves an empty record";
            continue;
        }
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The point is derived from the row's ray and distance, so rows need not spell it out.
        ExpectNear(hit.point, c.origin + c.direction.normalized() * c.distance);
        ExpectNear(hit.normal, c.normal);
        EXPECT_EQ(hit.gameObject()->name(), "shape");
    }
}

TEST(PhysicsRaycastShapes, Boxes) {
    // Returns a function instead of building at once, because the table is filled in before an
    // engine exists. The arguments are captured by copy, as the function runs after this call has
    // returned.
    auto box = [](Vector3 position, Vector3 euler, Vector3 scale, Vector3 center, Vector3 size) {
        return [=] {
            auto& collider = Place("shape", position, euler, scale).AddComponent<BoxCollider>();
            collider.center = center;
            collider.size = size;
        };
    };
    const Vector3 one = Vector3::one();
    const Vector3 none = Vector3::zero();
    // Most boxes are 2 deep, so a centre at 5 puts the front at 4. The turned box has its edge at
    // 5 - 1.414 = 3.586, and half a unit to the side its face lies 0.5 further on, at 4.086.
    // Stretching gives a half depth of 0.5 * 4 = 2, hence 10 - 2 = 8. The local centre 1 doubles
    // to 2, so the box centre is at 12 and its front at 11. The last box starts at 104, past the
    // reach of 100.
    RunShapeCases({
        {"front face", box({0, 0, 5}, none, one, none, {2, 2, 2}), {0, 0, 0}, {0, 0, 1}, true, 4, {0, 0, -1}},
        {"side face, unnormalised direction",
         box({0, 0, 0}, none, one, none, {2, 2, 2}),
         {-5, 0, 0},
         {3, 0, 0},
         true,
         4,
         {-1, 0, 0}},
        // A square turned 45 degrees presents a slanted face to a ray off its centre line.
        {"turned 45 degrees about y",
         box({0, 0, 5}, {0, 45, 0}, one, none, {2, 2, 2}),
         {0.5f, 0, 0},
         {0, 0, 1},
         true,
         5 - (1 - 0.5f * kHalfRoot) / kHalfRoot,
         {kHalfRoot, 0, -kHalfRoot}},
        {"stretched along z",
         box({0, 0, 10}, none, {1, 1, 4}, none, one),
         {0, 0, 0},
         {0, 0, 1},
         true,
         8,
         {0, 0, -1}},
        {"local centre moves with the scale",
         box({0, 0, 10}, none, {2, 2, 2}, {0, 0, 1}, one),
         {0, 0, 0},
         {0, 0, 1},
         true,
         11,
         {0, 0, -1}},
        {"mirrored box keeps outward normals",
         box({0, 0, 5}, none, {-1, 1, 1}, none, {2, 2, 2}),
         {0, 0, 0},
         {0, 0, 1},
         true,
         4,
         {0, 0, -1}},
        {"passes beside",
         box({0, 0, 5}, none, one, none, {2, 2, 2}),
         {1.01f, 0, 0},
         {0, 0, 1},
         false,
         0,
         none},
        {"points away", box({0, 0, 5}, none, one, none, {2, 2, 2}), {0, 0, 0}, {0, 0, -1}, false, 0, none},
        {"beyond the cast's 100 units",
         box({0, 0, 105}, none, one, none, {2, 2, 2}),
         {0, 0, 0},
         {0, 0, 1},
         false,
         0,
         none},
    });
}

TEST(PhysicsRaycastShapes, Spheres) {
    auto sphere = [](Vector3 position, Vector3 scale, Vector3 center, float radius) {
        return [=] {
            auto& collider = Place("shape", position, Vector3::zero(), scale).AddComponent<SphereCollider>();
            collider.center = center;
            collider.radius = radius;
        };
    };
    const Vector3 one = Vector3::one();
    // The radius follows the largest scale axis: 0.5 * 3 = 1.5, and 5 - 1.5 = 3.5. The local
    // centre 3 doubles to 6 and the radius to 1, so the surface is met at 5. The last ray passes
    // 1.01 from the centre, just outside the radius of 1.
    RunShapeCases({
        {"head on", sphere({0, 0, 5}, one, {}, 1), {0, 0, 0}, {0, 0, 1}, true, 4, {0, 0, -1}},
        // Off the centre line by 0.6 the surface is 0.8 nearer than the centre.
        {"off centre", sphere({0, 0, 5}, one, {}, 1), {0.6f, 0, 0}, {0, 0, 1}, true, 4.2f, {0.6f, 0, -0.8f}},
        {"the widest scale axis sets the radius",
         sphere({0, 0, 5}, {1, 3, 2}, {}, 0.5f),
         {0, 0, 0},
         {0, 0, 1},
         true,
         3.5f,
         {0, 0, -1}},
        {"local centre is scaled",
         sphere({0, 0, 0}, {2, 2, 2}, {0, 0, 3}, 0.5f),
         {0, 0, 0},
         {0, 0, 1},
         true,
         5,
         {0, 0, -1}},
        {"grazing miss", sphere({0, 0, 5}, one, {}, 1), {0, 1.01f, 0}, {0, 0, 1}, false, 0, {}},
    });
}

TEST(PhysicsRaycastShapes, Capsules) {
    // Directions 0, 1 and 2 are the x, y and z axes. The height includes both caps, so a capsule
    // of height 4 reaches 2 from its centre.
    auto capsule = [](Vector3 position, Vector3 euler, int direction, float radius, float height) {
        return [=] {
            auto& collider = Place("shape", position, euler).AddComponent<CapsuleCollider>();
            collider.SetDirection(direction);
            collider.radius = radius;
            collider.height = height;
        };
    };
    // The upper cap is centred at 1.5 - 0.5 = 1, and the ray at height 1.2 passes 0.2 above that.
    // Dividing the offset (0.2, -capDepth) by the radius 0.5 gives the normal (0.4, -2 *
    // capDepth).
    const float capDepth = std::sqrt(0.25f - 0.04f);  // radius 0.5, 0.2 off the cap's centre
    // The lying capsule has a cap centred at x = 1. A ray at 1.5 is 0.5 off it and meets the
    // surface at height sqrt(1 - 0.25) = 0.866, after 9.134 units. A height of 1 is less than
    // twice the radius of 1, so that capsule acts as a sphere: 0.6 off centre, the surface is 0.8
    // nearer and the distance 4.2. The upright capsule tops out at 1.5, just under the ray at
    // 1.51.
    RunShapeCases({
        {"upright, on the side",
         capsule({0, 0, 5}, {}, 1, 0.5f, 3),
         {0, 0, 0},
         {0, 0, 1},
         true,
         4.5f,
         {0, 0, -1}},
        {"upright, on the upper cap",
         capsule({0, 0, 5}, {}, 1, 0.5f, 3),
         {0, 1.2f, 0},
         {0, 0, 1},
         true,
         5 - capDepth,
         {0, 0.4f, -capDepth * 2}},
        {"lying along x, from above onto its end",
         capsule({0, 0, 0}, {}, 0, 1, 4),
         {1.5f, 10, 0},
         {0, -1, 0},
         true,
         10 - std::sqrt(0.75f),
         {0.5f, std::sqrt(0.75f), 0}},
        {"along z, end on", capsule({0, 0, 10}, {}, 2, 1, 4), {0, 0, 0}, {0, 0, 1}, true, 8, {0, 0, -1}},
        {"upright turned onto its side",
         capsule({0, 0, 10}, {90, 0, 0}, 1, 1, 4),
         {0, 0, 0},
         {0, 0, 1},
         true,
         8,
         {0, 0, -1}},
        {"short capsule is a sphere",
         capsule({0, 0, 5}, {}, 1, 1, 1),
         {0, 0.6f, 0},
         {0, 0, 1},
         true,
         4.2f,
         {0, 0.6f, -0.8f}},
        {"passes over the cap", capsule({0, 0, 5}, {}, 1, 0.5f, 3), {0, 1.51f, 0}, {0, 0, 1}, false, 0, {}},
    });
}

TEST(PhysicsRaycastShapes, Meshes) {
    auto ground = [](Vector3 position, Vector3 euler, Vector3 scale) {
        return [=] {
            Place("shape", position, euler, scale).AddComponent<MeshCollider>().sharedMesh = GroundMesh(10);
        };
    };
    const Vector3 one = Vector3::one();
    // Turning the ground 90 degrees about x points its front along +z, and doubling it gives a
    // half size of 20, so (15, 5) is still on it. The slanted ray drops 4 units while its
    // direction (3, -4, 0) falls 4 for a length of 5, hence the distance 5. The edge lies at x =
    // 10, half a unit short of the ray that misses. A collider without a mesh is simply not hit.
    RunShapeCases({
        {"ground from above", ground({0, 0, 0}, {}, one), {1, 10, 2}, {0, -1, 0}, true, 10, {0, 1, 0}},
        {"ground from below: one-sided", ground({0, 0, 0}, {}, one), {1, -10, 2}, {0, 1, 0}, false, 0, {}},
        {"mirrored ground still faces up",
         ground({0, 0, 0}, {}, {-1, 1, 1}),
         {1, 10, 2},
         {0, -1, 0},
         true,
         10,
         {0, 1, 0}},
        {"stood up and doubled",
         ground({0, 0, 0}, {90, 0, 0}, {2, 2, 2}),
         {15, 5, 10},
         {0, 0, -1},
         true,
         10,
         {0, 0, 1}},
        {"slanted ray", ground({0, -2, 0}, {}, one), {0, 2, 0}, {3, -4, 0}, true, 5, {0, 1, 0}},
        {"off the edge", ground({0, 0, 0}, {}, one), {10.5f, 10, 0}, {0, -1, 0}, false, 0, {}},
        {"no mesh",
         [] { Place("shape", {}).AddComponent<MeshCollider>(); },
         {0, 10, 0},
         {0, -1, 0},
         false,
         0,
         {}},
    });
}

// A box mesh and a box collider at the same random poses must give the same
// hits: the triangle path checked against the slab path.
TEST(PhysicsRaycastShapes, BoxMeshAgreesWithBoxCollider) {
    // The seed is fixed, so a failing trial comes up again on the next run.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto vector = [&](float scale) { return Vector3{unit(random), unit(random), unit(random)} * scale; };
    int hits = 0;
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        engine::Engine engine;
        const Vector3 euler = vector(180);
        // Axis scales run from 0.5 to 2.5, which keeps them clear of zero and of mirroring.
        const Vector3 scale = Vector3{1.5f, 1.5f, 1.5f} + vector(1);
        // Half sizes: the mesh helper takes them as they are, whereas the collider below wants
        // full sizes and gets them doubled.
        const Vector3 half{0.5f + std::abs(unit(random)), 0.5f, 1};
        auto& solid = Place("box", {0, 0, 0}, euler, scale).AddComponent<BoxCollider>();
        solid.size = half * 2;
        auto& mesh = Place("mesh", {0, 0, 0}, euler, scale).AddComponent<MeshCollider>();
        mesh.sharedMesh = BoxMesh(half);

        // A corner lies at most about 4.7 from the centre, at half size (1.5, 0.5, 1) and scale
        // 2.5. A start 8 units out is therefore outside the box, and a reach of 50 goes well past
        // it.
        const Vector3 origin = vector(1).normalized() * 8;
        // Aims at the centre with up to 2 units of spread per axis, so some of the rays miss and
        // the misses are compared too.
        const engine::Ray ray(origin, -origin + vector(2));
        RaycastHit boxHit;
        RaycastHit meshHit;
        // Both colliders fill the same space, so each is asked directly; a scene query would
        // report just one of them.
        const bool boxHits = solid.Raycast(ray, boxHit, 50);
        ASSERT_EQ(mesh.Raycast(ray, meshHit, 50), boxHits);
        if (!boxHits) continue;
        ++hits;
        // Looser than the 1e-4 of the tables, because two separately rounded calculations are
        // compared.
        EXPECT_NEAR(meshHit.distance, boxHit.distance, 1e-3f);
        ExpectNear(meshHit.normal, boxHit.normal, 1e-3f);
    }
    // Guards against a test that passes because hardly any ray reached the distance and normal
    // checks.
    EXPECT_GT(hits, 100) << "the rays should mostly hit";
}

// ---- the scene query: masks, distances, who takes part ----

// Three boxes one behind the other on the z axis, each 2 units deep: near
// on layer 0, middle on the terrain layer, far on "Ignore Raycast".
struct ThreeBoxes {
    // Needs a living engine, as it creates objects straight away. The boxes join in the order
    // near, middle, far.
    ThreeBoxes()
        : near(&AddBox("near", 5, 0)), middle(&AddBox("middle", 10, 17)), far(&AddBox("far", 15, 2)) {}

    // Static, so that a test can place single boxes without the other three. The front face lies 1
    // unit before the given z: 5, 10 and 15 give faces at 4, 9 and 14.
    static BoxCollider& AddBox(const char* name, float z, int layer) {
        GameObject& object = Place(name, {0, 0, z});
        object.SetLayer(layer);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = {2, 2, 2};
        return box;
    }

    // Plain pointers that own nothing. Once a test destroys a box, its pointer must not be
    // followed.
    BoxCollider* near;
    BoxCollider* middle;
    BoxCollider* far;
};

// Looks along +z, the line the boxes stand on, and turns the result into a name so that tables can
// write a miss as "none".
std::string NearestName(Vector3 origin, float maxDistance, int mask) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, Vector3::forward(), hit, maxDistance, mask)) return "none";
    return hit.gameObject()->name();
}

// The order of the bases matters: PhysicsTest comes first, so its engine exists before ThreeBoxes
// creates the boxes in it.
class PhysicsRaycastScene : public PhysicsTest, public ThreeBoxes {};

TEST_F(PhysicsRaycastScene, MasksAndDistances) {
    struct Case {
        const char* name;
        Vector3 origin;
        float maxDistance;
        int mask;
        const char* expected;
    };
    const float endless = engine::Mathf::Infinity;
    // The mask 0x20001 has bits 0 and 17 set. A start at z = 12 is past the middle box, which ends
    // at 11, so just the far box lies ahead. The near face is exactly 4 away: a reach of 4 hits it
    // and 3.99 does not.
    const Case cases[] = {
        {"default mask takes the nearest", {0, 0, 0}, endless, Physics::DefaultRaycastLayers, "near"},
        {"terrain mask skips layer 0", {0, 0, 0}, endless, engine::LayerMask::GetMask("Terrain"), "middle"},
        {"the obstacle mask of layers 0 and 17", {0, 0, 0}, 500, 0x20001, "near"},
        {"default mask skips Ignore Raycast", {0, 0, 12}, endless, Physics::DefaultRaycastLayers, "none"},
        {"every layer reaches Ignore Raycast", {0, 0, 12}, endless, Physics::AllLayers, "far"},
        {"empty mask", {0, 0, 0}, endless, 0, "none"},
        {"short of the first face", {0, 0, 0}, 3.99f, Physics::AllLayers, "none"},
        {"the maximum distance is inclusive", {0, 0, 0}, 4, Physics::AllLayers, "near"},
        {"negative distance", {0, 0, 0}, -1, Physics::AllLayers, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NearestName(c.origin, c.maxDistance, c.mask), c.expected);
    }
}

// Each change affects the near box alone. If it drops out, the ray must go on to the middle one
// instead of stopping or missing.
TEST(PhysicsRaycastSceneCases, ColliderThatTakesNoPartIsNeverHit) {
    struct Case {
        const char* name;
        std::function<void(ThreeBoxes&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"disabled collider", [](auto& s) { s.near->SetEnabled(false); }, "middle"},
        {"inactive object", [](auto& s) { s.near->gameObject().SetActive(false); }, "middle"},
        {"inactive parent",
         [](auto& s) {
             // The box's own object stays active here; the inactive parent is enough to take it
             // out.
             GameObject& parent = GameObject::Create("parent");
             s.near->transform().SetParent(&parent.transform());
             parent.SetActive(false);
         },
         "middle"},
        {"destroyed object", [](auto& s) { engine::DestroyImmediate(s.near->gameObject()); }, "middle"},
        {"destroyed collider, object kept", [](auto& s) { engine::DestroyImmediate(*s.near); }, "middle"},
        {"trigger, while queries hit triggers", [](auto& s) { s.near->isTrigger = true; }, "near"},
        {"trigger, queries skip triggers",
         [](auto& s) {
             s.near->isTrigger = true;
             Physics::SetQueriesHitTriggers(false);
         },
         "middle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        ThreeBoxes scene;
        c.change(scene);
        EXPECT_EQ(NearestName({0, 0, 0}, 100, Physics::DefaultRaycastLayers), c.expected);
        // The setting outlives the engine, and these cases run without the fixture that would
        // restore it.
        Physics::SetQueriesHitTriggers(true);
    }
}

// A component that destroys a collider's object in its update and casts at
// once, within the same frame.
class DestroyThenCast final : public engine::Component {
public:
    // Clears the victim before casting, so later frames do nothing. The cast runs in the same call
    // as Destroy, before the frame has moved on.
    void FrameUpdate() override {
        if (!victim) return;
        engine::Destroy(*victim);
        victim = nullptr;
        RaycastHit hit;
        if (Physics::Raycast(Vector3::zero(), Vector3::forward(), hit)) seen = hit.gameObject()->name();
    }
    // Set by the test before the frame runs; null means there is nothing to do.
    GameObject* victim = nullptr;
    // Stays empty if the cast misses, which tells a miss apart from a hit on the wrong box.
    std::string seen;
};

TEST_F(PhysicsRaycastScene, ObjectWaitingForDestructionIsNotHit) {
    auto& caster = GameObject::Create("caster").AddComponent<DestroyThenCast>();
    caster.victim = &near->gameObject();
    // One frame is enough: the component destroys and casts within its first update.
    engine.RunFrame();
    EXPECT_EQ(caster.seen, "middle");
}

// Differs from the 2D cast, which reports a collider around its start at distance 0.
TEST(PhysicsRaycastSceneCases, RayFromInsideSkipsThatCollider) {
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* expected;
    };
    // The added shapes surround the origin and reach at most 2 units along z, short of the near
    // face at 4. Once the ray has left them, "near" is the next thing to hit.
    const Case cases[] = {
        {"box", [] {}, "middle"},
        {"sphere",
         [] {
             Place("ball", {0, 0, 0}).AddComponent<SphereCollider>().radius = 2;
         },
         "near"},
        {"capsule",
         [] {
             Place("pill", {0, 0, 0}).AddComponent<CapsuleCollider>().radius = 2;
         },
         "near"},
        {"closed mesh",
         [] {
             Place("cube", {0, 0, 0}, {}, {3, 3, 3}).AddComponent<MeshCollider>().sharedMesh = BoxMesh();
         },
         "near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        const ThreeBoxes scene;
        c.build();
        // The box case starts inside "near"; the others start inside the new shape.
        const Vector3 origin = std::string(c.name) == "box" ? Vector3{0, 0, 5} : Vector3::zero();
        EXPECT_EQ(NearestName(origin, 100, Physics::AllLayers), c.expected);
    }
}

// The front of the near box lies at z = 4. A start exactly on it counts as a hit, not as a start
// inside, which would skip the box.
TEST_F(PhysicsRaycastScene, StartingOnTheSurfaceHitsAtZero) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 4}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider(), near);
    EXPECT_EQ(hit.distance, 0);
}

TEST(PhysicsRaycastSceneCases, RaycastAllIsSortedNearestFirst) {
    // Joined far to near, so the joining order is the reverse of the distances.
    engine::Engine engine;
    using Boxes = ThreeBoxes;
    Boxes::AddBox("far", 15, 0);
    Boxes::AddBox("middle", 10, 0);
    Boxes::AddBox("near", 5, 0);
    // Level with "middle", so both are hit at 9. The tie is expected to keep the joining order,
    // with the twin second.
    Boxes::AddBox("twin of middle", 10, 0);
    const auto hits = Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 100, Physics::AllLayers);
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.gameObject()->name());
        distances.push_back(hit.distance);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"near", "middle", "twin of middle", "far"}));
    // Exact comparison works here because the faces lie on whole numbers: 5 - 1, 10 - 1 twice, and
    // 15 - 1.
    EXPECT_EQ(distances, (std::vector<float>{4, 9, 9, 14}));

    // Starts at the centre of "middle" and its twin, with "near" behind, which leaves the face of
    // "far" ahead.
    const auto fromInside =
        Physics::RaycastAll(Vector3{0, 0, 10}, Vector3::forward(), 100, Physics::AllLayers);
    ASSERT_EQ(fromInside.size(), 1u) << "both boxes around the start are skipped";
    EXPECT_EQ(fromInside[0].gameObject()->name(), "far");
    // A reach of 3 ends before the first face at 4, and the result is an empty list.
    EXPECT_TRUE(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 3, Physics::AllLayers).empty());
}

TEST_F(PhysicsRaycastScene, HitNamesTheColliderItsObjectAndTag) {
    // The parent is there to show that a hit reports the collider's own transform and not the top
    // of its hierarchy.
    GameObject& parent = GameObject::Create("enemy");
    near->transform().SetParent(&parent.transform());
    near->gameObject().SetTag("HeadShot");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider(), near);
    EXPECT_EQ(hit.transform(), &near->transform());
    EXPECT_EQ(hit.transform()->parent(), &parent.transform());
    EXPECT_EQ(hit.gameObject()->tag(), "HeadShot");
    // Neither the box nor its parent was given a body.
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // From here on the test reads the kept hit and no longer follows the box pointer.
    engine::DestroyImmediate(near->gameObject());
    EXPECT_FALSE(hit) << "a kept hit outlives its collider as no hit";
    EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(PhysicsRaycastScene, DirectionZeroOrUnnormalised) {
    RaycastHit hit;
    // Unlike in 2D, a zero direction is not a point test and reports a miss.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero(), hit));
    // The direction is 7 long, yet the distance comes back as 4 world units.
    ASSERT_TRUE(Physics::Raycast(engine::Ray(Vector3::zero(), {0, 0, 7}), hit, 100));
    EXPECT_FLOAT_EQ(hit.distance, 4);
    // The reach is not scaled by the direction either: half of 4 would stop at 2, short of the
    // face.
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), {0, 0, 0.5f}, 4.0f));
}

// ---- bounds ----

TEST(PhysicsColliderBounds, WorldBoxesAtSeveralPoses) {
    struct Case {
        const char* name;
        std::function<Collider&()> build;
        Vector3 center;
        Vector3 extents;
    };
    // The turned box needs half its diagonal, 1.414, along x and z. The sphere keeps its default
    // radius, so an extent of 2 at scale 4 implies a radius of 0.5. The capsule of height 3
    // reaches 1.5 along x, and the flat ground has no thickness in y. The disabled box reports a
    // zero box at the origin, not at its own position.
    const Case cases[] = {
        {"box turned 45 degrees",
         []() -> Collider& {
             auto& box = Place("b", {1, 2, 3}, {0, 45, 0}).AddComponent<BoxCollider>();
             box.size = {2, 2, 2};
             return box;
         },
         {1, 2, 3},
         {2 * kHalfRoot, 1, 2 * kHalfRoot}},
        {"sphere under non-uniform scale",
         []() -> Collider& {
             return Place("s", {0, 1, 0}, {}, {1, 4, 1}).AddComponent<SphereCollider>();
         },
         {0, 1, 0},
         {2, 2, 2}},
        {"capsule along x",
         []() -> Collider& {
             auto& capsule = Place("c", {}).AddComponent<CapsuleCollider>();
             capsule.SetDirection(0);
             capsule.height = 3;
             return capsule;
         },
         {0, 0, 0},
         {1.5f, 0.5f, 0.5f}},
        {"ground mesh raised",
         []() -> Collider& {
             auto& mesh = Place("m", {0, 5, 0}).AddComponent<MeshCollider>();
             mesh.sharedMesh = GroundMesh(10);
             return mesh;
         },
         {0, 5, 0},
         {10, 0, 10}},
        {"disabled collider reports a zero box",
         []() -> Collider& {
             auto& box = Place("d", {4, 4, 4}).AddComponent<BoxCollider>();
             box.SetEnabled(false);
             return box;
         },
         {0, 0, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        const engine::Bounds box = c.build().bounds();
        ExpectNear(box.center, c.center);
        ExpectNear(box.extents, c.extents);
    }
}

TEST(PhysicsCapsule, DirectionOutsideTheAxesIsRefused) {
    engine::Engine engine;
    auto& capsule = Place("c", {}).AddComponent<CapsuleCollider>();
    // A refused value has to leave the old direction in place, here the default 1, the y axis.
    EXPECT_THROW(capsule.SetDirection(3), std::invalid_argument);
    EXPECT_EQ(capsule.direction(), 1);
}

}  // namespace
}  // namespace enginetest
