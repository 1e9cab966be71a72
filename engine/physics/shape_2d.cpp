/*
 * Builds 2D boxes and circles and answers three questions about them: whether a point is inside,
 * where a ray enters, and how deeply two shapes overlap. Raycast and Collide are the entry points;
 * they choose a helper by shape kind and settle the cases that the helpers leave out. Box tests
 * project onto the box's own axes, which works only while axisX has unit length. An empty optional
 * means no hit or no contact.
 */
#include "engine/physics/shape_2d.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {

Shape2D Shape2D::MakeBox(Vector2 center, Vector2 axisX, Vector2 half) noexcept {
    Shape2D shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.axisX = axisX;
    shape.half = half;
    return shape;
}

Shape2D Shape2D::MakeCircle(Vector2 center, float radius) noexcept {
    Shape2D shape;
    shape.kind = Kind::Circle;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

bool Shape2D::Contains(Vector2 point) const noexcept {
    const Vector2 offset = point - center;
    if (kind == Kind::Circle) return offset.sqrMagnitude() <= radius * radius;
    return std::abs(Vector2::Dot(offset, axisX)) <= half.x &&
           std::abs(Vector2::Dot(offset, AxisY())) <= half.y;
}

// A rotated box reaches along a world axis by the sum of what its two half extents project onto
// it. With half (2, 1) turned by a quarter, axisX is (0, 1) and the result is (1, 2).
Vector2 Shape2D::BoundsExtents() const noexcept {
    if (kind == Kind::Circle) return {radius, radius};
    const Vector2 y = AxisY();
    return {std::abs(axisX.x) * half.x + std::abs(y.x) * half.y,
            std::abs(axisX.y) * half.x + std::abs(y.y) * half.y};
}

namespace {

std::optional<RayHit2D> RayCircle(const Shape2D& circle, Vector2 origin, Vector2 direction,
                                  float maxDistance) noexcept {
    const Vector2 offset = origin - circle.center;
    const float along = Vector2::Dot(offset, direction);
    // The offset runs from the centre to the origin, so a positive value means the ray is heading
    // away. Raycast has already dealt with origins inside the circle.
    if (along > 0) return std::nullopt;
    // From the quadratic for the distance along a unit direction. Radius 1 at the centre, origin
    // (-3, 0), direction (1, 0): along is -3, the discriminant is 9 - (9 - 1) = 1, and the hit is
    // at 3 - 1 = 2.
    const float discriminant = along * along - (offset.sqrMagnitude() - circle.radius * circle.radius);
    if (discriminant < 0) return std::nullopt;
    const float distance = Mathf::Max(-along - std::sqrt(discriminant), 0.0f);
    if (distance > maxDistance) return std::nullopt;
    return RayHit2D{distance, (origin + direction * distance - circle.center).normalized()};
}

// The slab test in the box's own frame; the frame is orthonormal, so
// distances along the ray stay world distances.
std::optional<RayHit2D> RayBox(const Shape2D& box, Vector2 origin, Vector2 direction,
                               float maxDistance) noexcept {
    const std::array<Vector2, 2> axes = {box.axisX, box.AxisY()};
    const std::array<float, 2> halves = {box.half.x, box.half.y};
    float entry = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    Vector2 normal;
    for (size_t i = 0; i < 2; ++i) {
        const float start = Vector2::Dot(origin - box.center, axes[i]);
        const float step = Vector2::Dot(direction, axes[i]);
        // Parallel to this pair of sides: dividing by step would blow up, so the ray either misses
        // outright or this axis sets no limit.
        if (std::abs(step) < 1e-12f) {
            if (std::abs(start) > halves[i]) return std::nullopt;
            continue;
        }
        // Distances at which the ray crosses the two sides. Half 1, start -3 and step 1 give near
        // 2 and far 4; a negative step gives them in reverse, hence the swap.
        float near = (-halves[i] - start) / step;
        float far = (halves[i] - start) / step;
        if (near > far) std::swap(near, far);
        // The latest entry over both axes is where the ray gets into the box, and that side,
        // facing against the ray, supplies the normal.
        if (near > entry) {
            entry = near;
            normal = step > 0 ? -axes[i] : axes[i];
        }
        exit = Mathf::Min(exit, far);
        if (entry > exit) return std::nullopt;
    }
    // A negative entry means that the box lies behind the origin, since Raycast handles origins
    // inside it first.
    if (entry < 0 || entry > maxDistance) return std::nullopt;
    return RayHit2D{entry, normal};
}

std::optional<Contact2D> CircleCircle(const Shape2D& a, const Shape2D& b) noexcept {
    const Vector2 offset = b.center - a.center;
    const float reach = a.radius + b.radius;
    const float distance = offset.magnitude();
    if (distance >= reach) return std::nullopt;
    // Coincident centres give no direction to divide out, so up is used to keep the normal at unit
    // length.
    const Vector2 normal = distance > 1e-6f ? offset / distance : Vector2::up();
    return Contact2D{normal, reach - distance};
}

// The normal points from the box to the circle.
std::optional<Contact2D> BoxCircle(const Shape2D& box, const Shape2D& circle) noexcept {
    const Vector2 axisY = box.AxisY();
    const Vector2 offset = circle.center - box.center;
    const Vector2 local{Vector2::Dot(offset, box.axisX), Vector2::Dot(offset, axisY)};
    if (std::abs(local.x) <= box.half.x && std::abs(local.y) <= box.half.y) {
        // The centre is inside: leave through the nearest side.
        const float throughX = box.half.x - std::abs(local.x);
        const float throughY = box.half.y - std::abs(local.y);
        // Depth covers the way to the side plus the radius. Half (2, 1), local centre (1.5, 0),
        // radius 0.5: throughX 0.5 beats throughY 1, and a push of 1 along x leaves the circle
        // touching the side at 2.
        if (throughX < throughY)
            return Contact2D{box.axisX * (local.x < 0 ? -1.0f : 1.0f), circle.radius + throughX};
        return Contact2D{axisY * (local.y < 0 ? -1.0f : 1.0f), circle.radius + throughY};
    }
    const Vector2 nearest{Mathf::Clamp(local.x, -box.half.x, box.half.x),
                          Mathf::Clamp(local.y, -box.half.y, box.half.y)};
    const Vector2 gap = local - nearest;
    const float distance = gap.magnitude();
    if (distance >= circle.radius) return std::nullopt;
    // The inside case has returned by now; there the gap would be zero and this would divide by
    // it.
    const Vector2 direction = gap / distance;
    return Contact2D{box.axisX * direction.x + axisY * direction.y, circle.radius - distance};
}

// Separating axes: the four edge normals of the two boxes.
std::optional<Contact2D> BoxBox(const Shape2D& a, const Shape2D& b) noexcept {
    const Vector2 offset = b.center - a.center;
    const std::array<Vector2, 4> axes = {a.axisX, a.AxisY(), b.axisX, b.AxisY()};
    // Half the length of the box's shadow on the axis.
    auto reach = [](const Shape2D& box, Vector2 axis) {
        return box.half.x * std::abs(Vector2::Dot(box.axisX, axis)) +
               box.half.y * std::abs(Vector2::Dot(box.AxisY(), axis));
    };
    std::optional<Contact2D> best;
    for (const Vector2& axis : axes) {
        const float apart = Vector2::Dot(offset, axis);
        const float overlap = reach(a, axis) + reach(b, axis) - std::abs(apart);
        // One axis with a gap, or with edges just touching, proves that the boxes do not overlap.
        if (overlap <= 0) return std::nullopt;
        // The least overlap is the shortest way out. Two aligned boxes of half (1, 1) offset by
        // (1.5, 0.5) overlap by 0.5 in x and 1.5 in y, so the contact is along x with depth 0.5.
        // On a tie the earlier axis stays.
        if (!best || overlap < best->depth) best = Contact2D{apart < 0 ? -axis : axis, overlap};
    }
    return best;
}

}  // namespace

std::optional<RayHit2D> Raycast(const Shape2D& shape, Vector2 origin, Vector2 direction,
                                float maxDistance) noexcept {
    // Has to come first: RayBox would reject an origin inside the box because its entry is
    // negative.
    if (shape.Contains(origin)) return RayHit2D{0, -direction};
    if (direction == Vector2::zero()) return std::nullopt;
    return shape.kind == Shape2D::Kind::Circle ? RayCircle(shape, origin, direction, maxDistance)
                                               : RayBox(shape, origin, direction, maxDistance);
}

std::optional<Contact2D> Collide(const Shape2D& a, const Shape2D& b) noexcept {
    using Kind = Shape2D::Kind;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) return CircleCircle(a, b);
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b);
    if (a.kind == Kind::Box) return BoxCircle(a, b);
    auto flipped = BoxCircle(b, a);
    // BoxCircle was given b as the box, so its normal points from b to a, while callers expect a
    // to b.
    if (flipped) flipped->normal = -flipped->normal;
    return flipped;
}

}  // namespace engine
