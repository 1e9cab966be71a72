/*
 * Flattens the transformed rectangle onto the world's xy plane as a centre, an axis and half
 * extents.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    const Vector3 center = toWorld.MultiplyPoint3x4(Vector3{offset.x, offset.y, 0});
    const Vector2 columnX = ToVector2(toWorld.MultiplyVector(Vector3::right()));
    const Vector2 columnY = ToVector2(toWorld.MultiplyVector(Vector3::up()));
    // Measured after z is dropped, so tilt foreshortens: turned 60 degrees about y, a width of 2
    // becomes 1.
    const float scaleX = columnX.magnitude();
    const float scaleY = columnY.magnitude();
    // A zero x scale leaves no direction to normalise, hence the fallback.
    const Vector2 axisX = scaleX > 1e-9f ? columnX / scaleX : Vector2::right();
    return Shape2D::MakeBox(ToVector2(center), axisX,
                            Vector2{std::abs(size.x) * scaleX * 0.5f, std::abs(size.y) * scaleY * 0.5f});
}

}  // namespace engine
