/*
 * Checks mesh data and the boxes renderers derive from it, mostly against numbers worked out by
 * hand. Mesh edits come first: index lists, submeshes, recalculated normals and the copy a filter
 * makes for itself. Renderer boxes follow, compared with a brute-force box for a transformed mesh
 * and with literal values for sprites and lines. The last test uses the normal recalculation to
 * detect inward-wound faces on the built-in sphere.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/sprite_renderer.h"

namespace enginetest {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A unit quad in the xy plane, its corner at the origin, facing -z.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>("quad");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way. Normals
    // are left unset, so a test that reads them must call RecalculateNormals first.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

class MeshTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(MeshTest, TrianglesMustNameExistingVertices) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so 3 is out of range; the next list is refused because
    // two indices do not make a triangle.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_TRUE(mesh.triangles().empty()) << "a refused list leaves the mesh as it was";

    mesh.SetSubMeshCount(2);
    // Submesh 1 is filled before submesh 0 to show that the joined list follows submesh numbers,
    // not the order of the calls.
    mesh.SetTriangles({0, 1, 2}, 1);
    mesh.SetTriangles({2, 1, 0}, 0);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{2, 1, 0, 0, 1, 2})) << "submeshes in order";
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{0, 1, 2}));
    EXPECT_THROW((void)mesh.GetTriangles(2), std::out_of_range);
}

TEST_F(MeshTest, RecalculatedNormalsAndBounds) {
    auto quad = Quad();
    quad->RecalculateNormals();
    // Clockwise seen from -z (left-handed: front faces wind clockwise) gives -z normals.
    for (const Vector3& n : quad->normals()) ExpectNear(n, {0, 0, -1});
    ExpectNear(quad->bounds().center, {0.5f, 0.5f, 0});
    ExpectNear(quad->bounds().extents, {0.5f, 0.5f, 0});

    // A bent pair of triangles: the shared edge's normals are the area-weighted mean.
    Mesh bent;
    bent.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -2}});
    // The edge vectors give the faces: (0, 1, 0) × (1, 0, 0) = (0, 0, -1) and (0, 0, -2) × (0, 1,
    // 0) = (2, 0, 0). Each length is twice the area, so the plain sum (2, 0, -1) is already
    // area-weighted.
    bent.SetTriangles({0, 1, 2, 0, 3, 1});
    bent.RecalculateNormals();
    // Faces (0, 0, -1) of area ½ and (1, 0, 0) of area 1: the shared vertices
    // lean twice as far towards the larger one.
    ExpectNear(bent.normals()[0], Vector3{2, 0, -1}.normalized());
    ExpectNear(bent.normals()[1], Vector3{2, 0, -1}.normalized());
    ExpectNear(bent.normals()[2], {0, 0, -1});
    ExpectNear(bent.normals()[3], {1, 0, 0});
}

TEST_F(MeshTest, AFiltersOwnMeshIsACopy) {
    auto shared = Quad();
    auto& first = GameObject::Create("a").AddComponent<engine::MeshFilter>();
    auto& second = GameObject::Create("b").AddComponent<engine::MeshFilter>();
    first.SetSharedMesh(shared);
    second.SetSharedMesh(shared);
    // The first mesh() call gives the filter its own instance; a later call must return that same
    // one, or edits would be lost between reads.
    const auto own = first.mesh();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "quad Instance");
    EXPECT_EQ(first.mesh(), own);
    own->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
    EXPECT_EQ(second.sharedMesh()->vertices()[2].x, 1.0f);
}

TEST_F(MeshTest, RendererBoundsFollowTheTransform) {
    GameObject& object = GameObject::Create("prop");
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(Quad());
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    struct Case {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Case cases[] = {
        {"moved", {3, 0, -1}, Quaternion::identity(), {1, 1, 1}},
        {"scaled unevenly", {0, 0, 0}, Quaternion::identity(), {2, 3, 1}},
        {"turned 45 degrees about z", {1, 1, 1}, Quaternion::Euler(0, 0, 45), {1, 1, 1}},
        {"turned about two axes", {0, 0, 0}, Quaternion::Euler(30, 60, 0), {1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object.transform().SetPosition(c.position);
        object.transform().SetRotation(c.rotation);
        object.transform().SetLocalScale(c.scale);
        // Brute force: the box around the eight transformed corners of the local box.
        const Bounds local = renderer.DrawnMesh()->bounds();
        // Starts as a box of no size at a real corner. Starting at the origin would pull the
        // origin in: the moved case spans x from 3 to 4 and would stretch down to 0.
        Bounds expected{object.transform().TransformPoint(local.min()), Vector3::zero()};
        // The three bits of the counter pick max or min per axis: 5 is binary 101, so max x, min
        // y, max z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p{(corner & 1) != 0 ? local.max().x : local.min().x,
                            (corner & 2) != 0 ? local.max().y : local.min().y,
                            (corner & 4) != 0 ? local.max().z : local.min().z};
            expected.Encapsulate(object.transform().TransformPoint(p));
        }
        const Bounds actual = renderer.bounds();
        ExpectNear(actual.min(), expected.min());
        ExpectNear(actual.max(), expected.max());
    }
}

TEST_F(MeshTest, SpriteAndLineBounds) {
    auto texture = std::make_shared<engine::Texture2D>(256, 256);
    GameObject& knob = GameObject::Create("knob");
    knob.transform().SetPosition({10, 0, 0});
    auto& sprite = knob.AddComponent<engine::SpriteRenderer>();
    ExpectNear(sprite.bounds().size(), {0, 0, 0});
    // 200 × 100 pixels at 100 per unit, pivot at the bottom-left quarter point.
    sprite.SetSprite(engine::Sprite::Create(texture, {0, 0, 200, 100}, {0.25f, 0.5f}));
    ExpectNear(sprite.bounds().size(), {2, 1, 0});
    // The pivot lies a quarter of the 2 units across and half of the 1 unit up, so around x = 10
    // the sprite spans 9.5 to 11.5. Flipped, it spans 8.5 to 10.5.
    ExpectNear(sprite.bounds().center, {10.5f, 0, 0});
    sprite.flipX = true;
    ExpectNear(sprite.bounds().center, {9.5f, 0, 0});  // mirrored about the pivot
    EXPECT_EQ(sprite.sharedMaterial()->shader()->name(), "Sprites/Default");

    auto& line = GameObject::Create("chart").AddComponent<engine::LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(1, {4, 2, 0});
    line.SetPosition(2, {4, -1, 0});
    line.startWidth = 0.2f;
    line.endWidth = 0.5f;
    // The points span (0, -1, 0) to (4, 2, 0), counting the unset position 0 as the origin. Half
    // the larger width, 0.25, is added on every side, z included.
    ExpectNear(line.bounds().min(), {-0.25f, -1.25f, -0.25f});
    ExpectNear(line.bounds().max(), {4.25f, 2.25f, 0.25f});
    EXPECT_THROW(line.SetPosition(3, {}), std::out_of_range);
}

TEST_F(MeshTest, ThePrimitiveSphereIsAUnitAcrossAndFacesOut) {
    GameObject& marker = engine::CreatePrimitiveObject(engine::PrimitiveType::Sphere);
    EXPECT_EQ(marker.name(), "Sphere");
    const auto* renderer = marker.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ExpectNear(renderer->bounds().size(), {1, 1, 1});

    const Mesh& sphere = *marker.GetComponent<engine::MeshFilter>()->sharedMesh();
    // Recomputing the normals from the winding must agree with the authored
    // outward normals: a face wound the wrong way would point in.
    Mesh rewound(sphere);
    // Works on a copy because the call overwrites the normals that the loop compares against.
    rewound.RecalculateNormals();
    for (int v = 0; v < sphere.vertexCount(); ++v) {
        const auto i = static_cast<size_t>(v);
        EXPECT_NEAR(sphere.vertices()[i].magnitude(), 0.5f, 1e-5f);
        // Each pole is repeated along the seam row; not every copy is in a triangle.
        if (std::fabs(sphere.vertices()[i].y) > 0.4999f) continue;
        // For unit normals 0.95 allows about 18 degrees, room for flat faces standing in for a
        // curved surface; an inward normal would give a negative value.
        EXPECT_GT(Vector3::Dot(rewound.normals()[i], sphere.normals()[i]), 0.95f) << "vertex " << v;
    }
}

}  // namespace
}  // namespace enginetest
