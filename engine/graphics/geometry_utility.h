#pragma once
// View-frustum planes and the box test the visibility pass uses.
//
// Planes come in the order left, right, bottom, top, near, far, with their
// normals pointing into the frustum, taken from the rows of a world-to-clip
// matrix in this module's clip convention (after the divide every axis runs
// -1..1, near at z = -1; see camera.h).

#include <array>
#include <span>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"

namespace engine {

class Camera;

class GeometryUtility final {
public:
    [[nodiscard]] static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    [[nodiscard]] static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToClip);
    // True unless the box lies wholly on the outer side of one plane. Like any
    // plane-by-plane test it may keep a box that only passes near a corner of
    // the frustum; it never drops a box that overlaps it.
    [[nodiscard]] static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) noexcept;

    GeometryUtility() = delete;
};

}  // namespace engine
