/*
 * Checks transform arithmetic and hierarchy rules, then checks the faster ways of getting world
 * matrices against a slow, plain one. The early tests use poses simple enough to work out by hand.
 * The batch test compares a whole list of matrices with those read one by one, while the hierarchy
 * changes between calls. The last test applies a chain of changes to two small trees and compares
 * the kept matrices and their stamps with a product computed afresh, so its steps depend on the
 * order they are listed in.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Each test gets its own engine, so objects left over from one test do not appear in the next.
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

    // The child's offset of 1 is doubled by the parent's scale and turned from +z to +x, then
    // added to the parent's x: 1 + 2 * 1 = 3.
    EXPECT_EQ(child.transform().position(), (Vector3{3, 0, 0}));
    EXPECT_EQ(child.transform().forward(), Vector3::right());
    EXPECT_EQ(child.transform().lossyScale(), (Vector3{2, 2, 2}));
    // The same sum backwards: (3 - 1) / 2 = 1, turned back onto the local z axis.
    EXPECT_EQ(parent.transform().InverseTransformPoint({3, 0, 0}), (Vector3{0, 0, 1}));
    EXPECT_EQ(parent.transform().TransformDirection(Vector3::forward()), Vector3::right());
    // A direction is only rotated and keeps its length, as the line above shows; a vector also
    // takes the scale, so its length becomes 2.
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
    // With the world pose kept, the local position is solved from the parent: (1 - 0) / 2 = 0.5 on
    // x and (1 - 5) / 2 = -2 on y. With the local pose kept, the world position is computed
    // instead: 5 + 2 * 1 = 7 on y, and the parent's scale of 2 now shows in lossyScale.
    const Case cases[] = {{"world pose kept", true, {1, 1, 1}, {0.5f, -2, 0.5f}, {1, 1, 1}},
                          {"local pose kept", false, {2, 7, 2}, {1, 1, 1}, {2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& child = GameObject::Create("child");
        // The child has no parent yet, so this sets its world and local position to the same
        // value, and both cases start alike.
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
    // Negative angles come back with a full turn added: -30 + 360 = 330 and -90 + 360 = 270. The
    // tolerance allows for rounding in the conversion to a rotation and back.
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
    // b was attached after a, so moving it to the front pushes a from index 0 to index 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    // a is already a child of root, so this would make root its own ancestor, and a walk up the
    // parents would never end.
    EXPECT_THROW(root.transform().SetParent(&a.transform()), std::invalid_argument);
    root.transform().DetachChildren();
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformTest, RotateAroundAndLookAt) {
    GameObject& object = GameObject::Create("o");
    object.transform().SetPosition({1, 0, 0});
    object.transform().RotateAround(Vector3::zero(), Vector3::up(), 90);
    // A quarter turn about up takes +x to -z, the same sense of rotation that takes +z to +x.
    EXPECT_EQ(object.transform().position(), (Vector3{0, 0, -1}));
    // Seen from (0, 0, -1) the target lies straight along +z, so the expected forward is the plain
    // forward axis.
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
        // The first bone gets a null parent and stays a root; each later one hangs under the bone
        // before it, giving a chain twelve deep.
        t.SetParent(parent);
        t.SetLocalPosition({0.1f * static_cast<float>(i), 1.0f, -0.3f});
        t.SetLocalRotation(Quaternion::Euler(7.0f * static_cast<float>(i), 3.0f, -11.0f));
        // The uneven scale, combined with the rotations, makes the matrices sensitive to the order
        // and grouping of the products, so a shortcut in the batch form would show up as a
        // difference.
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
    // Both vectors are kept across rounds and cases on purpose. A call may therefore start with
    // slots remembered from another hierarchy, or from a list of a different length, such as 12
    // entries followed by 4.
    std::vector<int> slots;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2; ++round) {
            // Bone 4 moves under the stray with its local pose unchanged, so bones 4 to 11 get new
            // world matrices while the list itself stays the same.
            if (round == 1) chain[4]->SetParent(stray, false);  // slots of the first round go stale
            engine::Transform::LocalToWorldMatrices(c.list, out, slots);
            // Has to stop the test on a mismatch, because the loop below indexes out by the
            // positions of the list.
            ASSERT_EQ(out.size(), c.list.size());
            for (size_t i = 0; i < c.list.size(); ++i) {
                // A null entry still takes up a place in the output and yields the identity, so
                // results line up with the list.
                const engine::Matrix4x4 expected =
                    c.list[i] ? c.list[i]->localToWorldMatrix() : engine::Matrix4x4::identity();
                for (int k = 0; k < 16; ++k) ASSERT_EQ(out[i].m[k], expected.m[k]) << "entry " << i;
            }
            // Restores the chain so that the next case starts from the same hierarchy; keeping the
            // local pose here undoes the earlier move exactly.
            if (round == 1) chain[4]->SetParent(chain[3], false);
        }
    }
}

// The plain world matrix: the product up the chain, made afresh.
engine::Matrix4x4 PlainWorld(const engine::Transform& t) {
    // Reads just the local pose, so the result does not depend on a kept world matrix.
    const engine::Matrix4x4 local =
        engine::Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // The parent's matrix goes on the left and the recursion ends at the root. The grouping
    // matters, since the comparisons allow no tolerance and floating-point products can differ
    // when grouped another way.
    return t.parent() != nullptr ? PlainWorld(*t.parent()) * local : local;
}

// World matrices are kept between reads: after every kind of change, each
// live transform's kept matrix must be the plain product bit for bit, and its
// stamp must move exactly when its matrix may have.
TEST_F(TransformTest, KeptWorldMatricesEqualThePlainProductAfterEveryChange) {
    std::vector<engine::Transform*> all;
    const auto make = [&](const char* name, engine::Transform* parent) {
        engine::Transform& t = GameObject::Create(name).transform();
        t.SetParent(parent, false);
        t.SetLocalPosition({0.5f, 1.0f, -0.25f});
        t.SetLocalRotation(Quaternion::Euler(10, 20, 30));
        all.push_back(&t);
        return &t;
    };
    // Two separate trees: a, b, c, d in one line, and e with f below it. A change in one must
    // leave the stamps of the other alone.
    engine::Transform* a = make("a", nullptr);
    engine::Transform* b = make("b", a);
    engine::Transform* c = make("c", b);
    engine::Transform* d = make("d", c);
    engine::Transform* e = make("e", nullptr);
    engine::Transform* f = make("f", e);
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<engine::Transform*> moved;  // whose matrices changed
    };
    // The steps build on each other and cannot be reordered freely. Once c has moved under f, b
    // has no children left, so moving b under e lists b alone. At the end a holds c, which holds
    // d, while e holds f and b. A new parent counts as a move even when the world pose is kept,
    // because the matrix is then computed along another path.
    const std::vector<Step> steps = {
        {"nothing", [] {}, {}},
        {"the root moves",
         [&] {
             a->SetLocalPosition({2, 0, 0});
         },
         {a, b, c, d}},
        {"a middle one turns", [&] { b->SetLocalRotation(Quaternion::Euler(0, 45, 0)); }, {b, c, d}},
        {"a middle one scales",
         [&] {
             c->SetLocalScale({2, 2, 2});
         },
         {c, d}},
        {"a leaf's world position",
         [&] {
             d->SetPosition({1, 2, 3});
         },
         {d}},
        {"a world rotation", [&] { c->SetRotation(Quaternion::Euler(5, 0, 0)); }, {c, d}},
        {"turned in its own space",
         [&] {
             b->Rotate({0, 0, 15});
         },
         {b, c, d}},
        {"turned about an axis", [&] { b->Rotate(Vector3::up(), 10, engine::Space::Self); }, {b, c, d}},
        {"turned around a point",
         [&] {
             c->RotateAround({0, 0, 0}, Vector3::up(), 30);
         },
         {c, d}},
        {"Euler angles",
         [&] {
             e->SetLocalEulerAngles({0, 90, 0});
         },
         {e, f}},
        {"looking at a point",
         [&] {
             f->LookAt({5, 5, 5});
         },
         {f}},
        {"to another parent, keeping the world pose", [&] { c->SetParent(f, true); }, {c, d}},
        {"to another parent, keeping the local pose", [&] { b->SetParent(e, false); }, {b}},
        {"to the root", [&] { c->SetParent(nullptr); }, {c, d}},
        {"back under a moved parent", [&] { c->SetParent(a, false); }, {c, d}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        std::vector<std::uint64_t> before;
        // Stamps are taken just before the change. The matrices were read in the previous step, so
        // a kept one that the change fails to renew would be caught below.
        for (engine::Transform* t : all) before.push_back(t->worldStamp());
        step.change();
        for (size_t i = 0; i < all.size(); ++i) {
            const engine::Matrix4x4 plain = PlainWorld(*all[i]);
            const engine::Matrix4x4 kept = all[i]->localToWorldMatrix();
            for (int k = 0; k < 16; ++k) EXPECT_EQ(kept.m[k], plain.m[k]) << all[i]->gameObject().name();
            const bool moved = std::find(step.moved.begin(), step.moved.end(), all[i]) != step.moved.end();
            // Checked in both directions: a listed transform must get a new stamp, and one that is
            // not listed must keep its old one.
            EXPECT_EQ(all[i]->worldStamp() != before[i], moved) << all[i]->gameObject().name();
        }
    }
    // A copy and the copy's children start from their own matrices.
    GameObject& copy = engine::Instantiate(a->gameObject());
    // Moving the copy's root must also reach its children, whose matrices are read in the loop
    // below.
    copy.transform().SetPosition({-4, 0, 1});
    // Following the first child is enough to visit the whole copy, since no object in it has more
    // than one.
    for (engine::Transform* t = &copy.transform(); t != nullptr;
         t = t->childCount() > 0 ? t->GetChild(0) : nullptr) {
        const engine::Matrix4x4 plain = PlainWorld(*t);
        for (int k = 0; k < 16; ++k) EXPECT_EQ(t->localToWorldMatrix().m[k], plain.m[k]);
    }
    // A destroyed middle object takes its children: the rest keep their matrices.
    engine::CurrentWorld().DestroyImmediate(b->gameObject());
    for (engine::Transform* t : {a, c, d}) {
        const engine::Matrix4x4 plain = PlainWorld(*t);
        for (int k = 0; k < 16; ++k) EXPECT_EQ(t->localToWorldMatrix().m[k], plain.m[k]);
    }
}

}  // namespace
}  // namespace enginetest
