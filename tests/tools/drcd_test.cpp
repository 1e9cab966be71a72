// The debug drawing helpers: a marker sphere that never blocks a cast, and
// mesh snapshots in the transparent material set-up with their own colours.

#include "game/tools/raycast/drcd.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/static_reset.h"
#include "game/tools/raycast/drc_color.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Calls the static drawing helpers and inspects the scene objects they create: names, transforms,
// colliders, meshes and materials. The fixture resets the game statics around each test and gives
// the random generator a fixed seed. The sphere test also casts a real ray, so it covers the
// effect on physics as well as the component's settings.
class DRCDTest : public ::testing::Test {
protected:
    DRCDTest() {
        ResetGameStatics();
        // A fixed seed makes the generator's sequence repeatable, so the tests that expect two
        // colours to differ do not hang on chance.
        engine::Random::InitState(3);
    }
    ~DRCDTest() override { ResetGameStatics(); }
    engine::Engine engine;
};

TEST_F(DRCDTest, ADebugSphereMarksThePointAndNeverBlocksALaterRay) {
    GameObject& wall = GameObject::Create("wall");
    wall.transform().SetPosition({0, 0, 10});
    // One unit deep around z = 10, so the near face is at 9.5. The marker at z = 5 lies on the
    // same line and would be met first if it could be hit.
    wall.AddComponent<engine::BoxCollider>().size = {5, 5, 1};
    GameObject& sphere = DRCD::CreateSphere({0, 0, 5}, 0.05f, "HitPoint");
    EXPECT_EQ(sphere.name(), "HitPoint");
    EXPECT_EQ(sphere.transform().position(), (Vector3{0, 0, 5}));
    EXPECT_FLOAT_EQ(sphere.transform().localScale().x, 0.05f);
    // The collider is still there but switched off, and both halves are checked.
    ASSERT_NE(sphere.GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_FALSE(sphere.GetComponent<engine::SphereCollider>()->enabled());

    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
    // Compares addresses: the hit must belong to this very wall object.
    EXPECT_EQ(&hit.collider()->gameObject(), &wall) << "the ray passes through the marker";
}

TEST_F(DRCDTest, SnapshotsUseTheTransparentSetUpWithTheirOwnColour) {
    const std::vector<Vector3> corners{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // The result is not used here. The short call leaves an object named Snapshot, which is then
    // found by name, while the longer call names its object _Obj.
    DRCD::CreateMeshSnapshot(corners, {0, 1, 2});
    GameObject& first = *GameObject::Find("Snapshot");
    GameObject& second = DRCD::CreateMeshSnapshot(corners, {0, 1, 2}, {{0.5f, 0.5f}, {1, 0}, {0, 1}},
                                                  {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    EXPECT_EQ(second.name(), "_Obj");

    const auto& mesh = first.GetComponent<engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh->hideFlags, engine::HideFlags::HideAndDontSave);
    // Without given coordinates the mesh gets one zero pair for each of its three corners, so the
    // array length still matches the vertices.
    EXPECT_EQ(mesh->uv(), (std::vector<engine::Vector2>(3, {0, 0})));
    EXPECT_EQ(mesh->normals().size(), 3U) << "recalculated";
    EXPECT_EQ(second.GetComponent<engine::MeshFilter>()->sharedMesh()->uv().front(),
              (engine::Vector2{0.5f, 0.5f}));

    const auto a = first.GetComponent<engine::MeshRenderer>()->sharedMaterial();
    const auto b = second.GetComponent<engine::MeshRenderer>()->sharedMaterial();
    // The values work as a set: blending is on, depth writing is off, and of the three keywords
    // only the blend one is enabled. Both materials go through the same checks, so the two ways of
    // calling must agree.
    for (const auto& material : {a, b}) {
        EXPECT_FLOAT_EQ(material->GetFloat("_Mode"), 3);
        EXPECT_EQ(material->GetInt("_SrcBlend"), 5);
        EXPECT_EQ(material->GetInt("_DstBlend"), 10);
        EXPECT_EQ(material->GetInt("_ZWrite"), 0);
        EXPECT_FALSE(material->IsKeywordEnabled("_ALPHATEST_ON"));
        EXPECT_TRUE(material->IsKeywordEnabled("_ALPHABLEND_ON"));
        EXPECT_FALSE(material->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
        EXPECT_EQ(material->renderQueue(), 3000);
        EXPECT_FLOAT_EQ(material->color().a, 0.5f);
    }
    // Compares the red channel only, as alpha is 0.5 in both.
    EXPECT_NE(a->color().r, b->color().r) << "each snapshot draws its own colour";
}

TEST_F(DRCDTest, RandomColoursAreOpaqueAndDiffer) {
    const engine::Color first = DRCColor::RandomColor();
    const engine::Color second = DRCColor::RandomColor();
    // Fully opaque here, unlike the 0.5 that the snapshot materials carry.
    EXPECT_FLOAT_EQ(first.a, 1);
    EXPECT_NE(first.r, second.r);
}

}  // namespace
