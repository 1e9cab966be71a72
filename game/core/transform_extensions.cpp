/*
 * Shorthand edits of a transform's position, rotation and scale, plus path building. The setters
 * share one pattern: read the whole vector, change a copy through Cleared or Replaced, and write
 * it back through the transform's own setter. Names ending in Local, and the ResetLocal group,
 * work relative to the parent; the plain ones work in world space.
 */
#include "game/core/transform_extensions.h"

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"

namespace {

using engine::Transform;
using engine::Vector3;

// Takes the vector by value, so the edit reaches the transform only when the caller writes the
// result back. Flags x and z turn (1, 2, 3) into (0, 2, 0).
Vector3 Cleared(Vector3 value, bool resetX, bool resetY, bool resetZ) {
    if (resetX) value.x = 0;
    if (resetY) value.y = 0;
    if (resetZ) value.z = 0;
    return value;
}

// Axis 0, 1, 2 is x, y, z.
Vector3 Replaced(Vector3 value, int axis, float component) {
    // The axis is not checked here; callers in this file pass the constants 0 to 2.
    value[axis] = component;
    return value;
}

// Reads and writes local angles only. Mixing in the world getter would carry the parent's rotation
// into the two axes meant to stay.
void SetLocalAngle(Transform& transform, int axis, float angle) {
    transform.SetLocalEulerAngles(Replaced(transform.localEulerAngles(), axis, angle));
}

void SetWorldAngle(Transform& transform, int axis, float angle) {
    transform.SetEulerAngles(Replaced(transform.eulerAngles(), axis, angle));
}

}  // namespace

void TransformExtensions::SetParentReset(Transform& transform, Transform* parent) {
    // The parent comes first because the zeros written next are relative to it; in the other order
    // they would refer to the old parent. Scale is left as it is.
    transform.SetParent(parent);
    ResetLocal(transform);
}

std::string TransformExtensions::GetFullPath(const Transform& transform) {
    return transform.gameObject().GetFullPath();
}

// Builds the path from the leaf upwards, stopping below the nearest ancestor named exlude. For
// Hand under Arm under Root, excluding Root gives "/Arm/Hand". The transform's own name is not
// compared, so it appears even when it equals exlude, and a name found nowhere gives the path from
// the topmost parent.
std::string TransformExtensions::GetFullPath(const Transform& transform, std::string_view exlude) {
    std::string path = "/" + transform.name();
    for (const Transform* at = transform.parent(); at != nullptr && at->name() != exlude; at = at->parent()) {
        path.insert(0, "/" + at->name());
    }
    return path;
}

void TransformExtensions::ResetLocal(Transform& transform) {
    transform.SetLocalEulerAngles(Vector3::zero());
    transform.SetLocalPosition(Vector3::zero());
}

void TransformExtensions::ResetAll(Transform& transform) {
    ResetLocal(transform);
    transform.SetLocalScale(Vector3::one());
}

void TransformExtensions::ResetLocalPosition(Transform& transform, bool resetX, bool resetY, bool resetZ) {
    transform.SetLocalPosition(Cleared(transform.localPosition(), resetX, resetY, resetZ));
}

void TransformExtensions::ResetPosition(Transform& transform, bool resetX, bool resetY, bool resetZ) {
    transform.SetPosition(Cleared(transform.position(), resetX, resetY, resetZ));
}

// Mirrors across the parent's x = 0 plane by negating x in both scale and position: scale (2, 1,
// 1) at (3, 0, 0) becomes (-2, 1, 1) at (-3, 0, 0). A second call restores both. The rotation is
// not touched.
void TransformExtensions::MirrorX(Transform& transform) {
    const Vector3 scale = transform.localScale();
    transform.SetLocalScale({-scale.x, scale.y, scale.z});
    const Vector3 position = transform.localPosition();
    transform.SetLocalPosition({-position.x, position.y, position.z});
}

void TransformExtensions::SetRotXLocal(Transform& transform, float angle) {
    SetLocalAngle(transform, 0, angle);
}
void TransformExtensions::SetRotYLocal(Transform& transform, float angle) {
    SetLocalAngle(transform, 1, angle);
}
void TransformExtensions::SetRotZLocal(Transform& transform, float angle) {
    SetLocalAngle(transform, 2, angle);
}
// From here the angles are world ones, so the result does not depend on how the parent is turned.
void TransformExtensions::SetRotX(Transform& transform, float angle) {
    SetWorldAngle(transform, 0, angle);
}
void TransformExtensions::SetRotY(Transform& transform, float angle) {
    SetWorldAngle(transform, 1, angle);
}
void TransformExtensions::SetRotZ(Transform& transform, float angle) {
    SetWorldAngle(transform, 2, angle);
}

void TransformExtensions::SetXLocal(Transform& transform, float x) {
    transform.SetLocalPosition(Replaced(transform.localPosition(), 0, x));
}
void TransformExtensions::SetYLocal(Transform& transform, float y) {
    transform.SetLocalPosition(Replaced(transform.localPosition(), 1, y));
}
void TransformExtensions::SetZLocal(Transform& transform, float z) {
    transform.SetLocalPosition(Replaced(transform.localPosition(), 2, z));
}
// World position, unlike SetXLocal: under an unrotated, unscaled parent at x = 10, SetX with 12
// leaves a local x of 2.
void TransformExtensions::SetX(Transform& transform, float x) {
    transform.SetPosition(Replaced(transform.position(), 0, x));
}
void TransformExtensions::SetY(Transform& transform, float y) {
    transform.SetPosition(Replaced(transform.position(), 1, y));
}
void TransformExtensions::SetZ(Transform& transform, float z) {
    transform.SetPosition(Replaced(transform.position(), 2, z));
}
