// The mesh tree must answer exactly as the plain scan of every triangle: the
// oracle here is the scan written out in the test, over terrains and bodies
// with many shared edges and ties, at several poses of the collider.

#include "engine/physics/mesh_triangle_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/local_space.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray_shapes.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_test_support.h"

namespace enginetest {
namespace {

using engine::Mesh;
using engine::MeshTriangleIndex;
using engine::Vector3;

// A rolling height field of n x n cells, two triangles a cell, facing up.
std::shared_ptr<Mesh> Terrain(int cells, float cellSize, float amplitude) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float h =
                amplitude * std::sin(static_cast<float>(x) * 0.37f) * std::cos(static_cast<float>(z) * 0.23f);
            vertices.push_back({static_cast<float>(x) * cellSize, h, static_cast<float>(z) * cellSize});
        }
    }
    const int row = cells + 1;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const int i = z * row + x;
            triangles.insert(triangles.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>("terrain");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// Triangles scattered in a box, both windings, some duplicated (exact ties).
std::shared_ptr<Mesh> Soup(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int t = 0; t < count; ++t) {
        const Vector3 base{coordinate(random), coordinate(random), coordinate(random)};
        const int first = static_cast<int>(vertices.size());
        for (int k = 0; k < 3; ++k) {
            vertices.push_back(base +
                               Vector3{coordinate(random), coordinate(random), coordinate(random)} * 0.3f);
        }
        triangles.insert(triangles.end(), {first, first + 1, first + 2});
        if (t % 7 == 0) triangles.insert(triangles.end(), {first, first + 1, first + 2});
    }
    auto mesh = std::make_shared<Mesh>("soup");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

struct ScanHit {
    float distance;
    int triangle;
};

std::optional<ScanHit> PlainScan(const Mesh& mesh, Vector3 origin, Vector3 direction, float maxDistance) {
    std::optional<ScanHit> best;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto d = engine::raytest::FrontOfTriangle(origin, direction, v[static_cast<size_t>(t[i])],
                                                        v[static_cast<size_t>(t[i + 1])],
                                                        v[static_cast<size_t>(t[i + 2])], maxDistance);
        if (d && (!best || *d < best->distance)) best = ScanHit{*d, static_cast<int>(i)};
    }
    return best;
}

struct OracleCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vector3 low, high;  // where ray origins are drawn
    bool downwards;     // terrain probes: straight down; otherwise any direction
    int minHits;        // the case must exercise hits
};

TEST(MeshTriangleIndexTest, RaycastsEqualThePlainScan) {
    const std::vector<OracleCase> cases = {
        {"terrain", Terrain(60, 1.0f, 2.0f), {-2, -3, -2}, {62, 5, 62}, false, 300},
        {"terrain probes down", Terrain(60, 1.0f, 2.0f), {0, 10, 0}, {60, 12, 60}, true, 1000},
        {"soup with duplicates", Soup(3000, 7), {-7, -7, -7}, {7, 7, 7}, false, 300},
        {"single triangle", Soup(1, 3), {-6, -6, -6}, {6, 6, 6}, false, 3},
    };
    for (const OracleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshTriangleIndex index(*c.mesh);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uniform_real_distribution<float> signedUnit(-1.0f, 1.0f);
        int hits = 0;
        for (int r = 0; r < 2000; ++r) {
            const Vector3 origin{engine::Mathf::Lerp(c.low.x, c.high.x, unit(random)),
                                 engine::Mathf::Lerp(c.low.y, c.high.y, unit(random)),
                                 engine::Mathf::Lerp(c.low.z, c.high.z, unit(random))};
            Vector3 direction = c.downwards
                                    ? Vector3{0, -1, 0}
                                    : Vector3{signedUnit(random), signedUnit(random), signedUnit(random)};
            // Axis-parallel rays hit the slab tests' special case.
            if (r % 13 == 0) direction = Vector3{0, 0, r % 2 == 0 ? 1.0f : -1.0f};
            const float reach = r % 5 == 0 ? 3.0f : 200.0f;
            const auto expected = PlainScan(*c.mesh, origin, direction, reach);
            const auto actual = index.Raycast(origin, direction, reach);
            ASSERT_EQ(actual.has_value(), expected.has_value()) << "ray " << r;
            if (!expected) continue;
            ++hits;
            EXPECT_EQ(actual->distance, expected->distance) << "ray " << r;
            EXPECT_EQ(actual->triangle, expected->triangle) << "ray " << r;
        }
        EXPECT_GE(hits, c.minHits);
    }
}

