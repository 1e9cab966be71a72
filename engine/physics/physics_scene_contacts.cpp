// The contact search of the physics step: which pairs of colliders may touch
// by the rules, which of them do, and the 2D response.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// A pair is watched only when something could make it change: a trigger
// pair needs a rigidbody on either side, a solid pair a body that moves by
// itself (not kinematic). Colliders of one body never pair.
struct Member {
    bool isTrigger = false;
    const void* body = nullptr;
    bool isDynamic = false;
};

bool MayPair(const Member& a, const Member& b) noexcept {
    if (a.body != nullptr && a.body == b.body) return false;
    if (a.isTrigger || b.isTrigger) return a.body != nullptr || b.body != nullptr;
    return a.isDynamic || b.isDynamic;
}

bool MeshTouchesConvex(const MeshCollider& mesh, const ConvexShape& convex, const Bounds& convexBox) {
    return mesh.AnyWorldTriangle(convexBox, [&](Vector3 a, Vector3 b, Vector3 c) {
        return Overlap(ConvexShape::MakeTriangle(a, b, c), convex);
    });
}

bool MeshTouchesMesh(const MeshCollider& a, const MeshCollider& b, const Bounds& boxB) {
    return a.AnyWorldTriangle(boxB, [&](Vector3 p, Vector3 q, Vector3 r) {
        Bounds triangleBox;
        triangleBox.SetMinMax(Vector3::Min(p, Vector3::Min(q, r)), Vector3::Max(p, Vector3::Max(q, r)));
        return MeshTouchesConvex(b, ConvexShape::MakeTriangle(p, q, r), triangleBox);
    });
}

// A collider as the step sees it: its pairing facts, and its world shape,
// worked out only once a pair needs it (most pairs are two static colliders).
struct Placed {
    Collider* collider = nullptr;
    Member member;
    bool isShaped = false;
    Bounds box;
    std::optional<ConvexShape> convex;  // none for meshes
};

// The exact test once the boxes meet; meshes are their triangles.
bool Touch(const Placed& a, const Placed& b) {
    if (a.convex && b.convex) return Overlap(*a.convex, *b.convex);
    const auto* meshA = dynamic_cast<const MeshCollider*>(a.collider);
    const auto* meshB = dynamic_cast<const MeshCollider*>(b.collider);
    if (meshA != nullptr && b.convex) return MeshTouchesConvex(*meshA, *b.convex, b.box);
    if (meshB != nullptr && a.convex) return MeshTouchesConvex(*meshB, *a.convex, a.box);
    return meshA != nullptr && meshB != nullptr && MeshTouchesMesh(*meshA, *meshB, b.box);
}

}  // namespace

std::vector<PhysicsScene::Contact<Collider>> PhysicsScene::FindContacts() const {
    std::vector<Placed> entries;
    for (const Ref<Collider>& handle : colliders) {
        Collider* collider = handle.Get();
        if (collider == nullptr || !collider->TakesPart()) continue;
        const Rigidbody* body = collider->attachedRigidbody();
        entries.push_back(
            {collider, Member{collider->isTrigger, body, body != nullptr && !body->isKinematic}});
    }
    auto shape = [](Placed& entry) -> const Placed& {
        if (!entry.isShaped) {
            entry.box = entry.collider->ShapeBounds();
            entry.convex = entry.collider->WorldConvex();
            entry.isShaped = true;
        }
        return entry;
    };

    std::vector<Contact<Collider>> found;
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i + 1; j < entries.size(); ++j) {
            if (!MayPair(entries[i].member, entries[j].member)) continue;
            const Placed& a = shape(entries[i]);
            const Placed& b = shape(entries[j]);
            if (!a.box.Intersects(b.box) || !Touch(a, b)) continue;
            found.push_back({a.collider, b.collider, a.collider->activationSerial,
                             b.collider->activationSerial, a.member.isTrigger || b.member.isTrigger,
                             std::nullopt});
        }
    }
    return found;
}

