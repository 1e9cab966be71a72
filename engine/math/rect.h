#pragma once
// Axis-aligned 2-D rectangle from its corner (x, y) and size: screen and UI areas.
// Contains is half-open: the min edges are inside, the max edges outside.

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

public:  // construction
    [[nodiscard]] static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) noexcept {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

public:  // queries
    [[nodiscard]] constexpr float xMin() const noexcept { return x; }
    [[nodiscard]] constexpr float yMin() const noexcept { return y; }
    [[nodiscard]] constexpr float xMax() const noexcept { return x + width; }
    [[nodiscard]] constexpr float yMax() const noexcept { return y + height; }
    [[nodiscard]] constexpr Vector2 center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] constexpr Vector2 size() const noexcept { return {width, height}; }
    [[nodiscard]] constexpr Vector2 position() const noexcept { return {x, y}; }
    // A negative width or height is read as the same rectangle measured the other way.
    [[nodiscard]] constexpr bool Contains(Vector2 point) const noexcept;
    // Shared edges alone do not overlap.
    [[nodiscard]] constexpr bool Overlaps(const Rect& other) const noexcept;

private:
    [[nodiscard]] constexpr Rect Ordered() const noexcept;
};

// ---- inline definitions ----

constexpr Rect Rect::Ordered() const noexcept {
    return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()), Mathf::Max(xMin(), xMax()),
                      Mathf::Max(yMin(), yMax()));
}

constexpr bool Rect::Contains(Vector2 point) const noexcept {
    const Rect r = Ordered();
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

constexpr bool Rect::Overlaps(const Rect& other) const noexcept {
    const Rect a = Ordered();
    const Rect b = other.Ordered();
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

}  // namespace engine
