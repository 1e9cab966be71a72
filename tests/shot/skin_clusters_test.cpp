// The detection cast's lazy bake (only the clusters the ray meets skinned)
// against the whole bake: two copies of one creature in one pose, one cast
// lazily and one wholly, must give the same hit to the bit on every ray, and
// every later reader of the lazy copy must see the whole bake.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "tests/shot/meshcast_test_support.h"

namespace shottest {
namespace {

using engine::Matrix4x4;

bool SameBits(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
}

void ExpectSameBits(Vector3 a, Vector3 b, const char* what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

void ExpectSameHit(const DRCHitInfo& lazy, const DRCHitInfo& whole) {
    EXPECT_EQ(lazy.triangleIndex, whole.triangleIndex);
    EXPECT_EQ(lazy.hitDistance, whole.hitDistance);
    EXPECT_EQ(lazy.drcTag, whole.drcTag);
    ExpectSameBits(lazy.hitPoint, whole.hitPoint, "point");
    ExpectSameBits(lazy.hitNormal, whole.hitNormal, "normal");
    ExpectSameBits(lazy.barycentricCoordinate, whole.barycentricCoordinate, "weights");
}

class SkinClustersTest : public MeshCastScene {
protected:
    void SetUp() override {
        MeshCastScene::SetUp();
        lazy = &MakeCreature({1, 0, 10});
        whole = &MakeCreature({1, 0, 10});
    }
    void TearDown() override {
        DRCMesh::SetLazyBake(true);
        MeshCastScene::TearDown();
    }

    // Both copies in the pose of `step`, one limb bent hard at `bentBone`.
    void Pose(int step, int bentBone) {
        for (const content::CreatureBody& body : creatures) {
            content::PoseCreatureBody(body, step);
            body.bones[static_cast<size_t>(bentBone)]->SetLocalRotation(
                engine::Quaternion::Euler(10, 70, -20));
        }
    }

    // The whole bake's vertices in world space.
    std::vector<Vector3> WorldVertices() {
        std::vector<Vector3> world = whole->BakedVertices();
        const engine::Transform& t = whole->renderComponent->transform();
        const Matrix4x4 M = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
        for (Vector3& v : world) v = M.MultiplyPoint3x4(v);
        return world;
    }

    // Casts the ray at both copies, the lazy one first (so its bake is left part-done).
    void ExpectSameCast(const DRCRay& ray) {
        DRCHitInfoRef lazyHit;
        DRCHitInfoRef wholeHit;
        DRCMesh::SetLazyBake(true);
        const bool lazyCast = lazy->RayCast(ray, 400, lazyHit);
        DRCMesh::SetLazyBake(false);
        const bool wholeCast = whole->RayCast(ray, 400, wholeHit);
        DRCMesh::SetLazyBake(true);
        ASSERT_EQ(lazyCast, wholeCast);
        if (lazyCast) ExpectSameHit(*lazyHit, *wholeHit);
    }

    // Bakes the frame whole, then casts every named ray and `spread` rays at
    // random vertices at both copies; gives the whole bake's world vertices.
    std::vector<Vector3> ExpectSameCastsOnEveryRay(int spread);

    DRCMesh* lazy = nullptr;
    DRCMesh* whole = nullptr;
};

struct NamedRay {
    std::string name;
    DRCRay ray;
};

// Rays aimed at the whole bake's own vertices (ring r of the 100, vertex s of
// the 50 around it), so that they hit, tie, graze and miss where it matters.
std::vector<NamedRay> TableOfRays(const std::vector<Vector3>& world) {
    const auto vertex = [&](int ring, int segment) {
        return world[static_cast<size_t>(ring * 50 + segment)];
    };
    const Vector3 side = vertex(50, 25);  // a torso vertex facing -x
    const Vector3 top = vertex(50, 12);   // near the top of the torso
    const Vector3 bent = vertex(32, 25);  // on the bent limb
    const Vector3 edge = (vertex(60, 25) + vertex(60, 26)) * 0.5f;
    const Vector3 centre = (vertex(50, 0) + vertex(50, 25)) * 0.5f;
    const Vector3 tail = vertex(0, 0);
    // Ring 29 lies just before the bent bone: its weights reach the bones
    // past the bend, which swing far from it, so the boxes of those bones
    // alone miss a ray that passes through the ring.
    const Vector3 beforeBend = vertex(29, 12);
    const Vector3 beforeBendSide = vertex(29, 25);
    return {
        {"across the torso", DRCRay(side + Vector3{-6, 0.1f, 0.05f}, {1, 0, 0})},
        {"through a vertex: its triangles tie", DRCRay(side + Vector3{-6, 0, 0}, {1, 0, 0})},
        {"through an edge: two triangles tie",
         DRCRay(edge + Vector3{-5, -0.5f, 0}, Vector3{5, 0.5f, 0}.normalized())},
        {"grazing the top", DRCRay(top + Vector3{-6, 0, 0}, {1, 0, 0})},
        {"just over the top", DRCRay(top + Vector3{-6, 0.02f, 0}, {1, 0, 0})},
        {"along the body from behind the tail", DRCRay(tail + Vector3{0.05f, 0.1f, -5}, {0, 0, 1})},
        {"at the bent limb", DRCRay(bent + Vector3{-5, 0.2f, 0.3f}, Vector3{5, -0.2f, -0.3f}.normalized())},
        {"at the bent limb from above", DRCRay(bent + Vector3{0, 6, 0}, {0, -1, 0})},
        {"from inside: only back faces", DRCRay(centre, {1, 0, 0})},
        {"away from the body", DRCRay(side + Vector3{-6, 0, 0}, {-1, 0, 0})},
        {"beside the body, through its box", DRCRay(side + Vector3{-6, 0, 0}, {0, 0, 1})},
        {"before the bend, whose farther bones' boxes swing away",
         DRCRay(beforeBend + Vector3{0, 6, 0}, {0, -1, 0})},
        {"along the side before the bend, grazing its bones' boxes",
         DRCRay(beforeBendSide + Vector3{-0.001f, 0, -5}, {0, 0, 1})},
        {"across both sides: the far side lies behind the hit",
         DRCRay(side + Vector3{-6, 0.3f, 0}, {1, 0, 0})},
        {"from far away, along the body", DRCRay(centre + Vector3{0, 0.2f, -300}, {0, 0, 1})},
        // The side vertex is its ring's farthest towards -x: a line along the
        // body through it runs in the x face of its clusters' boxes.
        {"along the side through its outermost vertex: in a box face",
         DRCRay(side + Vector3{0, 0, -5}, {0, 0, 1})},
        {"along the top through its vertex: in a box face", DRCRay(top + Vector3{0, 0, -5}, {0, 0, 1})},
    };
}

std::vector<Vector3> SkinClustersTest::ExpectSameCastsOnEveryRay(int spread) {
    DRCMesh::SetLazyBake(false);
    DRCHitInfoRef ignored;
    (void)whole->RayCast(DRCRay({-6, 0.9f, 12}, {1, 0, 0}), 400, ignored);  // the frame's whole bake
    const std::vector<Vector3> world = WorldVertices();
    for (const NamedRay& named : TableOfRays(world)) {
        SCOPED_TRACE(named.name);
        ExpectSameCast(named.ray);
    }
    for (int i = 0; i < spread; ++i) {
        SCOPED_TRACE("spread ray " + std::to_string(i));
        const Vector3 target = world[static_cast<size_t>(engine::Random::Range(0, 5000))];
        const Vector3 from = target + engine::Random::onUnitSphere() * 7.0f;
        ExpectSameCast(DRCRay(from, (target - from).normalized()));
    }
    return world;
}

TEST_F(SkinClustersTest, TheLazyBakeGivesTheWholeBakesHitOnEveryRay) {
    engine::Random::InitState(29);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("pose " + std::to_string(round));
        // A new frame and pose: the lazy copy must not reuse clusters of the last one.
        engine.RunFrame();
        Pose(10 + 17 * round, 12 + 3 * round);
        ExpectSameCastsOnEveryRay(48);
        EXPECT_TRUE(SameBits(lazy->BakedVertices(), whole->BakedVertices())) << "the completed bake is whole";
    }
}

// Every triangle listed twice, the copies after the originals: each hit ties
// to the bit with its copy, whose clusters the lazy cast may reach first.
class DoubledSkinClustersTest : public MeshCastScene {
protected:
    DRCMesh& MakeDoubled(Vector3 position) {
        GameObject& root = GameObject::Create("creature");
        root.transform().SetPosition(position);
        content::CreatureBody body = content::BuildCreatureBody(root);
        auto doubled = std::make_shared<engine::Mesh>(*body.skin->sharedMesh());
        std::vector<int> corners = doubled->triangles();
        corners.insert(corners.end(), corners.begin(), corners.end());
        doubled->SetTriangles(std::move(corners));
        body.skin->SetSharedMesh(doubled);
        body.triangleTags.insert(body.triangleTags.end(), body.triangleTags.begin(), body.triangleTags.end());
        auto& mesh = root.AddComponent<DRCMesh>();
        mesh.Initialize(body.skin, &root.transform());
        mesh.SetTrianglesTags(body.triangleTags);
        creatures.push_back(std::move(body));
        engine.RunFrame();
        return mesh;
    }
    void TearDown() override {
        DRCMesh::SetLazyBake(true);
        MeshCastScene::TearDown();
    }
};

TEST_F(DoubledSkinClustersTest, OfTwoEqualHitsTheFirstInTriangleOrderWins) {
    DRCMesh& lazy = MakeDoubled({1, 0, 10});
    DRCMesh& whole = MakeDoubled({1, 0, 10});
    const int originals = static_cast<int>(whole.triangles().size() / 6);
    engine.RunFrame();
    for (const content::CreatureBody& body : creatures) content::PoseCreatureBody(body, 7);
    engine::Random::InitState(31);
    int hits = 0;
    for (int i = 0; i < 48; ++i) {
        SCOPED_TRACE("ray " + std::to_string(i));
        const Vector3 target{1 + engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(0.3f, 1.5f),
                             10 + engine::Random::Range(0.0f, 4.0f)};
        const Vector3 from = target + engine::Random::onUnitSphere() * 7.0f;
        const DRCRay ray(from, (target - from).normalized());
        DRCHitInfoRef lazyHit;
        DRCHitInfoRef wholeHit;
        DRCMesh::SetLazyBake(true);
        const bool lazyCast = lazy.RayCast(ray, 400, lazyHit);
        DRCMesh::SetLazyBake(false);
        const bool wholeCast = whole.RayCast(ray, 400, wholeHit);
        ASSERT_EQ(lazyCast, wholeCast);
        if (!lazyCast) continue;
        ++hits;
        EXPECT_LT(wholeHit->triangleIndex, originals);
        EXPECT_EQ(lazyHit->triangleIndex, wholeHit->triangleIndex);
        EXPECT_EQ(lazyHit->hitDistance, wholeHit->hitDistance);
    }
    EXPECT_GT(hits, 24) << "most rays aim at the body";
}

// Bones whose matrices stretch, flatten or mirror what they carry: the box
// tests' padding follows the sizes of the matrices, so none may drop a
// cluster the whole bake's hit lies in.
TEST_F(SkinClustersTest, ScaledAndMirroredBonesKeepTheWholeBakesHit) {
    struct Scaling {
        const char* name;
        int bone;
        Vector3 scale;
    };
    const Scaling scalings[] = {
        {"stretched and flattened", 12, {2.5f, 0.4f, 1.2f}},
        {"mirrored", 25, {-1, 1, 1}},
        {"mirrored twice and shrunk", 33, {-0.5f, -0.5f, 0.5f}},
    };
    engine::Random::InitState(37);
    for (const Scaling& scaling : scalings) {
        SCOPED_TRACE(scaling.name);
        engine.RunFrame();
        Pose(8, 20);
        for (const content::CreatureBody& body : creatures)
            body.bones[static_cast<size_t>(scaling.bone)]->SetLocalScale(scaling.scale);
        ExpectSameCastsOnEveryRay(32);
        EXPECT_TRUE(SameBits(lazy->BakedVertices(), whole->BakedVertices()));
    }
}

TEST_F(SkinClustersTest, ABoneDestroyedLeavesItsShareAtRestInTheLazyBakeToo) {
    engine.RunFrame();
    Pose(6, 12);
    // Bone 30 and the bones under it, in both copies: their vertices' shares stay at rest.
    for (const content::CreatureBody& body : creatures)
        engine::CurrentWorld().DestroyImmediate(body.bones[30]->gameObject());
    engine.RunFrame();
    const std::vector<Vector3> world = ExpectSameCastsOnEveryRay(0);
    // At the head, which the missing bones moved.
    const Vector3 head = world[static_cast<size_t>(90 * 50 + 25)];
    ExpectSameCast(DRCRay(head + Vector3{-6, 0.05f, 0}, {1, 0, 0}));
    EXPECT_TRUE(SameBits(lazy->BakedVertices(), whole->BakedVertices()));
}

TEST_F(SkinClustersTest, EveryLaterReaderSeesTheWholeBakeOfTheFramesPose) {
    engine.RunFrame();
    Pose(4, 20);
    const DRCRay across({-6, 0.9f, 12.5f}, {1, 0, 0});
    ExpectSameCast(across);
    // The bones move again within the frame: the frame's bake still stands
    // for every cast, so the lazy copy completes from the pose it took.
    Pose(30, 8);
    HitInfoDictionary lazyZones;
    HitInfoDictionary wholeZones;
    ASSERT_EQ(lazy->RayCastMultiHit(across, 400, lazyZones), whole->RayCastMultiHit(across, 400, wholeZones));
    ASSERT_EQ(lazyZones.Count(), wholeZones.Count());
    for (const auto& [tag, hit] : lazyZones) {
        SCOPED_TRACE("tag " + std::to_string(tag));
        DRCHitInfoRef* other = wholeZones.Find(tag);
        ASSERT_NE(other, nullptr);
        ExpectSameHit(*hit, **other);
    }

    engine.RunFrame();
    Pose(9, 20);
    ExpectSameCast(across);
    std::vector<Vector3> lazyVertices, wholeVertices, normals;
    std::vector<int> lazyTriangles, wholeTriangles;
    std::vector<engine::Vector2> uvs;
    lazy->GetTrianglesFromTag(2, lazyVertices, lazyTriangles, uvs, normals);
    whole->GetTrianglesFromTag(2, wholeVertices, wholeTriangles, uvs, normals);
    EXPECT_TRUE(SameBits(lazyVertices, wholeVertices))
        << "the body zone's triangles as the whole bake has them";

    engine.RunFrame();
    Pose(14, 20);
    ExpectSameCast(across);
    DRCHitInfoRef lazyWorker;
    DRCHitInfoRef wholeWorker;
    for (DRCMesh* body : {lazy, whole}) {
        body->PreProcessRCMT(across, 400);
        body->RayCastRCMT(across, 400);
    }
    ASSERT_TRUE(lazy->PostProcessRCMT(lazyWorker));
    ASSERT_TRUE(whole->PostProcessRCMT(wholeWorker));
    ExpectSameHit(*lazyWorker, *wholeWorker);
    EXPECT_TRUE(SameBits(lazy->BakedVertices(), whole->BakedVertices()));
}

}  // namespace
}  // namespace shottest
