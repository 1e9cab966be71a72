/*
 * Carries points, normals and boxes between a transform's space and the world. Both matrices are
 * taken at construction, so an instance does not follow later moves of the transform.
 */
#include "engine/physics/local_space.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

LocalSpace::LocalSpace(const Transform& transform)
    : toWorld(transform.localToWorldMatrix()), toLocal(toWorld.inverse()) {}

Vector3 LocalSpace::NormalToWorld(Vector3 local) const noexcept {
    return toLocal.transpose().MultiplyVector(local).normalized();
}

Bounds LocalSpace::BoxToWorld(Vector3 center, Vector3 half) const {
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Absolute values add up the farthest reach of the corners: half sizes (1,1,0) turned
            // 45 degrees about z give 0.707 + 0.707 = 1.414 in x and y.
            extents[row] += std::abs(toWorld(row, col)) * std::abs(half[col]);
        }
    }
    return Bounds{PointToWorld(center), extents};
}

Bounds LocalSpace::WorldBoxToLocal(const Bounds& world) const {
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            extents[row] += std::abs(toLocal(row, col)) * std::abs(world.extents[col]);
        }
    }
    return Bounds{PointToLocal(world.center), extents};
}

std::array<Vector3, 3> LocalSpace::HalfAxes(Vector3 half) const noexcept {
    return {toWorld.MultiplyVector(Vector3{half.x, 0, 0}), toWorld.MultiplyVector(Vector3{0, half.y, 0}),
            toWorld.MultiplyVector(Vector3{0, 0, half.z})};
}

}  // namespace engine
