/*
 * Checks how GlobalHelper creates objects from templates and walks a transform tree. The fixture
 * registers one template and one turned anchor, and the spawn tests compare the parent and world
 * pose each overload gives its copy. The overloads differ on purpose in two ways: whether the copy
 * becomes a child of the anchor, and whether a missing path gives null or throws. The last test
 * builds its own small tree to fix the visiting order and the reach of the recursive setters.
 */
#include "game/core/global_helper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tests/core/core_test_support.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Vector3;

// An empty component that the typed spawn forms can look for and return.
class Marker final : public engine::Component {};

// Compares with a tolerance, because a position turned by the anchor's rotation carries rounding
// errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class GlobalHelperTest : public CoreTest {
protected:
    GlobalHelperTest() {
        // The template has a position of its own, (7, 8, 9), so a spawn that failed to replace it
        // would not match any expected position.
        engine::Resources::RegisterTemplate("Props/Marker", [](GameObject& root) {
            root.AddComponent<Marker>();
            root.transform().SetPosition(Vector3(7, 8, 9));
        });
        anchor.SetPosition(Vector3(10, 0, 0));
        anchor.SetEulerAngles(Vector3(0, 90, 0));
    }
    // Created before the constructor body runs, which is why the body can already place it.
    engine::Transform& anchor = GameObject::Create("anchor").transform();
};

// The name is the full type name with dots between the namespaces. A second call does not reuse
// the first object, so the anchor ends with two children.
TEST_F(GlobalHelperTest, EachScriptInstanceIsANewObjectNamedAfterItsTypeUnderTheAnchor) {
    Marker& first = GlobalHelper::SpawnScriptInstance<Marker>(anchor);
    Marker& second = GlobalHelper::SpawnScriptInstance<Marker>(anchor);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.gameObject().name(), "coretest.(anonymous namespace).Marker");
    EXPECT_EQ(first.transform().parent(), &anchor);
    EXPECT_EQ(anchor.childCount(), 2);
}

TEST_F(GlobalHelperTest, SpawnLocalPlacesTheCopyRelativeToItsAnchor) {
    GameObject* byPath = GlobalHelper::SpawnLocal("Props/Marker", &anchor, Vector3(0, 0, 2));
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->transform().parent(), &anchor);
    // Local (0, 0, 2) under an anchor at x = 10 turned 90 degrees about y.
    ExpectNear(byPath->transform().position(), Vector3(12, 0, 0));

    // Without a parent the local position is also the world position.
    Marker* rooted = GlobalHelper::SpawnLocal<Marker>("Props/Marker", nullptr, Vector3(1, 2, 3));
    ASSERT_NE(rooted, nullptr);
    EXPECT_EQ(rooted->transform().parent(), nullptr);
    ExpectNear(rooted->transform().position(), Vector3(1, 2, 3));

    // A scene object serves as the template of its copies.
    Marker* copy = GlobalHelper::SpawnLocal<Marker>(rooted->gameObject(), &anchor);
    ASSERT_NE(copy, nullptr);
    // The position was left out and counts as local zero, so the copy sits on the anchor and does
    // not keep the source's (1, 2, 3).
    ExpectNear(copy->transform().position(), Vector3(10, 0, 0));
}

TEST_F(GlobalHelperTest, AMissingPathIsNoneExceptWhereTheTypedLocalFormNeedsIt) {
    EXPECT_EQ(GlobalHelper::SpawnLocal("Props/Missing", &anchor), nullptr);
    EXPECT_EQ(GlobalHelper::Spawn<Marker>("Props/Missing", anchor), nullptr);
    EXPECT_EQ(GlobalHelper::Spawn<Marker>("Props/Missing", Vector3(1, 1, 1)), nullptr);
    // Only the typed local form throws; callers of the other three must test for null.
    EXPECT_THROW((void)GlobalHelper::SpawnLocal<Marker>("Props/Missing", &anchor), std::runtime_error);
}

TEST_F(GlobalHelperTest, SpawnTakesTheSpawnPointsPoseAndParentsOnlyByTemplate) {
    const engine::Template& source = *engine::Resources::LoadTemplate("Props/Marker");
    // Given a template, the copy takes the anchor's pose and becomes its child.
    Marker* parented = GlobalHelper::Spawn<Marker>(source, anchor);
    ASSERT_NE(parented, nullptr);
    EXPECT_EQ(parented->transform().parent(), &anchor);
    ExpectNear(parented->transform().position(), anchor.position());
    ExpectNear(parented->transform().eulerAngles(), Vector3(0, 90, 0));

    // Given a path, the copy takes the same position but stays at the root, so it would not follow
    // the anchor later.
    Marker* byPath = GlobalHelper::Spawn<Marker>("Props/Marker", anchor);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->transform().parent(), nullptr);
    ExpectNear(byPath->transform().position(), anchor.position());

    Marker* atPosition = GlobalHelper::Spawn<Marker>("Props/Marker", Vector3(3, 4, 5));
    ASSERT_NE(atPosition, nullptr);
    EXPECT_EQ(atPosition->transform().parent(), nullptr);
    ExpectNear(atPosition->transform().position(), Vector3(3, 4, 5));
}

// root ─ a ─ target(deep)
//      └ target(shallow)
TEST_F(GlobalHelperTest, HierarchyWalksGoDepthFirstInChildOrder) {
    GameObject& root = GameObject::Create("target");
    GameObject& a = GameObject::Create("a");
    GameObject& deep = GameObject::Create("target");
    GameObject& shallow = GameObject::Create("target");
    // The order of these calls is the child order: a comes before the shallow target, so the deep
    // one is met first.
    a.transform().SetParent(&root.transform());
    deep.transform().SetParent(&a.transform());
    shallow.transform().SetParent(&root.transform());
    // An inactive object must still be found, and its own flag has to be switched on again below.
    deep.SetActive(false);

    EXPECT_EQ(GlobalHelper::FindChildrenRecursive(root.transform(), "target"), &deep.transform())
        << "a child's subtree comes before the next child, and the root is not tested";
    EXPECT_EQ(GlobalHelper::FindChildrenRecursive(a.transform(), "a"), nullptr);

    GlobalHelper::SetLayerRecursively(&root, 9);
    for (const GameObject* object : {&root, &a, &deep, &shallow}) EXPECT_EQ(object->layer(), 9);
    // A null root is accepted and does nothing.
    GlobalHelper::SetLayerRecursively(nullptr, 3);

    // The own flag of each object is checked, so switching only the root would not be enough.
    GlobalHelper::SetActiveRecursively(root, true);
    for (const GameObject* object : {&root, &a, &deep, &shallow}) EXPECT_TRUE(object->activeSelf());
    GlobalHelper::SetActiveRecursively(root, false);
    for (const GameObject* object : {&root, &a, &deep, &shallow}) EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace coretest