TEST(MeshTriangleIndexTest, RayThroughSharedEdgesAndCornersIsNotLost) {
    // Rays straight down onto grid vertices and edges: every triangle around
    // the point ties, and the scan's first triangle must win.
    const auto mesh = Terrain(8, 1.0f, 0.0f);
    const MeshTriangleIndex index(*mesh);
    for (float x : {1.0f, 2.5f, 4.0f}) {
        for (float z : {1.0f, 3.0f, 3.5f}) {
            SCOPED_TRACE(x * 10 + z);
            const auto expected = PlainScan(*mesh, {x, 5, z}, {0, -1, 0}, 10);
            const auto actual = index.Raycast({x, 5, z}, {0, -1, 0}, 10);
            ASSERT_TRUE(expected && actual);
            EXPECT_EQ(actual->triangle, expected->triangle);
            EXPECT_EQ(actual->distance, expected->distance);
        }
    }
}

TEST(MeshTriangleIndexTest, MatchesOnlyTheMeshStateItWasBuiltFrom) {
    auto mesh = Terrain(4, 1.0f, 1.0f);
    const MeshTriangleIndex index(*mesh);
    EXPECT_TRUE(index.Matches(*mesh));
    EXPECT_FALSE(index.Matches(Mesh(*mesh))) << "a copy is another mesh";
    auto moved = mesh->vertices();
    moved[0].y += 1;
    mesh->SetVertices(moved);
    EXPECT_FALSE(index.Matches(*mesh)) << "moved vertices";
    const MeshTriangleIndex rebuilt(*mesh);
    mesh->SetTriangles({0, 5, 6});
    EXPECT_FALSE(rebuilt.Matches(*mesh)) << "new triangles";
}

