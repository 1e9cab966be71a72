// Pose helpers on transforms, against poses worked out by hand.

#include "game/core/transform_extensions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/core/matrix_utils.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Compares each axis with a tolerance, because positions and angles that pass through rotations
// pick up rounding errors.
void ExpectVectorNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformExtensionsTest : public ::testing::Test {
protected:
    engine::Transform& Make(const char* name, engine::Transform* parent = nullptr) {
        engine::Transform& made = engine::GameObject::Create(name).transform();
        if (parent != nullptr) made.SetParent(parent);
        return made;
    }

    // gtest builds a new fixture for every test, so each one starts with its own engine and no
    // objects from the test before.
    engine::Engine engine;
};

// The walk goes up from the object and stops at the first ancestor with the excluded name, leaving
// out that ancestor and everything above it: excluding "B" gives "/C", without A. The object's own
// name is not compared, and an unknown name gives the full path.
TEST_F(TransformExtensionsTest, FullPathStopsBelowTheExcludedAncestor) {
    engine::Transform& a = Make("A");
    engine::Transform& b = Make("B", &a);
    engine::Transform& c = Make("C", &b);

    struct Case {
        const char* name;
        const char* exlude;  // none: the plain form
        const char* path;
    };
    const Case cases[] = {{"plain", nullptr, "/A/B/C"},
                          {"root excluded", "A", "/B/C"},
                          {"parent excluded", "B", "/C"},
                          {"the object's own name is not an ancestor", "C", "/A/B/C"},
                          {"no such ancestor", "D", "/A/B/C"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = k.exlude == nullptr ? TransformExtensions::GetFullPath(c)
                                                     : TransformExtensions::GetFullPath(c, k.exlude);
        EXPECT_EQ(path, k.path);
    }
}

// The parent sits at (10, 10, 10), so local and world positions differ and a mix-up of the two
// would show in the numbers.
TEST_F(TransformExtensionsTest, ResetLocalPositionClearsOnlyTheFlaggedAxes) {
    struct Case {
        const char* name;
        bool x, y, z;
        Vector3 expected;
    };
    const Case cases[] = {{"y only", false, true, false, {1, 0, 3}},
                          {"all", true, true, true, {0, 0, 0}},
                          {"none", false, false, false, {1, 2, 3}},
                          {"x and z", true, false, true, {0, 2, 0}}};
    engine::Transform& parent = Make("parent");
    parent.SetPosition({10, 10, 10});
    engine::Transform& t = Make("t", &parent);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The rows share one transform, so the position must be set again before each of them.
        t.SetLocalPosition({1, 2, 3});
        TransformExtensions::ResetLocalPosition(t, k.x, k.y, k.z);
        ExpectVectorNear(t.localPosition(), k.expected);
    }

    t.SetPosition({4, 5, 6});
    // World y becomes 0, which is local y -10 under this parent; the local form would have left
    // world y at 10.
    TransformExtensions::ResetPosition(t, false, true, false);  // the world form
    ExpectVectorNear(t.position(), {4, 0, 6});
}

// The child starts with a pose of its own and the parent is moved and turned, so anything kept
// from the old pose would show. Local position and rotation are cleared, which puts the child at
// (5, 0, 0) with the parent's rotation, while its local scale of 2 stays.
TEST_F(TransformExtensionsTest, SetParentResetPutsTheChildOnItsParentAndKeepsItsScale) {
    engine::Transform& parent = Make("parent");
    parent.SetPosition({5, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    engine::Transform& child = Make("child");
    child.SetPosition({1, 2, 3});
    child.SetEulerAngles({10, 20, 30});
    child.SetLocalScale({2, 2, 2});

    TransformExtensions::SetParentReset(child, &parent);
    EXPECT_EQ(child.parent(), &parent);
    ExpectVectorNear(child.position(), {5, 0, 0});
    EXPECT_TRUE(child.rotation() == parent.rotation());
    ExpectVectorNear(child.localScale(), {2, 2, 2});

    // Unlike SetParentReset, this also sets the local scale back to 1.
    TransformExtensions::ResetAll(child);
    ExpectVectorNear(child.localScale(), {1, 1, 1});
}

// The parent is raised by 10 and turned by 90 degrees, so a helper that used the wrong space would
// give other numbers.
TEST_F(TransformExtensionsTest, OneAngleOrOneCoordinateIsReplacedAndTheRestKept) {
    engine::Transform& parent = Make("parent");
    parent.SetPosition({0, 10, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    engine::Transform& t = Make("t", &parent);

    t.SetLocalEulerAngles({10, 20, 30});
    TransformExtensions::SetRotZLocal(t, 45);
    ExpectVectorNear(t.localEulerAngles(), {10, 20, 45});

    t.SetEulerAngles({10, 20, 30});
    TransformExtensions::SetRotY(t, 200);
    ExpectVectorNear(t.eulerAngles(), {10, 200, 30});

    t.SetPosition({1, 2, 3});
    // World y of 7 under a parent at 10 is local y -3, so this cannot be done by writing 7 to the
    // local position.
    TransformExtensions::SetY(t, 7);
    ExpectVectorNear(t.position(), {1, 7, 3});
    t.SetLocalPosition({1, 2, 3});
    TransformExtensions::SetXLocal(t, -4);
    ExpectVectorNear(t.localPosition(), {-4, 2, 3});

    t.SetLocalScale({2, 3, 4});
    // Mirrors the position as well as the scale: local x goes from -4 to 4 and the x scale from 2
    // to -2, so a second call would undo the first.
    TransformExtensions::MirrorX(t);
    ExpectVectorNear(t.localScale(), {-2, 3, 4});
    ExpectVectorNear(t.localPosition(), {4, 2, 3});
}

// The three scales differ, so swapped axes would be noticed. They are also positive, because a
// scale read as a column's length cannot carry a sign.
TEST_F(TransformExtensionsTest, ADecomposedMatrixRebuildsThePoseItWasMadeFrom) {
    const Vector3 position{1, -2, 3};
    const Quaternion rotation = Quaternion::Euler(30, 60, 10);
    const Vector3 scale{2, 3, 0.5f};
    const engine::Matrix4x4 matrix = engine::Matrix4x4::TRS(position, rotation, scale);

    engine::Transform& t = Make("t");
    MatrixUtils::SetTransformFromMatrix(t, matrix);
    ExpectVectorNear(t.localPosition(), position);
    EXPECT_TRUE(t.localRotation() == rotation);
    ExpectVectorNear(t.localScale(), scale);

    engine::Matrix4x4 projective = engine::Matrix4x4::identity();
    projective(0, 0) = 3;
    projective(3, 0) = 4;  // the fourth row counts in the column's length
    // The first column holds 3 and 4, so its length is 5; with only the upper three rows it would
    // be 3.
    EXPECT_NEAR(MatrixUtils::ExtractScaleFromMatrix(projective).x, 5, 1e-5f);

    // A pure translation adds its offset to the point: (4, 5, 6) plus (1, 2, 3).
    ExpectVectorNear(MatrixUtils::TranslationMatrix({1, 2, 3}).MultiplyPoint({4, 5, 6}), {5, 7, 9});
}

}  // namespace
