#include "engine/render/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skin_stream.h"
#include "tests/engine/render/plain_skinning.h"

namespace enginetest {
namespace {

using engine::BoneWeight;
using engine::Bounds;
using engine::GameObject;
using engine::Mesh;
using engine::Quaternion;
using engine::SkinnedMeshRenderer;
using engine::Transform;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

bool Holds(const Bounds& box, Vector3 p) {
    constexpr float kSlack = 1e-4f;
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    return p.x >= lo.x - kSlack && p.y >= lo.y - kSlack && p.z >= lo.z - kSlack && p.x <= hi.x + kSlack &&
           p.y <= hi.y + kSlack && p.z <= hi.z + kSlack;
}

// A two-bone arm: the upper bone at the origin, the lower one a unit up as its
// child. v0 belongs to the upper bone, v1 to the lower, v2 half to each.
// Bound with the renderer at the origin, so bind poses are the bones' inverses.
class TwoBoneRig : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = GameObject::Create("rig");
        GameObject& upperObject = GameObject::Create("upper");
        GameObject& lowerObject = GameObject::Create("lower");
        upperObject.transform().SetParent(&root.transform());
        lowerObject.transform().SetParent(&upperObject.transform());
        lowerObject.transform().SetLocalPosition({0, 1, 0});
        rig = &root.transform();
        upper = &upperObject.transform();
        lower = &lowerObject.transform();

