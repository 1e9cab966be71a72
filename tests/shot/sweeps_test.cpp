// Sphere sweeps and overlaps of the hit meshes and their front end, and the
// closest bone and skin point of the skinned body.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/shot/meshcast_test_support.h"

namespace shottest {
namespace {

// Puts flat squares and a skinned creature into a scene, then sweeps or overlaps spheres and boxes
// against them and checks what is touched, at what distance and on which bone. Some tests ask one
// mesh directly; others go through DRCS, which answers for several meshes at once and orders the
// hits of a sweep. The squares face -z at a known depth, so the expected distances can be worked
// out by hand. The fixture adds nothing of its own: each test builds its scene with the helpers
// and the registry of MeshCastScene.
class SweepTest : public MeshCastScene {};

TEST_F(SweepTest, StartOverlapPlaneCrossingAndTheContactTolerance) {
    SRCMesh& square = MakeRigid(FacingSquare(5));  // its front faces -z
    // The tolerance reaches past the box grown by the radius: test the triangles alone.
    square.SetTestAABB(false);
    struct Case {
        const char* name;
        Vector3 from, to;
        bool touched;
        float distance;
    };
    // The radius is 1 and the square reaches x = 1. Crossing from z = 0, the centre stops one
    // radius before the plane, 5 - 1 = 4; ending at 3.9 the sphere reaches only 4.9. The last two
    // rows bracket the contact tolerance: from x = 2.04 the edge is 1.04 away and still counts,
    // from 2.05 it does not.
    const std::vector<Case> cases = {
        {"starts touching", {0.3f, 0.2f, 4.5f}, {0.3f, 0.2f, 4.5f}, true, 0},
        {"crosses the plane within the step", {0.3f, 0.2f, 0}, {0.3f, 0.2f, 10}, true, 4},
        {"stops before it", {0.3f, 0.2f, 0}, {0.3f, 0.2f, 3.9f}, false, 0},
        {"from more than a radius behind", {0.3f, 0.2f, 8}, {0.3f, 0.2f, 0}, false, 0},
        {"beside, closest point 1.04 away", {2.04f, 0, 5}, {2.04f, 0, 5}, true, 0},
        {"beside, closest point 1.05 away", {2.05f, 0, 5}, {2.05f, 0, 5}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DRCHitInfoRef hit;
        ASSERT_EQ(square.SphereCast(1, c.from, c.to, hit), c.touched);
        // After a miss there is no hit to read, so the fields are compared for touching cases
        // only.
        if (!c.touched) continue;
        EXPECT_NEAR(hit->hitDistance, c.distance, 1e-5f);
        EXPECT_NEAR(hit->hitPoint.z, 5, 1e-5f);
        EXPECT_EQ(hit->drcmObject.Get(), &square);
    }
}

TEST_F(SweepTest, ARigidMeshMeasuresInItsOwnUnitsAndTheFrontEndSortsThem) {
    MakeRigid(FacingSquare(1), {0, 0, 0}, 0, {2, 2, 2});  // world plane z = 2, local units halve
    MakeRigid(FacingSquare(3));
    // Both settings of useMT must give the same hits in the same order, so the order may not
    // depend on how the work was split.
    for (const bool workers : {false, true}) {
        SCOPED_TRACE(workers ? "workers" : "main thread");
        registry->useMT = workers;
        std::vector<DRCHitInfoRef> hits;
        ASSERT_TRUE(DRCS::SphereCast(0.5f, {0.3f, 0.2f, -4}, {0.3f, 0.2f, 10}, hits));
        // Stops the test here if a hit is missing, since the lines below index both entries.
        ASSERT_EQ(hits.size(), 2u);
        // Scaled mesh: local old z -2, plane at 1, radius 0.5 in local units: 2.5 local.
        EXPECT_NEAR(hits[0]->hitDistance, 2.5f, 1e-4f);
        // The unscaled square has plain world units: 3 - (-4) - 0.5 = 6.5. In world units the
        // scaled one would measure 5.5, so the two distances being sorted are not in the same
        // unit.
        EXPECT_NEAR(hits[1]->hitDistance, 6.5f, 1e-4f);
        EXPECT_NEAR(hits[0]->hitPoint.z, 2, 1e-4f) << "points come back to the world";
    }
    std::vector<DRCHitInfoRef> none;
    EXPECT_FALSE(DRCS::SphereCast(0.5f, {9, 9, -4}, {9, 9, 10}, none));
}

TEST_F(SweepTest, TheSkinnedBodyReportsTheFirstTouchedTriangleInOrder) {
    DRCMesh& body = MakeCreature({0, 0, 10});
    DRCHitInfoRef hit;
    // The sweep runs along +x at the height and depth of the body, so a hit with negative x lies
    // on the side the sphere reaches first.
    ASSERT_TRUE(body.SphereCast(0.2f, {-5, 0.9f, 12}, {5, 0.9f, 12}, hit));
    EXPECT_LT(hit->hitPoint.x, 0) << "the flank it comes from";
    EXPECT_EQ(hit->drcTag, "BodyShot");
    // Exclusion also holds for a sweep asked of the mesh itself, not only for those through the
    // front end.
    body.ExcludeObject(true);
    EXPECT_FALSE(body.SphereCast(0.2f, {-5, 0.9f, 12}, {5, 0.9f, 12}, hit));
}

TEST_F(SweepTest, OverlapsTestTheBoxThenOptionallyTheTriangles) {
    SRCMesh& square = MakeRigid(FacingSquare(5));
    struct Case {
        const char* name;
        Vector3 centre;
        float radius;
        bool triangles;
        bool listed;
    };
    // The plane is at z = 5, so a sphere of radius 1 at z = 6 just touches and the limit counts as
    // inside. The corner (1, 1, 5) is about 0.707 from (1.5, 1.5, 5), within 0.75.
    const std::vector<Case> cases = {
        {"touching the box", {0, 0, 6}, 1, false, true},
        {"short of the box", {0, 0, 6.01f}, 1, false, false},
        {"near a box corner, box stage only", {1.5f, 1.5f, 5}, 0.75f, false, true},
        {"near the triangles", {0.5f, 0.5f, 5.5f}, 0.6f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::Ref<DRCM>> found;
        // The fourth argument admits excluded meshes; the fifth goes on from the box to the
        // triangles.
        EXPECT_EQ(DRCS::OverlapSphere(c.centre, c.radius, found, false, c.triangles), c.listed);
    }
    // The box form: identity rotation gives world axes.
    std::vector<engine::Ref<DRCM>> boxed;
    EXPECT_TRUE(
        DRCS::OverlapBox({0, 0, 5}, {0.2f, 0.2f, 0.2f}, engine::Quaternion::identity(), boxed, false, true));
    // The list from the call above is passed in again, so the answer must come from what this call
    // finds and not from earlier entries.
    EXPECT_FALSE(
        DRCS::OverlapBox({0, 0, 7}, {0.2f, 0.2f, 0.2f}, engine::Quaternion::identity(), boxed, false, false));

    square.ExcludeObject(true);
    std::vector<engine::Ref<DRCM>> found;
    EXPECT_FALSE(DRCS::OverlapSphere({0, 0, 5}, 1, found, false, false));
    EXPECT_TRUE(DRCS::OverlapSphere({0, 0, 5}, 1, found, true, false)) << "excluded meshes on request";
    square.bActiveAndEnabled = false;
    EXPECT_FALSE(DRCS::OverlapSphere({0, 0, 5}, 1, found, true, false)) << "inactive meshes never";
}

TEST_F(SweepTest, SkinQueriesFollowTheCurrentSkeleton) {
    DRCMesh& body = MakeCreature({0, 0, 10});
    // The pose has to be set before the bake: the baked vertices are the reference, and the query
    // must follow the same pose.
    content::PoseCreatureBody(creatures[0], 12);
    engine::Mesh baked;
    creatures[0].skin->BakeMesh(baked);
    const engine::Matrix4x4 toWorld = creatures[0].skin->localToWorldMatrix();
    const int triangle = 4000;
    struct Case {
        const char* name;
        Vector3 weights;
        int corner;
    };
    // A weight of 1 on one corner makes the skin point that corner exactly, so it can be compared
    // with a single baked vertex, such as index entry 3 * 4000 + 2 = 12002 for corner 2.
    for (const Case& c : std::vector<Case>{{"corner 0", {1, 0, 0}, 0}, {"corner 2", {0, 0, 1}, 2}}) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<DRCFace> face;
        ASSERT_TRUE(body.GetPointOnSkinnedMesh(triangle, c.weights, face));
        const Vector3 expected = toWorld.MultiplyPoint3x4(
            baked.vertices()[static_cast<size_t>(body.triangles()[3 * triangle + c.corner])]);
        EXPECT_NEAR((face->point - expected).magnitude(), 0, 1e-4f);
        EXPECT_NEAR(face->normal.magnitude(), 1, 1e-5f);
    }
    engine::Transform* bone = nullptr;
    ASSERT_TRUE(body.GetClosestBone(triangle, {1.0f / 3, 1.0f / 3, 1.0f / 3}, bone));
    // Only the weights of the triangle's first corner are read, and any of its four bone slots is
    // accepted as the answer.
    const engine::BoneWeight& w = body.boneWeights()[static_cast<size_t>(body.triangles()[3 * triangle])];
    const std::vector<engine::Transform*> moving{body.bones[static_cast<size_t>(w.boneIndex0)].Get(),
                                                 body.bones[static_cast<size_t>(w.boneIndex1)].Get(),
                                                 body.bones[static_cast<size_t>(w.boneIndex2)].Get(),
                                                 body.bones[static_cast<size_t>(w.boneIndex3)].Get()};
    EXPECT_NE(std::find(moving.begin(), moving.end(), bone), moving.end()) << "one of the bones moving it";

    SRCMesh& organ = MakeRigid(FacingSquare());
    // The variable still holds the body's bone, so the null check below shows that a failed query
    // clears it.
    EXPECT_FALSE(organ.GetClosestBone(0, {1, 0, 0}, bone));
    EXPECT_EQ(bone, nullptr);
}

}  // namespace
}  // namespace shottest