// Trees of large meshes are kept and served to later meshes with the same
// corners (the ground of a map loaded again). A later mesh that differs in
// any corner or in the order of its triangles must get its own tree, and
// every mesh must answer as the plain scan does.
TEST(MeshTriangleIndexTest, AKeptTreeServesOnlyAMeshWithTheSameCorners) {
    const auto original = Terrain(40, 1.0f, 2.0f);
    const MeshTriangleIndex first(*original);
    struct Case {
        const char* name;
        std::function<void(std::vector<Vector3>&, std::vector<int>&)> change;
    };
    const Case cases[] = {
        {"the same corners in a new mesh", [](auto&, auto&) {}},
        {"one corner raised a little", [](auto& vertices, auto&) { vertices[20 * 41 + 20].y += 0.25f; }},
        {"the first two triangles swapped",
         [](auto&, auto& triangles) {
             std::swap_ranges(triangles.begin(), triangles.begin() + 3, triangles.begin() + 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto vertices = original->vertices();
        auto triangles = original->triangles();
        c.change(vertices, triangles);
        Mesh mesh("terrain");
        mesh.SetVertices(std::move(vertices));
        mesh.SetTriangles(std::move(triangles));
        mesh.RecalculateBounds();
        const MeshTriangleIndex index(mesh);
        EXPECT_TRUE(index.Matches(mesh));
        EXPECT_EQ(index.triangleCount(), first.triangleCount());
        for (float x = 0.125f; x < 40; x += 0.5f) {
            for (float z = 0.375f; z < 40; z += 0.5f) {
                const auto expected = PlainScan(mesh, {x, 10, z}, {0, -1, 0}, 20);
                const auto actual = index.Raycast({x, 10, z}, {0, -1, 0}, 20);
                ASSERT_EQ(actual.has_value(), expected.has_value()) << x << " " << z;
                if (!expected) continue;
                ASSERT_EQ(actual->distance, expected->distance) << x << " " << z;
                ASSERT_EQ(actual->triangle, expected->triangle) << x << " " << z;
            }
        }
    }
}

// A tree kept ahead from a mesh's arrays (on a worker, before the mesh is
// made) is what that mesh's index is served: no tree is built for it. Arrays
// that differ in one corner bit, or a mesh too small to keep, get their own.
TEST(MeshTriangleIndexTest, ATreeKeptAheadServesOnlyTheSameCorners) {
    const auto original = Terrain(36, 0.75f, 1.5f);
    MeshTriangleIndex::KeepAhead(original->vertices(), original->triangles());
    struct Case {
        const char* name;
        int cells;
        std::function<void(std::vector<Vector3>&)> change;
        bool built;
    };
    const Case cases[] = {
        {"the same corners", 36, [](auto&) {}, false},
        {"one corner one bit higher", 36,
         [](auto& vertices) { vertices[7].y = std::nextafter(vertices[7].y, 100.0f); }, true},
        {"too small to keep, so never kept ahead", 8, [](auto&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shape = Terrain(c.cells, 0.75f, 1.5f);
        if (c.cells < 36) MeshTriangleIndex::KeepAhead(shape->vertices(), shape->triangles());
        auto vertices = shape->vertices();
        c.change(vertices);
        Mesh mesh("terrain");
        mesh.SetVertices(std::move(vertices));
        mesh.SetTriangles(shape->triangles());
        mesh.RecalculateBounds();
        const std::uint64_t before = MeshTriangleIndex::TreesBuilt();
        const MeshTriangleIndex index(mesh);
        EXPECT_EQ(MeshTriangleIndex::TreesBuilt() - before, c.built ? 1u : 0u);
        for (float x = 0.125f; x < 27; x += 0.5f) {
            const auto expected = PlainScan(mesh, {x, 10, x / 2}, {0, -1, 0}, 20);
            const auto actual = index.Raycast({x, 10, x / 2}, {0, -1, 0}, 20);
            ASSERT_EQ(actual.has_value(), expected.has_value()) << x;
            if (!expected) continue;
            ASSERT_EQ(actual->distance, expected->distance) << x;
            ASSERT_EQ(actual->triangle, expected->triangle) << x;
        }
    }
}

class MeshColliderIndexTest : public PhysicsTest {};

// Through the collider at several poses the cast must see what the scan
// sees, and a changed mesh must be seen at once, also by a collider whose
// tree was built up front.
TEST(MeshColliderPoseTest, CollidersAnswerAsTheScanAtEveryPoseAndAfterChanges) {
    for (const bool builtUpFront : {false, true}) {
        SCOPED_TRACE(builtUpFront ? "tree built up front" : "tree built by the queries");
        struct Pose {
            const char* name;
            Vector3 position, euler, scale;
        };
        const std::vector<Pose> poses = {
            {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
            {"moved and turned", {-20, 3, 5}, {10, 35, -5}, {1, 1, 1}},
            {"non-uniform and mirrored", {4, -2, 0}, {0, 80, 0}, {-1.5f, 0.5f, 2}},
        };
        for (const Pose& pose : poses) {
            SCOPED_TRACE(pose.name);
            engine::Engine local;
            auto mesh = Terrain(40, 1.0f, 2.0f);
            auto& object = Place("terrain", pose.position, pose.euler, pose.scale);
            auto& collider = object.AddComponent<engine::MeshCollider>();
            collider.sharedMesh = mesh;
            if (builtUpFront) collider.BuildIndex();
            const engine::LocalSpace space(object.transform());
            std::mt19937 random(5);
            std::uniform_real_distribution<float> spread(-40.0f, 40.0f);
            for (int r = 0; r < 600; ++r) {
                if (r == 300) {  // the terrain is lifted: the next casts must see it
                    auto lifted = mesh->vertices();
                    for (Vector3& v : lifted) v.y += 0.75f;
                    mesh->SetVertices(lifted);
                    mesh->RecalculateBounds();
                }
                const Vector3 origin{spread(random), 15.0f, spread(random)};
                const Vector3 direction =
                    Vector3{spread(random) * 0.01f, -1, spread(random) * 0.01f}.normalized();
                engine::RaycastHit hit;
                const bool hits = engine::Physics::Raycast(origin, direction, hit, 100.0f);
                const auto expected =
                    PlainScan(*mesh, space.PointToLocal(origin), space.DirectionToLocal(direction), 100.0f);
                ASSERT_EQ(hits, expected.has_value()) << "ray " << r;
                if (hits) {
                    EXPECT_FLOAT_EQ(hit.distance, expected->distance) << "ray " << r;
                }
            }
        }
    }
}

TEST_F(MeshColliderIndexTest, TriggerContactsInsideTheTerrainBoxAreFoundAsBefore) {
    // A kinematic trigger box moved over a hilly terrain: it touches where the
    // ground rises into it and not where it hangs above a valley.
    auto& ground = Place("ground", {0, 0, 0});
    ground.AddComponent<engine::MeshCollider>().sharedMesh = Terrain(40, 1.0f, 2.0f);
    auto& probe = Place("probe", {10, 0, 10});
    auto& box = probe.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.5f, 0.5f, 0.5f};
    probe.AddComponent<engine::Rigidbody>().isKinematic = true;
    probe.AddComponent<ContactRecorder>("probe");
    struct Step {
        const char* name;
        Vector3 position;
        bool touches;
        bool exits;
    };
    // Height at (x, z) is 2 sin(0.37 x) cos(0.23 z).
    const std::vector<Step> steps = {
        {"far above", {10, 6, 10}, false, false},
        {"in the ground near (4, 0)", {4, 2 * std::sin(0.37f * 4), 0}, true, false},
        {"above again", {4, 5, 0}, false, true},
        {"in a valley floor", {12.7f, 2 * std::sin(0.37f * 12.7f) * std::cos(0.23f * 3), 3}, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ContactJournal().clear();
        probe.transform().SetPosition(step.position);
        engine.RunFrames(2, 0.02f);
        bool entered = false;
        bool exited = false;
        for (const std::string& line : ContactJournal()) {
            entered = entered || line.find("OnTriggerEnter(ground)") != std::string::npos;
            exited = exited || line.find("OnTriggerExit(ground)") != std::string::npos;
        }
        EXPECT_EQ(entered, step.touches);
        EXPECT_EQ(exited, step.exits);
    }
}

}  // namespace
}  // namespace enginetest