        auto mesh = std::make_shared<Mesh>("arm");
        mesh->SetVertices({{0, 0.5f, 0}, {0, 1.5f, 0}, {1, 1, 0}});
        mesh->SetNormals({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
        mesh->SetUV({{0, 0}, {0, 1}, {1, 1}});
        mesh->SetTriangles({0, 1, 2});
        mesh->SetBoneWeights({BoneWeight{0, 0, 0, 0, 1, 0, 0, 0}, BoneWeight{1, 0, 0, 0, 1, 0, 0, 0},
                              BoneWeight{0, 1, 0, 0, 0.5f, 0.5f, 0, 0}});
        mesh->SetBindposes({upper->worldToLocalMatrix(), lower->worldToLocalMatrix()});
        skin = &root.AddComponent<SkinnedMeshRenderer>();
        skin->SetSharedMesh(mesh);
        skin->SetBones({upper, lower});
        skin->SetRootBone(upper);
    }

    std::vector<Vector3> WorldVertices(const Mesh& baked) const {
        std::vector<Vector3> world;
        for (const Vector3& v : baked.vertices()) world.push_back(skin->transform().TransformPoint(v));
        return world;
    }

    // A change of each kind a kept pose must follow, in an order where each
    // meets what the one before left.
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    std::vector<Step> EveryChange() {
        auto mesh = skin->sharedMesh();
        return {
            {"the first reads", [] {}},
            {"the lower bone turned", [this] { lower->SetLocalRotation(Quaternion::Euler(0, 0, 40)); }},
            {"nothing moved", [] {}},
            {"the rig moved, bones and renderer with it",
             [this] {
                 rig->SetPosition({1, 2, 3});
             }},
            {"the rig turned", [this] { rig->SetRotation(Quaternion::Euler(0, 90, 0)); }},
            {"the upper bone moved, the lower with it",
             [this] {
                 upper->SetLocalPosition({0.5f, 0, 0});
             }},
            {"the bones taken off the rig where they stand", [this] { upper->SetParent(nullptr); }},
            {"the rig moved without them",
             [this] {
                 rig->SetPosition({-2, 0, 1});
             }},
            {"the bones swapped",
             [this] {
                 skin->SetBones({lower, upper});
             }},
            {"bound again in this pose",
             [this, mesh] {
                 mesh->SetBindposes({lower->worldToLocalMatrix(), upper->worldToLocalMatrix()});
             }},
            {"the weights set",
             [mesh] {
                 mesh->SetBoneWeights({BoneWeight{1, 0, 0, 0, 1, 0, 0, 0},
                                       BoneWeight{0, 1, 0, 0, 0.5f, 0.5f, 0, 0},
                                       BoneWeight{0, 0, 0, 0, 1, 0, 0, 0}});
             }},
            {"the lower bone destroyed",
             [this] { engine::CurrentWorld().DestroyImmediate(lower->gameObject()); }},
        };
    }

    // A renderer at the rig's pose on the same mesh and bones that has read nothing yet.
    SkinnedMeshRenderer& AddTwin() {
        GameObject& twinObject = GameObject::Create("twin");
        twinObject.transform().SetParent(rig, false);
        auto& twin = twinObject.AddComponent<SkinnedMeshRenderer>();
        twin.SetSharedMesh(skin->sharedMesh());
        twin.SetBones(skin->bones());
        return twin;
    }

    // The renderer's kept box must be the twin's, made fresh; the twin goes.
    void ExpectTheTwinsBox(SkinnedMeshRenderer& twin) {
        const Bounds kept = skin->bounds();
        const Bounds fresh = twin.bounds();
        EXPECT_EQ(kept.min(), fresh.min());
        EXPECT_EQ(kept.max(), fresh.max());
        engine::CurrentWorld().DestroyImmediate(twin.gameObject());
    }

    engine::Engine engine;
    Transform* rig = nullptr;
    Transform* upper = nullptr;
    Transform* lower = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(TwoBoneRig, BakesHandComputedVertices) {
    struct Case {
        const char* name;
        Quaternion lowerRotation;
        Vector3 upperPosition;
        std::vector<Vector3> vertices;
        Vector3 splitNormal;  // of v2, the vertex both bones share
    };
    const float h = 0.70710678f;
    const Case cases[] = {
        {"bind pose gives the rest vertices",
         Quaternion::identity(),
         {0, 0, 0},
         {{0, 0.5f, 0}, {0, 1.5f, 0}, {1, 1, 0}},
         {1, 0, 0}},
        // The lower bone turns (x, y) into (-y, x) about its joint at (0, 1):
        // v1 = (0, 0.5) from the joint goes to (-0.5, 0); v2 = (1, 0) goes to
        // (0, 1), so v2 = ½ (1, 1) + ½ (0, 2) and its normal ½ (1, 0) + ½ (0, 1).
        {"lower bone rotated 90 degrees about z, weights split 50/50",
         Quaternion::Euler(0, 0, 90),
         {0, 0, 0},
         {{0, 0.5f, 0}, {-0.5f, 1, 0}, {0.5f, 1.5f, 0}},
         {h, h, 0}},
        {"both bones carried by the upper one",
         Quaternion::identity(),
         {2, 0, 0},
         {{2, 0.5f, 0}, {2, 1.5f, 0}, {3, 1, 0}},
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lower->SetLocalRotation(c.lowerRotation);
        upper->SetLocalPosition(c.upperPosition);
        Mesh baked;
        skin->BakeMesh(baked);
        ASSERT_EQ(baked.vertexCount(), 3);
        for (size_t i = 0; i < 3; ++i) ExpectNear(baked.vertices()[i], c.vertices[i], "vertex");
        ExpectNear(baked.normals()[2], c.splitNormal, "normal of the split vertex");
        EXPECT_EQ(baked.triangles(), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(baked.uv().size(), 3u);
    }
}

TEST_F(TwoBoneRig, BakedVerticesAreInTheRenderersLocalSpace) {
    lower->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    const std::vector<Vector3> world = {{0, 0.5f, 0}, {-0.5f, 1, 0}, {0.5f, 1.5f, 0}};
    // The renderer moves, turns and scales on its own object while the bones
    // stay where they are: the pose in the world is unchanged, and the bake is
    // that pose seen from the renderer.
    GameObject& holder = GameObject::Create("renderer");
    holder.transform().SetPosition({10, 0, 0});
    holder.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    holder.transform().SetLocalScale({2, 2, 2});
    auto& moved = holder.AddComponent<SkinnedMeshRenderer>();
    moved.SetSharedMesh(skin->sharedMesh());
    moved.SetBones(skin->bones());

    Mesh baked;
    moved.BakeMesh(baked);
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(baked.vertices()[i], holder.transform().InverseTransformPoint(world[i]), "local vertex");
        ExpectNear(moved.localToWorldMatrix().MultiplyPoint3x4(baked.vertices()[i]), world[i],
                   "back to world");
    }
    // Moving the whole rig, renderer and bones together, leaves the bake alone.
    Mesh before;
    skin->BakeMesh(before);
    rig->SetPosition({-3, 4, 5});
    rig->SetRotation(Quaternion::Euler(30, 60, 10));
    Mesh after;
    skin->BakeMesh(after);
    for (size_t i = 0; i < 3; ++i) ExpectNear(after.vertices()[i], before.vertices()[i], "rig moved as one");
}

TEST_F(TwoBoneRig, ADestroyedBoneLeavesItsShareAtRest) {
    lower->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    upper->SetLocalPosition({0, 0, 1});  // the live bone still moves its vertices
    engine::DestroyImmediate(lower->gameObject());
    ASSERT_FALSE(skin->bones()[1]);

    Mesh baked;
    skin->BakeMesh(baked);
    ExpectNear(baked.vertices()[0], {0, 0.5f, 1}, "upper bone's vertex follows it");
    ExpectNear(baked.vertices()[1], {0, 1.5f, 0}, "lower bone's vertex at rest");
    ExpectNear(baked.vertices()[2], {1, 1, 0.5f}, "shared vertex: half moved, half at rest");
    const Bounds box = skin->bounds();
    for (const Vector3& p : WorldVertices(baked)) EXPECT_TRUE(Holds(box, p));
}

TEST_F(TwoBoneRig, BoundsFollowThePose) {
    const Bounds rest = skin->bounds();
    lower->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    const Bounds bent = skin->bounds();
    // v1 swings to x = -0.5, outside the rest box, which starts at x = 0.
    EXPECT_NEAR(rest.min().x, 0.0f, 1e-5f);
    EXPECT_NEAR(bent.min().x, -0.5f, 1e-5f);

    // Brute force over random poses of the whole rig: every skinned vertex
    // lies in the world box, and in the local box in the renderer's space.
    engine::Random::InitState(7);
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        rig->SetPosition(engine::Random::insideUnitSphere() * 5.0f);
        rig->SetRotation(engine::Random::rotation());
        upper->SetLocalRotation(engine::Random::rotation());
        lower->SetLocalRotation(engine::Random::rotation());
        Mesh baked;
        skin->BakeMesh(baked);
        const Bounds world = skin->bounds();
        const Bounds local = skin->localBounds();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(Holds(local, baked.vertices()[i]));
            EXPECT_TRUE(Holds(world, skin->transform().TransformPoint(baked.vertices()[i])));
        }
    }
}

// The pose box written plainly: each bone's bind-space box of the vertices it
// weighs, carried into `space` (null: the world) one at a time by
// TransformBounds and folded with Bounds::Encapsulate in bone order, the box of
// the vertices no bone moves first (a missing bone's box goes back to the mesh).
Bounds PlainPoseBox(const SkinnedMeshRenderer& skin, const engine::Matrix4x4* space) {
    const Mesh& mesh = *skin.sharedMesh();
    const std::vector<engine::Matrix4x4>& bindposes = mesh.bindposes();
    std::vector<Bounds> boxes(bindposes.size());
    std::vector<bool> used(bindposes.size(), false);
    Bounds restBox{};
    bool restUsed = false;
    const auto grow = [](Bounds& box, bool& grown, Vector3 p) {
        if (!grown) {
            box = Bounds{p, Vector3::zero()};
            grown = true;
        } else {
            box.Encapsulate(p);
        }
    };
    for (size_t v = 0; v < mesh.vertices().size(); ++v) {
        const Vector3 p = mesh.vertices()[v];
        const BoneWeight& w = mesh.boneWeights()[v];
        const int bones[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float weights[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        bool moved = false;
        for (size_t k = 0; k < 4; ++k) {
            if (weights[k] == 0.0f) continue;
            moved = true;
            const auto b = static_cast<size_t>(bones[k]);
            if (bones[k] < 0 || b >= bindposes.size()) {
                bool grown = restUsed;
                grow(restBox, grown, p);
                restUsed = grown;
                continue;
            }
            bool grown = used[b];
            grow(boxes[b], grown, bindposes[b].MultiplyPoint3x4(p));
            used[b] = grown;
        }
        if (!moved) {
            bool grown = restUsed;
            grow(restBox, grown, p);
            restUsed = grown;
        }
    }
    const engine::Matrix4x4 toWorld = skin.transform().localToWorldMatrix();
    const engine::Matrix4x4 rendererToSpace = space != nullptr ? *space * toWorld : toWorld;
    std::vector<Bounds> carried;
    if (restUsed) carried.push_back(engine::TransformBounds(restBox, rendererToSpace));
    for (size_t b = 0; b < boxes.size(); ++b) {
        if (!used[b]) continue;
        const Transform* bone = b < skin.bones().size() ? skin.bones()[b].Get() : nullptr;
        if (bone == nullptr) {
            carried.push_back(engine::TransformBounds(boxes[b], rendererToSpace * bindposes[b].inverse()));
        } else {
            const engine::Matrix4x4 world = bone->localToWorldMatrix();
            carried.push_back(engine::TransformBounds(boxes[b], space != nullptr ? *space * world : world));
        }
    }
    if (carried.empty()) return engine::TransformBounds(Bounds{}, rendererToSpace);
    Bounds total = carried.front();
    for (size_t i = 1; i < carried.size(); ++i) total.Encapsulate(carried[i]);
    return total;
}

bool SameBits(const Bounds& a, const Bounds& b) {
    return std::memcmp(&a.center, &b.center, sizeof a.center) == 0 &&
           std::memcmp(&a.extents, &b.extents, sizeof a.extents) == 0;
}

TEST_F(TwoBoneRig, ThePoseBoxIsTheCarriedBoneBoxesFoldedInBoneOrderBitForBit) {
    engine::Random::InitState(11);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        rig->SetPosition(engine::Random::insideUnitSphere() * 50.0f);
        rig->SetRotation(engine::Random::rotation());
        rig->SetLocalScale(Vector3::one() * engine::Random::Range(0.5f, 2.0f));
        upper->SetLocalRotation(engine::Random::rotation());
        lower->SetLocalRotation(engine::Random::rotation());
        lower->SetLocalPosition(engine::Random::insideUnitSphere() * 2.0f);
        if (trial == 39) engine::DestroyImmediate(lower->gameObject());  // last: a missing bone
        const engine::Matrix4x4 worldToLocal = skin->transform().worldToLocalMatrix();
        EXPECT_TRUE(SameBits(skin->bounds(), PlainPoseBox(*skin, nullptr))) << "world box";
        EXPECT_TRUE(SameBits(skin->localBounds(), PlainPoseBox(*skin, &worldToLocal))) << "local box";
    }
}

TEST_F(TwoBoneRig, RebakingIntoTheSameMeshReusesItsStorage) {
    Mesh baked;
    skin->BakeMesh(baked);
    const Vector3* vertices = baked.vertices().data();
    const Vector3* normals = baked.normals().data();
    const int* triangles = baked.triangles().data();
    for (int frame = 0; frame < 5; ++frame) {
        lower->SetLocalRotation(Quaternion::Euler(0, 0, 20.0f * static_cast<float>(frame)));
        skin->BakeMesh(baked);
        EXPECT_EQ(baked.vertices().data(), vertices);
        EXPECT_EQ(baked.normals().data(), normals);
        EXPECT_EQ(baked.triangles().data(), triangles);
    }
    // A topology change of the source reaches the next bake.
    skin->sharedMesh()->SetTriangles({2, 1, 0});
    skin->BakeMesh(baked);
    EXPECT_EQ(baked.triangles(), (std::vector<int>{2, 1, 0}));
    // So does a change made to the baked mesh itself.
    baked.SetTriangles({});
    skin->BakeMesh(baked);
    EXPECT_EQ(baked.triangles(), (std::vector<int>{2, 1, 0}));
}

TEST_F(TwoBoneRig, BlendShapesApplyBeforeSkinning) {
    Mesh& mesh = *skin->sharedMesh();
    // A shape that pushes v1 one unit along +x at full weight (100).
    mesh.AddBlendShapeFrame("reach", 100, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}});
    lower->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    struct Case {
        const char* name;
        float weight;
        Vector3 v1;
    };
    // At weight w, v1 = (w / 100, 1.5) before skinning: (w / 100, 0.5) from
    // the joint, turned to (-0.5, w / 100) and put back at the joint.
    const Case cases[] = {{"no weight", 0, {-0.5f, 1, 0}},
                          {"half weight", 50, {-0.5f, 1.5f, 0}},
                          {"full weight", 100, {-0.5f, 2, 0}},
                          {"above the last frame holds it", 150, {-0.5f, 2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skin->SetBlendShapeWeight(mesh.GetBlendShapeIndex("reach"), c.weight);
        Mesh baked;
        skin->BakeMesh(baked);
        ExpectNear(baked.vertices()[1], c.v1, "v1");
        EXPECT_TRUE(Holds(skin->bounds(), skin->transform().TransformPoint(baked.vertices()[1])));
    }
    EXPECT_THROW(skin->SetBlendShapeWeight(1, 10), std::out_of_range);
}

// A hit mesh bakes at every cast: an unchanged pose must write nothing, any
// change of what the pose is made of must bake, and the kept positions must
// always be what a plain bake gives now.
TEST_F(TwoBoneRig, ABakeOnChangeSkipsOnlyAnUnchangedPose) {
    struct Step {
        const char* name;
        std::function<void()> change;
        bool bakes;
    };
    auto mesh = skin->sharedMesh();
    const Step steps[] = {
        {"the first bake", [] {}, true},
        {"nothing moved", [] {}, false},
        {"the lower bone turned", [&] { lower->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }, true},
        {"nothing moved since", [] {}, false},
        {"turned back", [&] { lower->SetLocalRotation(Quaternion::identity()); }, true},
        {"the upper bone moved",
         [&] {
             upper->SetLocalPosition({0.5f, 0, 0});
         },
         true},
        {"the mesh gained a shape",
         [&] {
             mesh->AddBlendShapeFrame("reach", 100, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}});
         },
         true},
        {"a shape weight set", [&] { skin->SetBlendShapeWeight(0, 40); }, true},
        {"the same weight again", [&] { skin->SetBlendShapeWeight(0, 40); }, false},
        {"the rest vertices set",
         [&] {
             mesh->SetVertices({{0, 0.6f, 0}, {0, 1.5f, 0}, {1, 1, 0}});
         },
         true},
        {"another mesh", [&] { skin->SetSharedMesh(std::make_shared<Mesh>(*mesh)); }, true},
        {"the lower bone gone", [&] { engine::CurrentWorld().DestroyImmediate(lower->gameObject()); }, true},
        {"nothing moved at last", [] {}, false},
    };
    std::vector<Vector3> kept;
    SkinnedMeshRenderer::BakedPose last;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(skin->BakeVerticesOnChange(kept, last), step.bakes);
        std::vector<Vector3> plain;
        skin->BakeVertices(plain);
        EXPECT_EQ(kept, plain);
    }
}

