/*
 * Stores each transform's pose relative to its parent and derives the world pose on demand. World
 * setters convert their value into the parent's space, store it locally and call MovedWorld, which
 * marks the cached matrices of the whole subtree stale; the next read rebuilds them through the
 * parents. Any new code that writes a local field or changes the parent must call MovedWorld too,
 * or reads return the old matrix. SetParent keeps a child's parent pointer and the parent's child
 * list in step.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {
namespace {

// A zero divisor gives 0 on that axis instead of infinity: (2, 4, 6) by (2, 0, 3) is (1, 0, 2).
Vector3 Divide(Vector3 a, Vector3 b) noexcept {
    auto safe = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

// ---------------------------------------------------------------- world pose

Vector3 Transform::position() const noexcept {
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

// Under an unturned, unscaled parent at (10, 0, 0), a world value of (12, 0, 0) is stored as (2,
// 0, 0).
void Transform::SetPosition(Vector3 value) noexcept {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(value) : value;
    MovedWorld();
}

// Multiplied up the chain from the quaternions, not taken from the matrix, so scale plays no part;
// normalising at each level keeps rounding from building up.
Quaternion Transform::rotation() const noexcept {
    return parentTransform ? (parentTransform->rotation() * localRot).normalized() : localRot;
}

void Transform::SetRotation(Quaternion value) noexcept {
    localRot = parentTransform ? (Quaternion::Inverse(parentTransform->rotation()) * value).normalized()
                               : value.normalized();
    MovedWorld();
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) noexcept {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Vector3 Transform::lossyScale() const noexcept {
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), localScl) : localScl;
}

Matrix4x4 Transform::localMatrix() const noexcept {
    return Matrix4x4::TRS(localPos, localRot, localScl);
}

Matrix4x4 Transform::localToWorldMatrix() const noexcept {
    if (worldMatrixStamp == 0) {
        // The product the walk up the chain makes, so the same bits.
        const Matrix4x4 local = localMatrix();
        // Asking the parent rebuilds it first if it is stale, so a fresh transform has only fresh
        // ancestors. MovedWorld relies on this.
        worldMatrix = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
        static std::atomic<std::uint64_t> rebuilds{0};
        // One counter serves all transforms, so no two rebuilds share a stamp; adding 1 keeps 0
        // free to mean stale.
        worldMatrixStamp = rebuilds.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    return worldMatrix;
}

std::uint64_t Transform::worldStamp() const noexcept {
    if (worldMatrixStamp == 0) (void)localToWorldMatrix();
    return worldMatrixStamp;
}

void Transform::MovedWorld() noexcept {
    if (worldMatrixStamp == 0) return;
    worldMatrixStamp = 0;
    for (Transform* child : children) child->MovedWorld();
}

void Transform::LocalToWorldMatrices(std::span<Transform* const> transforms, std::vector<Matrix4x4>& out,
                                     std::vector<int>& parentSlots) {
    const size_t count = transforms.size();
    out.resize(count);
    // Slots from the last call are kept and new ones start at -1, meaning no known place. For
    // root, arm, hand listed in that order the slots become -1, 0, 1.
    parentSlots.resize(count, -1);
    for (size_t i = 0; i < count; ++i) {
        const Transform* t = transforms[i];
        if (t == nullptr) {
            out[i] = Matrix4x4::identity();
            continue;
        }
        const Transform* parent = t->parentTransform;
        if (parent == nullptr) {
            out[i] = t->localMatrix();
            continue;
        }
        // The slot remembered from the last call, checked; else a search of
        // the entries already done, nearest first (a parent sits close by).
        int slot = parentSlots[i];
        // The list may have changed since the last call, so the slot must still hold this parent
        // and lie before i, where the matrices are already done. A parent that is absent or listed
        // later leaves -1, and its own matrix is used instead.
        if (slot < 0 || static_cast<size_t>(slot) >= i || transforms[static_cast<size_t>(slot)] != parent) {
            slot = -1;
            for (size_t j = i; j-- > 0;) {
                if (transforms[j] == parent) {
                    slot = static_cast<int>(j);
                    break;
                }
            }
            parentSlots[i] = slot;
        }
        // The same product the recursive form makes, so the same bits.
        out[i] =
            (slot >= 0 ? out[static_cast<size_t>(slot)] : parent->localToWorldMatrix()) * t->localMatrix();
    }
}

// The inverse is not cached: each call computes it again, so converting many points is cheaper
// with one matrix held by the caller.
Matrix4x4 Transform::worldToLocalMatrix() const noexcept {
    return localToWorldMatrix().inverse();
}

// ---------------------------------------------------------------- conversions

Vector3 Transform::TransformPoint(Vector3 local) const noexcept {
    return localToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const noexcept {
    return worldToLocalMatrix().MultiplyPoint3x4(world);
}

Vector3 Transform::TransformDirection(Vector3 local) const noexcept {
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const noexcept {
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(Vector3 local) const noexcept {
    return localToWorldMatrix().MultiplyVector(local);
}

Vector3 Transform::InverseTransformVector(Vector3 world) const noexcept {
    return worldToLocalMatrix().MultiplyVector(world);
}

// ------------------------------------------------------------------- movement

void Transform::Translate(Vector3 translation, Space relativeTo) noexcept {
    // The offset is turned but not scaled, so (0, 0, 1) in Self space moves one world unit even at
    // scale 2.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) noexcept {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes and needs no parent; the
        // world case multiplies on the left of the world rotation.
        localRot = (localRot * turn).normalized();
        MovedWorld();
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) noexcept {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        localRot = (localRot * turn).normalized();
        MovedWorld();
    } else {
        SetRotation(turn * rotation());
    }
}

// Swings the offset from the point and turns the object by the same angle. Half a turn about y
// around (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) noexcept {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) noexcept {
    const Vector3 direction = worldPosition - position();
    // Closer than about 0.00001 units there is no usable direction, so the rotation is left alone.
    if (direction.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) noexcept {
    LookAt(target.position(), worldUp);
}

// ------------------------------------------------------------------ hierarchy

Transform& Transform::root() noexcept {
    Transform* at = this;
    while (at->parentTransform != nullptr) at = at->parentTransform;
    return *at;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (!IsAlive()) throw DeadHandleError("SetParent on a destroyed transform");
    if (newParent == parentTransform) return;
    // Tested before anything changes. A cycle would make the walks up the parents, such as root(),
    // endless.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        throw std::invalid_argument("A transform cannot become a child of itself or of its own descendant");
    }
    // Read while the old parent is still linked, since the world pose is derived through it.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parentTransform != nullptr) parentTransform->RemoveChild(this);
    parentTransform = newParent;
    if (newParent != nullptr) newParent->children.push_back(this);
    MovedWorld();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 2 under a parent of world scale 4 becomes local 0.5.
        localScl = parentTransform ? Divide(worldScale, parentTransform->lossyScale()) : worldScale;
        MovedWorld();
    }
    CurrentWorld().ParentChanged(gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children[static_cast<size_t>(index)];
}

// For "Arm/Hand" it looks for Arm here, then Hand below it. Only the first live match at each
// level is followed, with no return to a later sibling of the same name. An empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children) {
            if (child->IsAlive() && child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
    for (const Transform* at = this; at != nullptr; at = at->parentTransform) {
        if (at == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const noexcept {
    if (parentTransform == nullptr) return 0;
    const auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parentTransform == nullptr) return;
    auto& siblings = parentTransform->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places after the transform was taken out: moving A in A, B, C to 5 is
    // clamped to 2 and gives B, C, A.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    if (parentTransform != nullptr) SetSiblingIndex(static_cast<int>(parentTransform->children.size()));
}

void Transform::DetachChildren() {
    // A copy, because SetParent removes each child from the list being walked.
    const std::vector<Transform*> detached = children;
    for (Transform* child : detached) child->SetParent(nullptr, true);
}

// Edits the list only; the child's parent pointer is the caller's to change.
void Transform::RemoveChild(Transform* child) noexcept {
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

}  // namespace engine
