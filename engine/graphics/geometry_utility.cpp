#include "engine/graphics/geometry_utility.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.h"

namespace engine {
namespace {

// The plane a·x + b·y + c·z + d >= 0 with a unit normal.
Plane NormalisedPlane(Vector4 coefficients) noexcept {
    const Vector3 normal{coefficients.x, coefficients.y, coefficients.z};
    const float length = normal.magnitude();
    Plane plane;
    if (length > 0.0f) {
        plane.normal = normal / length;
        plane.distance = coefficients.w / length;
    } else {
        plane.normal = Vector3::zero();
        plane.distance = coefficients.w;
    }
    return plane;
}

}  // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& worldToClip) {
    // A point is inside when -w <= x, y, z <= w in clip space; each bound is a
    // sum or difference of the matrix rows.
    const Vector4 x = worldToClip.GetRow(0);
    const Vector4 y = worldToClip.GetRow(1);
    const Vector4 z = worldToClip.GetRow(2);
    const Vector4 w = worldToClip.GetRow(3);
    return {NormalisedPlane(w + x), NormalisedPlane(w - x), NormalisedPlane(w + y),
            NormalisedPlane(w - y), NormalisedPlane(w + z), NormalisedPlane(w - z)};
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) noexcept {
    return std::ranges::all_of(planes, [&bounds](const Plane& plane) {
        // The corner farthest along the normal: if even it is outside, all are.
        const Vector3 n = plane.normal;
        const float reach = std::fabs(n.x) * bounds.extents.x + std::fabs(n.y) * bounds.extents.y +
                            std::fabs(n.z) * bounds.extents.z;
        return plane.GetDistanceToPoint(bounds.center) + reach >= 0.0f;
    });
}

}  // namespace engine