// The renderer keeps its skin matrices and world box while nothing they are
// made from moves: after every change, whatever reads came before, the bake
// must be the plain blend's and the box a fresh renderer's on the same pose
// (a twin that bakes too).
TEST_F(TwoBoneRig, TheKeptPoseFollowsEveryChange) {
    auto mesh = skin->sharedMesh();
    const std::vector<Step> steps = EveryChange();
    bool boxFirst = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Every other step reads the box before the bake, whose skin matrices
        // may then start from the bone matrices that read made.
        boxFirst = !boxFirst;
        if (boxFirst) (void)skin->bounds();
        std::vector<Vector3> positions;
        skin->BakeVertices(positions);
        ExpectSameBits(positions, PlainSkinnedPositions(*skin));
        SkinnedMeshRenderer& twin = AddTwin();
        // It shares the mesh, and with it what the bake keeps of the weights.
        std::vector<Vector3> twinPositions;
        twin.BakeVertices(twinPositions);
        ExpectSameBits(twinPositions, PlainSkinnedPositions(twin));
        ExpectTheTwinsBox(twin);
    }
}

TEST_F(TwoBoneRig, APoseTakenRightAfterABoundsReadIsThePoseTakenAfresh) {
    auto mesh = skin->sharedMesh();
    std::vector<Step> steps = EveryChange();
    steps.push_back({"nothing moved after it", [] {}});
    SkinnedMeshRenderer::BonePose afterBounds;
    SkinnedMeshRenderer::BonePose afresh;
    const std::size_t count = mesh->vertices().size();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        (void)skin->bounds();
        const bool takenAfterBounds = skin->BonePoseOnChangeAfterBounds(count, afterBounds);
        const bool takenAfresh = skin->BonePoseOnChange(count, afresh);
        EXPECT_EQ(takenAfterBounds, takenAfresh);
        EXPECT_TRUE(afterBounds.key == afresh.key);
        EXPECT_EQ(afterBounds.boneAlive, afresh.boneAlive);
        ASSERT_EQ(afterBounds.boneWorlds.size(), afresh.boneWorlds.size());
        for (std::size_t i = 0; i < afresh.boneWorlds.size(); ++i)
            EXPECT_EQ(
                std::memcmp(&afterBounds.boneWorlds[i], &afresh.boneWorlds[i], sizeof afresh.boneWorlds[i]),
                0);
        EXPECT_EQ(std::memcmp(&afterBounds.localToWorld, &afresh.localToWorld, sizeof afresh.localToWorld),
                  0);
    }
}

