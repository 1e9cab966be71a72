#pragma once
// Axis-aligned box from its centre and half-size (`extents`): Bounds{center, extents}.
// Its faces count as inside for Contains, Intersects and IntersectRay.

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

public:  // queries
    [[nodiscard]] constexpr Vector3 size() const noexcept { return extents * 2.0f; }
    [[nodiscard]] constexpr Vector3 min() const noexcept { return center - extents; }
    [[nodiscard]] constexpr Vector3 max() const noexcept { return center + extents; }
    [[nodiscard]] bool Contains(Vector3 point) const noexcept;
    [[nodiscard]] bool Intersects(const Bounds& other) const noexcept;
    // Slab test. On a hit `distance` is the entry distance along the ray; a ray starting inside
    // hits with distance <= 0 (the entry point lies behind it, or 0 when the ray has no
    // direction). A miss leaves `distance` 0.
    [[nodiscard]] bool IntersectRay(const Ray& ray, float& distance) const noexcept;
    [[nodiscard]] bool IntersectRay(const Ray& ray) const noexcept;
    // Squared distance from the point to the box; 0 inside.
    [[nodiscard]] float SqrDistance(Vector3 point) const noexcept;
    // The point itself when inside, else the nearest point on the surface.
    [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const noexcept;

public:  // commands
    void SetMinMax(Vector3 minCorner, Vector3 maxCorner) noexcept;
    // Grow to hold the point or the other box.
    void Encapsulate(Vector3 point) noexcept;
    void Encapsulate(const Bounds& other) noexcept;
    // Grows the size by `amount` on every axis (each face moves out by amount / 2), so growing
    // by a radius r on every side is Expand(2 * r).
    void Expand(float amount) noexcept;
    void Expand(Vector3 amount) noexcept;
};

}  // namespace engine
