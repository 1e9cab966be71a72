// The static geometry of the sweeps and overlaps: box against box, box
// against triangle, closest point on a triangle (two methods) and a moving
// sphere against a box. Pure functions in single precision.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "game/shot/meshcast/box_triangle_test.h"
#include "game/shot/meshcast/drcm.h"

using engine::Vector3;

namespace {

// Any index other than 0 or 1 reads z.
float At(Vector3 v, int i) noexcept {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

float Clamp01(float v) noexcept {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Separating axis test: the boxes are apart if their projections are disjoint on one of 15 axes,
// the three of each box and the nine cross products between them. Everything is expressed in the
// frame of `a`, and the first separating axis ends the test.
bool DRCM::OverlapOBBOBB(const OBB& a, const OBB& b) noexcept {
    float R[3][3];
    float AbsR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            R[i][j] = Vector3::Dot(a.d[static_cast<size_t>(i)], b.d[static_cast<size_t>(j)]);
    }
    const Vector3 offset = b.c - a.c;
    const float t[3] = {Vector3::Dot(offset, a.d[0]), Vector3::Dot(offset, a.d[1]),
                        Vector3::Dot(offset, a.d[2])};
    for (int i = 0; i < 3; ++i) {
        // The absolute values serve the projected radii, while R keeps its signs for projecting
        // the offset. The added term can only widen the radii, so it leans towards overlap.
        for (int j = 0; j < 3; ++j) AbsR[i][j] = std::abs(R[i][j]) + engine::Mathf::Epsilon;
    }
    const float ae[3] = {a.e.x, a.e.y, a.e.z};
    const float be[3] = {b.e.x, b.e.y, b.e.z};
    for (int i = 0; i < 3; ++i) {
        const float ra = ae[i];
        const float rb = be[0] * AbsR[i][0] + be[1] * AbsR[i][1] + be[2] * AbsR[i][2];
        // Strictly greater, so touching boxes overlap: aligned boxes of half size 1 are apart at a
        // centre distance of 3 but not at 2.
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ae[0] * AbsR[0][j] + ae[1] * AbsR[1][j] + ae[2] * AbsR[2][j];
        const float rb = be[j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // i1 and i2 are the other two axes in ascending order. For i = 1 this flips the sign of
        // the cross product, which std::abs below cancels.
        const int i1 = i == 0 ? 1 : 0;
        const int i2 = i == 2 ? 1 : 2;
        for (int j = 0; j < 3; ++j) {
            const int j1 = j == 0 ? 1 : 0;
            const int j2 = j == 2 ? 1 : 2;
            const float ra = ae[i1] * AbsR[i2][j] + ae[i2] * AbsR[i1][j];
            const float rb = be[j1] * AbsR[i][j2] + be[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool DRCM::AABBIntersectTriangle(engine::Bounds bounds, Vector3 p0, Vector3 p1, Vector3 p2) noexcept {
    return BoxTouchesTriangle(bounds, bounds.min(), bounds.max(), p0, p1, p2,
                              [&](Vector3 from, Vector3 direction, float length) {
                                  // Counts a crossing from the triangle's front side only, at most
                                  // `length` away.
                                  return RayTriangleIntersect(DRCRay(from, direction), p0, p1, p2, length);
                              });
}

// Minimises the squared distance over p0 + e0 * s + e1 * t, then moves a minimum outside the
// triangle to the nearest edge or corner.
void DRCM::ClosestPointToTriangle(Vector3 sourcePoint, Vector3 p0, Vector3 p1, Vector3 p2,
                                  Vector3& hitPoint) noexcept {
    const Vector3 e0 = p1 - p0;
    const Vector3 e1 = p2 - p0;
    const Vector3 v = p0 - sourcePoint;
    const float a = Vector3::Dot(e0, e0);
    const float b = Vector3::Dot(e0, e1);
    const float c = Vector3::Dot(e1, e1);
    const float d = Vector3::Dot(e0, v);
    const float e = Vector3::Dot(e1, v);
    const float det = a * c - b * b;
    float s = b * e - c * d;
    float t = b * d - a * e;
    // s and t are still scaled by det, so the division waits until the interior case. For p0 =
    // (0,0,0), p1 = (4,0,0), p2 = (0,4,0) and the point (1,1,3), both are 64 against a det of 256,
    // giving 0.25 each and the result (1,1,0).
    if (s + t < det) {
        if (s < 0) {
            if (t < 0 && d < 0) {
                s = Clamp01(-d / a);
                t = 0;
            } else {
                s = 0;
                t = Clamp01(-e / c);
            }
        } else if (t < 0) {
            s = Clamp01(-d / a);
            t = 0;
        } else {
            const float inverse = 1.0f / det;
            s *= inverse;
            t *= inverse;
        }
    } else {
        if (s < 0) {
            // When this holds, the distance falls on leaving p2 towards p1, so the nearest point
            // is on that edge; otherwise it is on the edge from p0 to p2.
            if (c + e > b + d) {
                s = Clamp01((c + e - b - d) / (a - 2 * b + c));
                t = 1 - s;
            } else {
                s = 0;
                t = Clamp01(-e / c);
            }
        } else if (t < 0) {
            if (a + d > b + e) {
                s = Clamp01((c + e - b - d) / (a - 2 * b + c));
                t = 1 - s;
            } else {
                s = Clamp01(-d / a);
                t = 0;
            }
        } else {
            // On the edge from p1 to p2 s + t is 1, and the divisor is that edge's squared length.
            // In the same triangle the point (4,4,0) gives 16 / 32 = 0.5 and the result (2,2,0).
            s = Clamp01((c + e - b - d) / (a - 2 * b + c));
            t = 1 - s;
        }
    }
    hitPoint = p0 + e0 * s + e1 * t;
}

// Finds which corner, edge or the face is nearest, in that order, reusing the dot products from
// step to step. The interior formula at the end relies on the other regions having returned
// already.
void DRCM::ClosestPointToTriangle2(Vector3 p, Vector3 a, Vector3 b, Vector3 c, Vector3& hitPoint) noexcept {
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float k1 = Vector3::Dot(ab, ap);
    const float k2 = Vector3::Dot(ac, ap);
    if (k1 <= 0 && k2 <= 0) {
        hitPoint = a;
        return;
    }
    const Vector3 bp = p - b;
    const float k3 = Vector3::Dot(ab, bp);
    const float k4 = Vector3::Dot(ac, bp);
    if (k3 >= 0 && k4 <= k3) {
        hitPoint = b;
        return;
    }
    const float vc = k1 * k4 - k3 * k2;
    if (vc <= 0 && k1 >= 0 && k3 <= 0) {
        // The divisor equals the squared length of ab. With a = (0,0,0), b = (4,0,0) and p =
        // (1,-2,0) it is 4 - (-12) = 16, so the point lies a quarter of the way along.
        hitPoint = a + ab * (k1 / (k1 - k3));
        return;
    }
    const Vector3 cp = p - c;
    const float k5 = Vector3::Dot(ab, cp);
    const float k6 = Vector3::Dot(ac, cp);
    if (k6 >= 0 && k5 <= k6) {
        hitPoint = c;
        return;
    }
    const float vb = k5 * k2 - k1 * k6;
    if (vb <= 0 && k2 >= 0 && k6 <= 0) {
        hitPoint = a + ac * (k2 / (k2 - k6));
        return;
    }
    const float va = k3 * k6 - k5 * k4;
    if (va <= 0 && k4 - k3 >= 0 && k5 - k6 >= 0) {
        hitPoint = b + (c - b) * ((k4 - k3) / ((k4 - k3) + (k5 - k6)));
        return;
    }
    // va, vb and vc are the unscaled weights of a, b and c; dividing by their sum makes them add
    // up to 1.
    const float w0 = 1.0f / (va + vb + vc);
    hitPoint = a + ab * (vb * w0) + ac * (vc * w0);
}

// Reduces the sweep to a ray against the box grown by the radius. `hitPoint` is the sphere's
// centre at entry, not a point on the box: radius 1, a box of half size 1 at the origin and a path
// from x = -5 to x = 5 give x = -2.
bool DRCM::AABBSweptSphereIntersect(float radius, Vector3 C0, Vector3 C1, engine::Bounds b,
                                    Vector3& hitPoint) noexcept {
    engine::Bounds grown = b;
    grown.extents = grown.extents + Vector3{radius, radius, radius};
    const Vector3 direction = (C1 - C0).normalized();
    // A zero component gives an infinity: a start strictly between the two planes of that axis
    // then leaves the range open, and one outside them empties it.
    const Vector3 inv{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    const Vector3 lo = grown.min();
    const Vector3 hi = grown.max();
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float t1 = (At(lo, axis) - At(C0, axis)) * At(inv, axis);
        const float t2 = (At(hi, axis) - At(C0, axis)) * At(inv, axis);
        tmin = axis == 0 ? std::min(t1, t2) : std::max(tmin, std::min(t1, t2));
        tmax = axis == 0 ? std::max(t1, t2) : std::min(tmax, std::max(t1, t2));
    }
    hitPoint = Vector3::zero();
    if (tmax < 0 || tmin > tmax) return false;
    hitPoint = C0 + direction * tmin;
    // A point reached exactly at C1 does not count, and `hitPoint` keeps the computed position
    // even when this returns false.
    return (hitPoint - C0).sqrMagnitude() < (C1 - C0).sqrMagnitude();
}