// A pose taken between a box read and a bake takes the renderer's bone
// matrices with it: the bake and the box after it must still be the plain
// blend's and a fresh renderer's.
TEST_F(TwoBoneRig, ABakeAfterAPoseTakenFromABoundsReadIsThePlainBlend) {
    auto mesh = skin->sharedMesh();
    SkinnedMeshRenderer::BonePose taken;
    const std::size_t count = mesh->vertices().size();
    for (const Step& step : EveryChange()) {
        SCOPED_TRACE(step.name);
        step.change();
        (void)skin->bounds();
        (void)skin->BonePoseOnChangeAfterBounds(count, taken);
        std::vector<Vector3> positions;
        skin->BakeVertices(positions);
        ExpectSameBits(positions, PlainSkinnedPositions(*skin));
        ExpectTheTwinsBox(AddTwin());
    }
}

TEST_F(TwoBoneRig, AMeshWithoutBoneWeightsBakesItsRestPose) {
    auto rigid = std::make_shared<Mesh>(*skin->sharedMesh());
    rigid->SetBoneWeights({});
    skin->SetSharedMesh(rigid);
    lower->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Mesh baked;
    skin->BakeMesh(baked);
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(baked.vertices()[i], rigid->vertices()[i], "rest");
        EXPECT_TRUE(Holds(skin->bounds(), skin->transform().TransformPoint(baked.vertices()[i])));
    }
}

