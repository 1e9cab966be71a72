#include "game/enemy/bezier_curve_3d.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

BezierCurve3D::BezierCurve3D(Vector3 p0In, Vector3 p1, Vector3 p2, Vector3 p3)
    : p0(p0In), c((p1 - p0In) * 3.0f), distance(kTableSize, 0.0f) {
    b = (p2 - p1) * 3.0f - c;
    a = p3 - p0 - c - b;
    CalculateLength();
}

Vector3 BezierCurve3D::GetPoint(float t) const noexcept {
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (t * t * t) + b * (t * t) + c * t + p0;
}

void BezierCurve3D::CalculateLength() {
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
