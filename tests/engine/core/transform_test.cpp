#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class TransformTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(TransformTest, WorldPoseFollowsTheParent) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({1, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({0, 0, 1});  // one unit along the parent's forward, which is +x

    EXPECT_EQ(child.transform().position(), (Vector3{3, 0, 0}));
    EXPECT_EQ(child.transform().forward(), Vector3::right());
    EXPECT_EQ(child.transform().lossyScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(parent.transform().InverseTransformPoint({3, 0, 0}), (Vector3{0, 0, 1}));
    EXPECT_EQ(parent.transform().TransformDirection(Vector3::forward()), Vector3::right());
    EXPECT_EQ(parent.transform().TransformVector(Vector3::forward()), (Vector3{2, 0, 0}));
    EXPECT_EQ(child.transform().worldToLocalMatrix().MultiplyPoint3x4({3, 0, 0}), Vector3::zero());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({0, 5, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    struct Case {
        const char* name;
        bool worldPositionStays;
        Vector3 position;
        Vector3 localPosition;
        Vector3 lossyScale;
    };
    const Case cases[] = {{"world pose kept", true, {1, 1, 1}, {0.5f, -2, 0.5f}, {1, 1, 1}},
                          {"local pose kept", false, {2, 7, 2}, {1, 1, 1}, {2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& child = GameObject::Create("child");
        child.transform().SetPosition({1, 1, 1});
        child.transform().SetParent(&parent.transform(), c.worldPositionStays);
        EXPECT_EQ(child.transform().position(), c.position);
        EXPECT_EQ(child.transform().localPosition(), c.localPosition);
        EXPECT_EQ(child.transform().lossyScale(), c.lossyScale);
    }
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    GameObject& object = GameObject::Create("o");
    object.transform().SetEulerAngles({-30, -90, 0});
    const Vector3 euler = object.transform().eulerAngles();
    EXPECT_NEAR(euler.x, 330, 1e-3);
    EXPECT_NEAR(euler.y, 270, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndRefuseCycles) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    a.transform().SetParent(&root.transform());
    b.transform().SetParent(&root.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_THROW(root.transform().SetParent(&a.transform()), std::invalid_argument);
    root.transform().DetachChildren();
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformTest, RotateAroundAndLookAt) {
    GameObject& object = GameObject::Create("o");
    object.transform().SetPosition({1, 0, 0});
    object.transform().RotateAround(Vector3::zero(), Vector3::up(), 90);
    EXPECT_EQ(object.transform().position(), (Vector3{0, 0, -1}));
    object.transform().LookAt(Vector3{0, 0, 5});
    EXPECT_EQ(object.transform().forward(), Vector3::forward());
}

// The batch form must give the recursive form's matrices bit for bit, whatever
// the list order, with gaps, and after the hierarchy changed between calls
// (the remembered parent slots must not be trusted blindly).
TEST_F(TransformTest, BatchWorldMatricesEqualTheRecursiveOnesBitForBit) {
    std::vector<engine::Transform*> chain;
    engine::Transform* parent = nullptr;
    for (int i = 0; i < 12; ++i) {
        engine::Transform& t = GameObject::Create("bone").transform();
        t.SetParent(parent);
        t.SetLocalPosition({0.1f * static_cast<float>(i), 1.0f, -0.3f});
        t.SetLocalRotation(Quaternion::Euler(7.0f * static_cast<float>(i), 3.0f, -11.0f));
        t.SetLocalScale({1.0f, 1.0f + 0.01f * static_cast<float>(i), 1.0f});
        chain.push_back(&t);
        parent = &t;
    }
    engine::Transform* stray = &GameObject::Create("stray").transform();
    struct Case {
        const char* name;
        std::vector<engine::Transform*> list;
    };
    const std::vector<Case> cases = {
        {"parents first", chain},
        {"children first", {chain.rbegin(), chain.rend()}},
        {"every other bone, so parents are missing", {chain[1], chain[3], chain[5], chain[7]}},
        {"null entries and a root", {nullptr, chain[0], nullptr, chain[1], stray}},
    };
    std::vector<engine::Matrix4x4> out;
    std::vector<int> slots;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2; ++round) {
            if (round == 1) chain[4]->SetParent(stray, false);  // slots of the first round go stale
            engine::Transform::LocalToWorldMatrices(c.list, out, slots);
            ASSERT_EQ(out.size(), c.list.size());
            for (size_t i = 0; i < c.list.size(); ++i) {
                const engine::Matrix4x4 expected =
                    c.list[i] ? c.list[i]->localToWorldMatrix() : engine::Matrix4x4::identity();
                for (int k = 0; k < 16; ++k) ASSERT_EQ(out[i].m[k], expected.m[k]) << "entry " << i;
            }
            if (round == 1) chain[4]->SetParent(chain[3], false);
        }
    }
}

}  // namespace
}  // namespace enginetest
