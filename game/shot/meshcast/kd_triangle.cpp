/*
 * Tests a ray against one triangle and works out the hit's place on it. Each test first checks on
 * which side of the three edges the ray passes, then finds the point on the triangle's plane, and
 * last compares its distance with the limit. The writing tests share one routine that also uses
 * the caller's record as a running nearest hit. Comparisons are written negated, so a NaN counts
 * as a miss.
 */
#include "game/shot/meshcast/kd_triangle.h"

#include "game/shot/meshcast/drcm.h"

using engine::Vector3;

namespace {

// (a × b) · u in 64-bit floats, a and b relative to the ray's origin.
double Side(Vector3 a, Vector3 b, Vector3 o, Vector3 u) noexcept {
    // Widening before the subtraction keeps the small differences between far-off coordinates,
    // which decide the sign near an edge.
    const double ax = static_cast<double>(a.x) - o.x, ay = static_cast<double>(a.y) - o.y,
                 az = static_cast<double>(a.z) - o.z;
    const double bx = static_cast<double>(b.x) - o.x, by = static_cast<double>(b.y) - o.y,
                 bz = static_cast<double>(b.z) - o.z;
    return (ay * bz - az * by) * u.x + (az * bx - ax * bz) * u.y + (ax * by - ay * bx) * u.z;
}

// The plane part shared by the three tests: the hit point, or false when the
// origin does not lie strictly on the side the normal points to.
bool PlanePoint(const KDTriangle& tr, const engine::Ray& ray, Vector3& I) noexcept {
    const float h = Vector3::Dot(tr.n, ray.origin - tr.p0);
    if (!(h > 0)) return false;
    // The callers' side tests must come first: the three values add up to a positive multiple of n
    // · direction, so when all are negative the divisor is negative and the point lies ahead of
    // the origin.
    I = ray.origin + ray.direction * (-h / Vector3::Dot(tr.n, ray.direction));
    return true;
}

bool WriteNearer(const KDTriangle& tr, const engine::Ray& ray, float limit, DRCHitInfo& hitInfo) noexcept {
    if (tr.trTag == kSkippedTriangleTag) return false;
    const Vector3 o = ray.origin;
    const Vector3 u = ray.direction;
    if (!(Side(tr.p0, tr.p1, o, u) < 0) || !(Side(tr.p1, tr.p2, o, u) < 0) ||
        !(Side(tr.p2, tr.p0, o, u) < 0)) {
        return false;
    }
    Vector3 I;
    if (!PlanePoint(tr, ray, I)) return false;
    const float d = (I - o).magnitude();
    // The record's hitDistance is an input too: it must be set before the first test, and passing
    // one record through many triangles leaves the nearest. At equal distance the earlier triangle
    // stays.
    if (!(d < limit) || !(d < hitInfo.hitDistance)) return false;
    hitInfo.hitPoint = I;
    hitInfo.hitDistance = d;
    hitInfo.hitNormal = tr.n;
    hitInfo.triangleIndex = tr.trID;
    KDTriangle::Barycentric(tr.p0, tr.p1, tr.p2, I, hitInfo.barycentricCoordinate);
    return true;
}

}  // namespace

// The corner order decides which side can be hit: (0,0,0), (1,0,0), (0,1,0) give the normal
// (0,0,1).
KDTriangle::KDTriangle(Vector3 _p0, Vector3 _p1, Vector3 _p2, int _trID, int _trTag) noexcept
    : p0(_p0),
      p1(_p1),
      p2(_p2),
      n(Vector3::Cross((_p1 - _p0).normalized(), (_p2 - _p0).normalized()).normalized()),
      trID(_trID),
      trTag(_trTag) {}

bool KDTriangle::TriangleIntersectRay(const KDTriangle& tr, const engine::Ray& ray, float dist) noexcept {
    if (tr.trTag == kSkippedTriangleTag) return false;
    const Vector3 o = ray.origin;
    const Vector3 u = ray.direction;
    if (!(Side(tr.p2, tr.p0, o, u) <= 0) || !(Side(tr.p0, tr.p1, o, u) <= 0) ||
        !(Side(tr.p1, tr.p2, o, u) <= 0)) {
        return false;
    }
    Vector3 I;
    if (!PlanePoint(tr, ray, I)) return false;
    return (I - o).magnitude() < dist;
}

bool KDTriangle::TriangleIntersectRay(const KDTriangle& tr, const engine::Ray& ray, float dist,
                                      DRCHitInfo& hitInfo) noexcept {
    return WriteNearer(tr, ray, dist, hitInfo);
}

bool KDTriangle::TriangleIntersectRay(const engine::Ray& ray, float distance,
                                      DRCHitInfo& hitInfo) const noexcept {
    return WriteNearer(*this, ray, distance, hitInfo);
}

void KDTriangle::Barycentric(Vector3 a, Vector3 b, Vector3 c, Vector3 I, Vector3& barycentric) noexcept {
    const Vector3 e0 = b - a;
    const Vector3 e1 = c - a;
    const Vector3 e2 = I - a;
    const float m00 = Vector3::Dot(e0, e0);
    const float m01 = Vector3::Dot(e0, e1);
    const float m11 = Vector3::Dot(e1, e1);
    const float m20 = Vector3::Dot(e2, e0);
    const float m21 = Vector3::Dot(e2, e1);
    // This is the squared length of e0 × e1, so a triangle without area would divide by zero. For
    // corners (0,0,0), (1,0,0), (0,1,0) and I = (0.25,0.25,0) it is 1, and the weights are
    // (0.5,0.25,0.25).
    const float den = m00 * m11 - m01 * m01;
    const float v = (m11 * m20 - m01 * m21) / den;
    const float w = (m00 * m21 - m01 * m20) / den;
    barycentric = {1 - w - v, v, w};
}
