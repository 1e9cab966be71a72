/*
 * Turns four control points into polynomial coefficients and measures the curve on first demand:
 * length and table queries go through MeasureOnce, while GetPoint needs only the coefficients.
 */
#include "game/enemy/bezier_curve_3d.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

BezierCurve3D::BezierCurve3D(Vector3 p0In, Vector3 p1, Vector3 p2, Vector3 p3)
    : p0(p0In), c((p1 - p0In) * 3.0f), measured(false) {
    // b needs c, and a takes the remainder, so the coefficients and p0 add up to p3 at t = 1.
    b = (p2 - p1) * 3.0f - c;
    a = p3 - p0 - c - b;
}

const std::vector<float>& BezierCurve3D::Distance() const {
    MeasureOnce();
    return distance;
}

float BezierCurve3D::Length() const {
    MeasureOnce();
    return length;
}

void BezierCurve3D::ClearDistance() {
    // Measured first so that the length outlives the table; measured stays true, so Distance then
    // returns an empty list until CalculateLength runs.
    MeasureOnce();
    distance = {};
}

void BezierCurve3D::MeasureOnce() const {
    if (!measured) Measure();
}

Vector3 BezierCurve3D::GetPoint(float t) const noexcept {
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (t * t * t) + b * (t * t) + c * t + p0;
}

void BezierCurve3D::CalculateLength() {
    Measure();
}

void BezierCurve3D::Measure() const {
    measured = true;
    distance.assign(kTableSize, 0.0f);
    length = 0;
    Vector3 previous = GetPoint(0);
    for (int i = 1; i < kTableSize; ++i) {
        const Vector3 point = GetPoint(static_cast<float>(i) * 0.001f);
        const float dx = point.x - previous.x;
        const float dz = point.z - previous.z;
        length += std::sqrt(dx * dx + dz * dz);
        distance[static_cast<size_t>(i)] = length;
        previous = point;
    }
}