std::vector<PhysicsScene::Contact<Collider2D>> PhysicsScene::FindContacts2D() const {
    std::vector<Member2D>& entries = members2D;
    entries.clear();
    bodied2D.clear();
    for (const Ref<Collider2D>& handle : colliders2D) {
        Collider2D* collider = handle.Get();
        if (collider == nullptr || !collider->TakesPart()) continue;
        const Rigidbody2D* body = collider->attachedRigidbody();
        const bool isDynamic = body != nullptr && body->bodyType == RigidbodyType2D::Dynamic;
        if (body != nullptr) bodied2D.push_back(entries.size());
        entries.push_back({collider, body, collider->isTrigger, isDynamic, false, {}});
    }
    auto shape = [](Member2D& entry) -> const Shape2D& {
        if (!entry.isShaped) {
            entry.shape = entry.collider->WorldShape();
            entry.isShaped = true;
        }
        return entry.shape;
    };

    // Every pair that may touch has a body on one side at least (MayPair), so
    // only those are tried, in the order of a walk over every pair: (i, j)
    // with i < j, ascending. A menu full of static buttons tries none.
    std::vector<Contact<Collider2D>> found;
    auto tryPair = [&](size_t i, size_t j) {
        Member2D& a = entries[i];
        Member2D& b = entries[j];
        if (!MayPair({a.isTrigger, a.body, a.isDynamic}, {b.isTrigger, b.body, b.isDynamic})) return;
        const auto manifold = Collide(shape(a), shape(b));
        if (!manifold) return;
        const bool isTrigger = a.isTrigger || b.isTrigger;
        found.push_back({a.collider, b.collider, a.collider->activationSerial, b.collider->activationSerial,
                         isTrigger, isTrigger ? std::nullopt : manifold});
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].body != nullptr) {
            for (size_t j = i + 1; j < entries.size(); ++j) tryPair(i, j);
            continue;
        }
        const auto later = std::upper_bound(bodied2D.begin(), bodied2D.end(), i);
        for (auto j = later; j != bodied2D.end(); ++j) tryPair(i, *j);
    }
    return found;
}

void PhysicsScene::Resolve2D(const std::vector<Contact<Collider2D>>& contacts) {
    for (const Contact<Collider2D>& contact : contacts) {
        Collider2D* first = contact.a.Get();
        Collider2D* second = contact.b.Get();
        if (contact.manifold && first != nullptr && second != nullptr)
            Separate(*first, *second, *contact.manifold);
    }
}

void PhysicsScene::Separate(const Collider2D& first, const Collider2D& second, const Contact2D& manifold) {
    // Push the bodies apart along the normal in inverse proportion to their
    // masses, then cancel the approach speed along the normal, reflected by
    // the bouncier collider's bounciness. One pass, pair by pair.
    Rigidbody2D* bodyA = first.attachedRigidbody();
    Rigidbody2D* bodyB = second.attachedRigidbody();
    Rigidbody2D* movedA = bodyA != nullptr && bodyA->InverseMass() > 0 ? bodyA : nullptr;
    Rigidbody2D* movedB = bodyB != nullptr && bodyB->InverseMass() > 0 ? bodyB : nullptr;
    const float inverseA = movedA != nullptr ? movedA->InverseMass() : 0.0f;
    const float inverseB = movedB != nullptr ? movedB->InverseMass() : 0.0f;
    const float inverseSum = inverseA + inverseB;
    if (inverseSum <= 0) return;

    const Vector2 normal = manifold.normal;
    if (movedA != nullptr) movedA->MoveBy(-normal * (manifold.depth * inverseA / inverseSum));
    if (movedB != nullptr) movedB->MoveBy(normal * (manifold.depth * inverseB / inverseSum));

    const Vector2 velocityA = bodyA != nullptr ? bodyA->velocity : Vector2::zero();
    const Vector2 velocityB = bodyB != nullptr ? bodyB->velocity : Vector2::zero();
    const float approach = Vector2::Dot(velocityB - velocityA, normal);
    if (approach >= 0) return;  // already separating
    const float bounce = std::max(first.Bounciness(), second.Bounciness());
    const float impulse = -(1 + bounce) * approach / inverseSum;
    if (movedA != nullptr) movedA->velocity -= normal * (impulse * inverseA);
    if (movedB != nullptr) movedB->velocity += normal * (impulse * inverseB);
}

}  // namespace engine