// A renderer on `root` skinning one triangle's mesh of these vertices and weights.
SkinnedMeshRenderer& AddSkin(GameObject& root, const std::vector<Vector3>& vertices,
                             const std::vector<BoneWeight>& weights,
                             const std::vector<engine::Matrix4x4>& bindposes,
                             const std::vector<engine::Ref<Transform>>& bones) {
    auto mesh = std::make_shared<Mesh>("body");
    mesh->SetVertices(vertices);
    mesh->SetTriangles({0, 1, 2});
    mesh->SetBoneWeights(weights);
    mesh->SetBindposes(bindposes);
    SkinnedMeshRenderer& skin = root.AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMesh(mesh);
    skin.SetBones(bones);
    return skin;
}

// The positions-only bake a hit test reads must be the full bake's positions
// bit for bit, and both must be the plain weighted sum of skin matrices. The
// rig covers the slots a branch-free blend must get right: zero weights, a
// bone index past the bind poses, a destroyed bone, a vertex no bone moves.
TEST(SkinnedMeshBakeVertices, EqualsTheFullBakeAndAPlainBlend) {
    engine::Engine engine;
    GameObject& root = GameObject::Create("body");
    root.transform().SetPosition({1, 2, 3});
    root.transform().SetRotation(Quaternion::Euler(0, 30, 0));
    std::vector<Transform*> bones;
    std::vector<engine::Ref<Transform>> refs;
    std::vector<engine::Matrix4x4> bindposes;
    constexpr int kBones = 40;
    for (int b = 0; b < kBones; ++b) {
        Transform& bone = GameObject::Create("bone").transform();
        bone.SetParent(b == 0 ? &root.transform() : bones[static_cast<size_t>(b - 1)]);
        bone.SetLocalPosition({0, 0.25f, 0});
        bones.push_back(&bone);
        refs.emplace_back(&bone);
        bindposes.push_back(bone.worldToLocalMatrix() * root.transform().localToWorldMatrix());
    }
    engine::Random::InitState(7);
    std::vector<Vector3> vertices;
    std::vector<BoneWeight> weights;
    for (int v = 0; v < 600; ++v) {
        vertices.push_back(engine::Random::insideUnitSphere() * 3.0f);
        const int b = v % kBones;
        switch (v % 5) {
            case 0:
                weights.push_back({b, 0, 0, 0, 1, 0, 0, 0});
                break;  // zero slots
            case 1:
                weights.push_back({b, kBones + 3, 0, 0, 0.5f, 0.5f, 0, 0});
                break;  // unknown bone
            case 2:
                weights.push_back({b, (b + 1) % kBones, 2, 3, 0.4f, 0.3f, 0.2f, 0.1f});
                break;
            case 3:
                weights.push_back({0, 0, 0, 0, 0, 0, 0, 0});
                break;  // at rest
            default:
                weights.push_back({b, -1, 5, 9, 0.25f, 0.25f, 0.25f, 0.25f});
                break;  // negative index
        }
    }
    SkinnedMeshRenderer& skin = AddSkin(root, vertices, weights, bindposes, refs);
    for (int b = 0; b < kBones; b += 3)
        bones[static_cast<size_t>(b)]->SetLocalRotation(Quaternion::Euler(5, 9, b));
    engine::CurrentWorld().DestroyImmediate(
        bones[20]->gameObject());  // with its children: their shares stay at rest

    Mesh baked;
    skin.BakeMesh(baked);
    std::vector<Vector3> positions;
    skin.BakeVertices(positions);
    ASSERT_EQ(positions.size(), baked.vertices().size());
    const engine::Matrix4x4 worldToLocal = root.transform().worldToLocalMatrix();
    for (size_t v = 0; v < positions.size(); ++v) {
        SCOPED_TRACE("vertex " + std::to_string(v));
        EXPECT_EQ(positions[v].x, baked.vertices()[v].x);
        EXPECT_EQ(positions[v].y, baked.vertices()[v].y);
        EXPECT_EQ(positions[v].z, baked.vertices()[v].z);
        // The plain form: each used slot's skin matrix applied, summed by weight.
        const BoneWeight& w = weights[v];
        const int index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        Vector3 sum = Vector3::zero();
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            if (weight[k] == 0.0f) continue;
            total += weight[k];
            const bool known =
                index[k] >= 0 && index[k] < kBones && refs[static_cast<size_t>(index[k])].IsAlive();
            const Vector3 moved =
                known ? (worldToLocal * refs[static_cast<size_t>(index[k])]->localToWorldMatrix() *
                         bindposes[static_cast<size_t>(index[k])])
                            .MultiplyPoint3x4(vertices[v])
                      : vertices[v];
            sum += moved * weight[k];
        }
        ExpectNear(positions[v], total == 0.0f ? vertices[v] : sum, "plain blend");
    }
}

