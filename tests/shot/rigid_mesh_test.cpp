// The rigid organ mesh: local-space casts with the full matrix, world
// distances, texture coordinates, the multi-hit's first-in-order stop and
// the one modifier for the whole mesh.

#include <gtest/gtest.h>

#include <vector>

#include "tests/shot/meshcast_test_support.h"

namespace shottest {
namespace {

// Casts rays at meshes built fresh by MakeRigid and checks the returned hit record, through the
// single cast, the worker cast and the multi-hit. Each test reads its results straight after the
// cast they belong to, because a hit reference may point at a record that a later cast on the same
// mesh overwrites. The meshes are lists of squares facing the ray, so expected values follow from
// simple depths.
class RigidMeshTest : public MeshCastScene {};

// With the start at z -10 and a unit direction, a hit's distance is its world z plus 10.
const DRCRay kAlongZ({0.3f, 0.2f, -10}, {0, 0, 1});

// Two squares of one mesh: the far one first in triangle order.
std::vector<Vector3> FarThenNear() {
    std::vector<Vector3> corners = FacingSquare(3);
    for (const Vector3& v : FacingSquare(1)) corners.push_back(v);
    return corners;
}

TEST_F(RigidMeshTest, AScaledTurnedMeshReportsWorldPointsAndDistances) {
    // World z is 5 + 2 * 1 = 7, so the distance is 17; measured in the mesh's scaled local space
    // it would be 8.5.
    SRCMesh& organ = MakeRigid(FacingSquare(1), {0, 0, 5}, 0, {2, 2, 2});
    organ.transform().SetRotation(engine::Quaternion::Euler(0, 0, 30));  // about the ray: the hit stays put
    DRCHitInfoRef hit;
    ASSERT_TRUE(organ.RayCast(kAlongZ, 100, hit));
    EXPECT_NEAR(hit->hitDistance, 17, 1e-4f) << "the square sits at local z 1, scaled to world z 7";
    EXPECT_NEAR(hit->hitPoint.z, 7, 1e-4f);
    // The normal must keep unit length although the mesh is scaled by two.
    EXPECT_NEAR(hit->hitNormal.z, -1, 1e-5f);
    EXPECT_EQ(hit->hitObjectType, ObjectType::RigidMesh);
    EXPECT_EQ(hit->drcTag, "Any");
    EXPECT_EQ(hit->hitObjectRenderer.Get(), organ.renderComponent.Get());
}

TEST_F(RigidMeshTest, RayCastTakesTheNearestMultiHitTheFirstInOrder) {
    SRCMesh& organ = MakeRigid(FarThenNear(), {0, 0, 0});
    DRCHitInfoRef nearest;
    ASSERT_TRUE(organ.RayCast(kAlongZ, 100, nearest));
    EXPECT_FLOAT_EQ(nearest->hitDistance, 11);

    // The worker cast runs in three steps, in this order, and hands over its hit only in the last.
    organ.PreProcessRCMT(kAlongZ, 100);
    organ.RayCastRCMT(kAlongZ, 100);
    DRCHitInfoRef worker;
    ASSERT_TRUE(organ.PostProcessRCMT(worker));
    EXPECT_FLOAT_EQ(worker->hitDistance, 11) << "the worker cast reports the nearest as well";

    EXPECT_FLOAT_EQ(nearest->hitDistance, 11) << "the worker cast made its own scratch record";

    // Taken before the multi-hit and read again after it: the reference first holds 11, then shows
    // the 13 written by the multi-hit.
    DRCHitInfoRef single;
    ASSERT_TRUE(organ.RayCast(kAlongZ, 100, single));
    HitInfoDictionary hits;
    ASSERT_TRUE(organ.RayCastMultiHit(kAlongZ, 100, hits));
    ASSERT_EQ(hits.Count(), 1);
    EXPECT_FLOAT_EQ(hits.begin()->second->hitDistance, 13) << "the first triangle met, not the nearest";
    EXPECT_FLOAT_EQ(single->hitDistance, 13) << "the single casts share one scratch record";
}

TEST_F(RigidMeshTest, TextureCoordinatesAreInterpolatedWhenEveryVertexHasOne) {
    struct Case {
        const char* name;
        bool withUVs;
        engine::Vector2 expected;
    };
    // The ray meets the square at x 0.3, y 0.2, so u is 1.3 / 2 = 0.65 and v is 1.2 / 2 = 0.6.
    for (const Case& c : std::vector<Case>{{"with", true, {0.65f, 0.6f}}, {"without", false, {0, 0}}}) {
        SCOPED_TRACE(c.name);
        SRCMesh& organ = MakeRigid(FacingSquare(2));
        if (c.withUVs) {
            // u follows x and v follows y over the square.
            organ.uvs.clear();
            for (const Vector3& v : organ.vertices) organ.uvs.push_back({(v.x + 1) / 2, (v.y + 1) / 2});
        }
        organ.bHasUVs = c.withUVs;
        DRCHitInfoRef hit;
        ASSERT_TRUE(organ.RayCast(kAlongZ, 100, hit));
        EXPECT_NEAR(hit->textureCoordinates.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(hit->textureCoordinates.y, c.expected.y, 1e-5f);
    }
}

TEST_F(RigidMeshTest, OneModifierAndGoldForWhateverZoneIsAsked) {
    SRCMesh& organ = MakeRigid(FacingSquare());
    organ.Init(2.5f, 40);
    for (HitBoxType zone : {HitBoxType::Any, HitBoxType::HeadShot, HitBoxType::HeartShot}) {
        EXPECT_FLOAT_EQ(organ.GetHitMod(zone), 2.5f);
        EXPECT_EQ(organ.GetBonusGold(zone), 40);
    }
}

TEST_F(RigidMeshTest, ExcludedMissedOrTooFarBoxesGiveNoHit) {
    SRCMesh& organ = MakeRigid(FacingSquare(), {0, 0, 5});
    struct Case {
        const char* name;
        DRCRay ray;
        float distance;
        bool exclude;
    };
    const std::vector<Case> cases = {
        {"excluded", kAlongZ, 100, true},
        {"box missed", DRCRay({5, 5, -10}, {0, 0, 1}), 100, false},
        {"box beyond the distance", kAlongZ, 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on every pass because the cases share one mesh; otherwise the first case's exclusion
        // would hide what the later ones test.
        organ.ExcludeObject(c.exclude);
        DRCHitInfoRef untouched;
        EXPECT_FALSE(organ.RayCast(c.ray, c.distance, untouched));
        EXPECT_EQ(untouched, nullptr);
    }
}

}  // namespace
}  // namespace shottest
