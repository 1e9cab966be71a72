#pragma once
// Placement in the hierarchy: a local pose (position, rotation, scale)
// relative to the parent, and the world pose derived from it. Left-handed,
// y up, z forward; Euler angles in degrees, read back in [0, 360).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;

public:  // local pose
    [[nodiscard]] Vector3 localPosition() const noexcept { return localPos; }
    void SetLocalPosition(Vector3 value) noexcept {
        localPos = value;
        MovedWorld();
    }
    [[nodiscard]] Quaternion localRotation() const noexcept { return localRot; }
    void SetLocalRotation(Quaternion value) noexcept {
        localRot = value.normalized();
        MovedWorld();
    }
    [[nodiscard]] Vector3 localEulerAngles() const noexcept { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) noexcept {
        localRot = Quaternion::Euler(degrees);
        MovedWorld();
    }
    [[nodiscard]] Vector3 localScale() const noexcept { return localScl; }
    void SetLocalScale(Vector3 value) noexcept {
        localScl = value;
        MovedWorld();
    }

public:  // world pose
    [[nodiscard]] Vector3 position() const noexcept;
    void SetPosition(Vector3 value) noexcept;
    [[nodiscard]] Quaternion rotation() const noexcept;
    void SetRotation(Quaternion value) noexcept;
    [[nodiscard]] Vector3 eulerAngles() const noexcept { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) noexcept { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation) noexcept;
    // The product of the scales down the hierarchy; exact while rotations
    // keep the axes aligned or the scales are uniform, as is the rule here.
    [[nodiscard]] Vector3 lossyScale() const noexcept;
    [[nodiscard]] Vector3 forward() const noexcept { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 right() const noexcept { return rotation() * Vector3::right(); }
    [[nodiscard]] Vector3 up() const noexcept { return rotation() * Vector3::up(); }
    void SetForward(Vector3 direction) noexcept { SetRotation(Quaternion::LookRotation(direction)); }
    // Kept between calls and rebuilt only after this transform or one above
    // it moved (or the parent changed), so a read costs no walk up the chain.
    [[nodiscard]] Matrix4x4 localToWorldMatrix() const noexcept;
    // Changes whenever localToWorldMatrix() does (a process-unique stamp of
    // its last rebuild): a cache of something placed by this transform keys on it.
    [[nodiscard]] std::uint64_t worldStamp() const noexcept;
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const noexcept;
    // The world matrices of many transforms at once (a skeleton's bones):
    // out[i] is transforms[i]->localToWorldMatrix() bit for bit (identity for
    // a null entry), but an entry whose parent comes earlier in the list starts
    // from that parent's matrix, so a chain listed parents first costs its
    // length, not the square of its depth. `parentSlots` is the caller's
    // scratch: kept between calls, it makes the parent look-up constant time.
    static void LocalToWorldMatrices(std::span<Transform* const> transforms, std::vector<Matrix4x4>& out,
                                     std::vector<int>& parentSlots);

public:  // conversions between this transform's space and the world
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const noexcept;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const noexcept;
    // Directions are rotated only; vectors are rotated and scaled.
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const noexcept;
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const noexcept;
    [[nodiscard]] Vector3 TransformVector(Vector3 local) const noexcept;
    [[nodiscard]] Vector3 InverseTransformVector(Vector3 world) const noexcept;

public:  // movement
    void Translate(Vector3 translation, Space relativeTo = Space::Self) noexcept;
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self) noexcept;
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self) noexcept;
    void RotateAround(Vector3 point, Vector3 axis, float degrees) noexcept;
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up()) noexcept;
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) noexcept;

public:  // hierarchy
    [[nodiscard]] Transform* parent() const noexcept { return parentTransform; }
    [[nodiscard]] Transform& root() noexcept;
    // Keeping the world pose (the default) recomputes the local pose under the
    // new parent; otherwise the local pose is kept and the world pose moves.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const noexcept { return static_cast<int>(children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& Children() const noexcept { return children; }
    // A direct child by name, or a path of names separated by "/".
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept;
    [[nodiscard]] int GetSiblingIndex() const noexcept;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

private:
    friend class World;
    [[nodiscard]] Matrix4x4 localMatrix() const noexcept;
    void RemoveChild(Transform* child) noexcept;
    // The world matrices of this transform and everything below it are stale.
    // A stale transform's descendants are all stale, so the walk stops there.
    void MovedWorld() noexcept;

    Vector3 localPos = Vector3::zero();
    Quaternion localRot = Quaternion::identity();
    Vector3 localScl = Vector3::one();
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    mutable Matrix4x4 worldMatrix{};
    mutable std::uint64_t worldMatrixStamp = 0;  // 0: stale
};

}  // namespace engine
