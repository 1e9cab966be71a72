/*
 * Builds the world circle from the transform and local settings.
 */
#include "engine/physics/circle_collider_2d.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
    const Vector3 scale = transform().lossyScale();
    // Mirroring keeps the radius positive: 0.5 under scale (-3, 2) gives 1.5.
    return Shape2D::MakeCircle(ToVector2(WorldPoint(offset)),
                               std::abs(radius) * Mathf::Max(std::abs(scale.x), std::abs(scale.y)));
}

}  // namespace engine
