#pragma once
// The reference scans' triangle test for one lane (Moeller-Trumbore in 32-bit
// floats, branch-free so that a loop of eight vectorizes), shared by the
// scans of bench/reference_kernels.cpp and bench/reference_step.cpp.

#include <cmath>
#include <limits>

namespace reference {

struct LaneRay {
    float ox, oy, oz;
    float dx, dy, dz;
};

// The distance to the triangle (a, b, c), or infinity for a miss; with
// `frontOnly`, a triangle seen from the side its winding faces away from misses.
inline float LaneHit(const LaneRay& r, float ax, float ay, float az, float bx, float by, float bz, float cx,
                     float cy, float cz, bool frontOnly) noexcept {
    constexpr float kEpsilon = 1e-8f;
    const float e1x = bx - ax, e1y = by - ay, e1z = bz - az;
    const float e2x = cx - ax, e2y = cy - ay, e2z = cz - az;
    const float px = r.dy * e2z - r.dz * e2y, py = r.dz * e2x - r.dx * e2z, pz = r.dx * e2y - r.dy * e2x;
    const float det = e1x * px + e1y * py + e1z * pz;
    const float inv = 1.0f / det;
    const float tx = r.ox - ax, ty = r.oy - ay, tz = r.oz - az;
    const float u = (tx * px + ty * py + tz * pz) * inv;
    const float qx = ty * e1z - tz * e1y, qy = tz * e1x - tx * e1z, qz = tx * e1y - ty * e1x;
    const float v = (r.dx * qx + r.dy * qy + r.dz * qz) * inv;
    const float t = (e2x * qx + e2y * qy + e2z * qz) * inv;
    const bool faces = frontOnly ? det >= kEpsilon : std::fabs(det) >= kEpsilon;
    const bool hit = faces && u >= 0 && v >= 0 && u + v <= 1 && t > 0;
    return hit ? t : std::numeric_limits<float>::infinity();
}

}  // namespace reference
