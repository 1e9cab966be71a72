/*
 * Expands four control points into polynomial coefficients, then adds up short chords to fill the
 * length table.
 */
#include "game/tools/bezier_curve.h"

#include <algorithm>

BezierCurve::BezierCurve(engine::Vector2 p0_, engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3)
    : p0(p0_) {
    c = (p1 - p0) * 3.0f;
    b = (p2 - p1) * 3.0f - c;
    // Chosen so that a + b + c + p0 equals p3, the value at t = 1.
    a = p3 - p0 - c - b;
    engine::Vector2 previous = GetPoint(0);
    distance[0] = 0;
    for (int i = 1; i <= kSteps; ++i) {
        // The factor is 1 / kSteps and must change together with it.
        const engine::Vector2 point = GetPoint(static_cast<float>(i) * 0.001f);
        length += engine::Vector2::Distance(previous, point);
        distance[static_cast<size_t>(i)] = length;
        previous = point;
    }
}

engine::Vector2 BezierCurve::GetPoint(float t) const noexcept {
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (t * t * t) + b * (t * t) + c * t + p0;
}
