#pragma once
// A 2D cubic Bezier curve in polynomial form, with a table of its length
// measured over 1000 equal steps of the parameter.

#include <array>

#include "engine/math/vector2.h"

class BezierCurve {
public:
    static constexpr int kSteps = 1000;

    BezierCurve(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3);

    // t is clamped to [0, 1]: 0 is the start point, 1 the end point.
    [[nodiscard]] engine::Vector2 GetPoint(float t) const noexcept;
    // Entry i: the length from the start to GetPoint(i / 1000).
    [[nodiscard]] const std::array<float, kSteps + 1>& Distance() const noexcept { return distance; }
    [[nodiscard]] float Length() const noexcept { return length; }

private:
    engine::Vector2 p0;
    engine::Vector2 a;
    engine::Vector2 b;
    engine::Vector2 c;
    std::array<float, kSteps + 1> distance{};
    float length = 0;
};
