#pragma once
// A collider's own space, for shapes written in local coordinates (boxes and
// meshes). The map to the world is the transform's full affine matrix, so any
// scale, non-uniform and mirrored included, applies exactly: a ray is moved
// into local space without normalising its direction, which keeps the ray's
// parameter equal to the world distance.

#include <array>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;

class LocalSpace {
public:
    explicit LocalSpace(const Transform& transform);

public:  // world to local
    [[nodiscard]] Vector3 PointToLocal(Vector3 world) const noexcept {
        return toLocal.MultiplyPoint3x4(world);
    }
    [[nodiscard]] Vector3 DirectionToLocal(Vector3 world) const noexcept {
        return toLocal.MultiplyVector(world);
    }
    // The local box around the world box.
    [[nodiscard]] Bounds WorldBoxToLocal(const Bounds& world) const;

public:  // local to world
    [[nodiscard]] Vector3 PointToWorld(Vector3 local) const noexcept {
        return toWorld.MultiplyPoint3x4(local);
    }
    // A surface normal moves by the inverse transpose; the result is unit length.
    [[nodiscard]] Vector3 NormalToWorld(Vector3 local) const noexcept;
    // The world box around the local box `center` +- `half`.
    [[nodiscard]] Bounds BoxToWorld(Vector3 center, Vector3 half) const;
    // The local box's half-axis vectors in the world.
    [[nodiscard]] std::array<Vector3, 3> HalfAxes(Vector3 half) const noexcept;

private:
    Matrix4x4 toWorld;
    Matrix4x4 toLocal;
};

}  // namespace engine
