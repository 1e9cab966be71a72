#pragma once
// A cubic Bezier curve with a table of its horizontal arc length: every turn
// of an enemy route, the approach to the player and the QTE camera path. The
// table lets a walker move a given distance along the curve; heights take no
// part in it, so a curve that only climbs has length 0. A map's routes make
// hundreds of turns at load and a mission walks few of them: the table is
// measured the first time the length or the table is asked for.
// Main thread only, as every route.

#include <vector>

#include "engine/math/vector3.h"

class BezierCurve3D {
public:
    static constexpr int kTableSize = 1001;  // entry i at t = i x 0.001

    BezierCurve3D() = default;
    BezierCurve3D(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);

public:  // queries
    // t is clamped to 0..1.
    [[nodiscard]] engine::Vector3 GetPoint(float t) const noexcept;
    [[nodiscard]] const std::vector<float>& Distance() const;
    [[nodiscard]] float Length() const;

public:  // commands
    // Measures the table now, from the coefficients as they are.
    void CalculateLength();
    // Drops the table; the length stays.
    void ClearDistance();

public:  // stored with the route data
    engine::Vector3 p0;
    engine::Vector3 a, b, c;  // point(t) = a t^3 + b t^2 + c t + p0

private:
    void MeasureOnce() const;
    void Measure() const;

    mutable std::vector<float> distance;
    mutable float length = 0;
    mutable bool measured = true;  // a default curve is a point: length 0, no table
};