// The bake leaves out the slots that add nothing and takes a lone slot of
// weight 1 as its matrix: each kind of vertex, in several poses, must bake
// bit for bit as the plain four-slot blend does, and so again after the
// mesh's weights, its bind poses or its bones change under the renderer.
TEST(SkinnedMeshBakeVertices, EveryKindOfVertexBakesAsThePlainBlendBitForBit) {
    constexpr int kBones = 8;
    const float negativeZero = -0.0f;
    struct Kind {
        const char* name;
        BoneWeight weight;  // indices of bones counted from the vertex's own bone
    };
    const Kind kinds[] = {
        {"one bone at weight 1", {0, 0, 0, 0, 1, 0, 0, 0}},
        {"weight 1 in the last slot", {0, 0, 0, 0, 0, 0, 0, 1}},
        {"one bone below weight 1", {0, 0, 0, 0, 0.7f, 0, 0, 0}},
        {"two bones", {0, 1, 0, 0, 0.6f, 0.4f, 0, 0}},
        {"three bones around a zero slot", {0, 5, 2, 3, 0.5f, 0, 0.3f, 0.2f}},
        {"four bones", {0, 1, 2, 3, 0.4f, 0.3f, 0.2f, 0.1f}},
        {"weights of -0", {0, 1, 2, 0, 1, negativeZero, negativeZero, 0}},
        {"a negative weight", {0, 1, 0, 0, 1.5f, -0.5f, 0, 0}},
        {"one bone at weight -1", {0, 0, 0, 0, -1, 0, 0, 0}},
        {"weights summing to 0", {0, 1, 0, 0, 0.5f, -0.5f, 0, 0}},
        {"no weight at all", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"a bone past the bind poses at weight 1", {kBones + 3, 0, 0, 0, 1, 0, 0, 0}},
        {"a negative bone index", {-1 - kBones, 0, 0, 0, 0.25f, 0.75f, 0, 0}},
    };
    engine::Engine engine;
    GameObject& root = GameObject::Create("body");
    std::vector<Transform*> bones;
    std::vector<engine::Ref<Transform>> refs;
    std::vector<engine::Matrix4x4> bindposes;
    for (int b = 0; b < kBones; ++b) {
        Transform& bone = GameObject::Create("bone").transform();
        bone.SetParent(b == 0 ? &root.transform() : bones[static_cast<size_t>(b - 1)]);
        bone.SetLocalPosition({0, 0.5f, 0});
        bones.push_back(&bone);
        refs.emplace_back(&bone);
        bindposes.push_back(bone.worldToLocalMatrix());
    }
    // Each kind on every bone, at points that include the origin and -0.
    engine::Random::InitState(5);
    std::vector<Vector3> vertices;
    std::vector<BoneWeight> weights;
    std::vector<const char*> kindOf;
    for (const Kind& kind : kinds) {
        for (int b = 0; b < kBones; ++b) {
            BoneWeight w = kind.weight;
            for (int* index : {&w.boneIndex0, &w.boneIndex1, &w.boneIndex2, &w.boneIndex3}) {
                if (*index >= 0 && *index < kBones) *index = (*index + b) % kBones;
            }
            for (const Vector3 p : {engine::Random::insideUnitSphere() * 3.0f, Vector3::zero(),
                                    Vector3{negativeZero, 1, negativeZero}}) {
                vertices.push_back(p);
                weights.push_back(w);
                kindOf.push_back(kind.name);
            }
        }
    }
    // One more of a kind for each count of slots, so that the wide blend,
    // which takes two vertices a step, also meets a last one alone.
    for (const std::size_t k : {0u, 2u, 3u, 4u, 5u}) {
        vertices.push_back(engine::Random::insideUnitSphere() * 3.0f);
        weights.push_back(kinds[k].weight);
        kindOf.push_back(kinds[k].name);
    }
    SkinnedMeshRenderer& skin = AddSkin(root, vertices, weights, bindposes, refs);
    const std::shared_ptr<Mesh> mesh = skin.sharedMesh();

    // Both blends, where the processor runs the wide one.
    const bool chosen = engine::SkinStream::WideBlend();
    const auto expectPlain = [&](const char* when) {
        for (const bool wide : {false, true}) {
            if (!engine::SkinStream::SetWideBlend(wide)) continue;
            SCOPED_TRACE(std::string(when) + (wide ? ", two vertices a step" : ", one a step"));
            std::vector<Vector3> positions;
            skin.BakeVertices(positions);
            const std::vector<Vector3> plain = PlainSkinnedPositions(skin);
            ASSERT_EQ(positions.size(), plain.size());
            for (size_t v = 0; v < positions.size(); ++v) {
                if (std::memcmp(&positions[v], &plain[v], sizeof(Vector3)) != 0) {
                    ADD_FAILURE() << kindOf[v] << ", vertex " << v;
                    return;
                }
            }
            Mesh baked;
            skin.BakeMesh(baked);
            ExpectSameBits(baked.vertices(), plain);
        }
        engine::SkinStream::SetWideBlend(chosen);
    };
    expectPlain("the bind pose");
    for (int pose = 1; pose <= 4; ++pose) {
        root.transform().SetPosition(engine::Random::insideUnitSphere() * 10.0f);
        root.transform().SetRotation(engine::Random::rotation());
        for (Transform* bone : bones) {
            bone->SetLocalRotation(Quaternion::Euler(engine::Random::Range(-60.0f, 60.0f), 0,
                                                     engine::Random::Range(-60.0f, 60.0f)));
        }
        expectPlain(("pose " + std::to_string(pose)).c_str());
    }
    std::vector<BoneWeight> reversed(weights.rbegin(), weights.rend());
    mesh->SetBoneWeights(reversed);
    kindOf.assign(kindOf.rbegin(), kindOf.rend());
    expectPlain("the weights reversed on the same mesh");
    mesh->SetBindposes({bindposes.begin(), bindposes.begin() + kBones / 2});
    expectPlain("half the bones past the bind poses");
    mesh->SetBindposes(bindposes);
    engine::CurrentWorld().DestroyImmediate(bones[kBones / 2]->gameObject());
    expectPlain("a bone destroyed with its children");
}

}  // namespace
}  // namespace enginetest
