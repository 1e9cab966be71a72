#include <gtest/gtest.h>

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

}  // namespace
}  // namespace enginetest
