/*
 * Finds the distance between two convex cores by GJK, walking over the Minkowski difference A - B,
 * which holds the origin exactly when the cores meet. CoreDistance asks DifferenceSupport for ever
 * nearer points and collects them in a Simplex; ClosestOnSimplex cuts that down to the corner,
 * edge or face nearest the origin, which sets the next search direction. The radii stay out of the
 * search: Overlap adds them to the limit it compares the distance with.
 */
#include "engine/physics/convex_shape.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

ConvexShape ConvexShape::MakeBox(Vector3 center, const std::array<Vector3, 3>& halfAxes) noexcept {
    ConvexShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.axes = halfAxes;
    return shape;
}

ConvexShape ConvexShape::MakeCapsule(Vector3 a, Vector3 b, float radius) noexcept {
    ConvexShape shape;
    shape.kind = Kind::Segment;
    // The third slot only repeats b; CoreSupport and CoreCenter read just the first two for a
    // segment. `center` stays unset, as it serves boxes alone.
    shape.axes = {a, b, b};
    shape.radius = radius;
    return shape;
}

ConvexShape ConvexShape::MakeSphere(Vector3 center, float radius) noexcept {
    // Both ends coincide, so CoreSupport gives the centre in every direction.
    return MakeCapsule(center, center, radius);
}

ConvexShape ConvexShape::MakeTriangle(Vector3 a, Vector3 b, Vector3 c) noexcept {
    ConvexShape shape;
    shape.kind = Kind::Triangle;
    shape.axes = {a, b, c};
    return shape;
}

Vector3 ConvexShape::CoreSupport(Vector3 direction) const noexcept {
    if (kind == Kind::Box) {
        Vector3 point = center;
        // Each half-axis picks its sign on its own, so the axes may be skewed or of unequal
        // length. With centre 0, half-axes (2,0,0), (0,1,0), (0,0,1) and direction (1,-1,0) the
        // result is (2,-1,1): a zero dot product counts as plus.
        for (const Vector3& half : axes) point += Vector3::Dot(half, direction) >= 0 ? half : -half;
        return point;
    }
    const int count = kind == Kind::Triangle ? 3 : 2;
    Vector3 best = axes[0];
    float bestAlong = Vector3::Dot(best, direction);
    for (int i = 1; i < count; ++i) {
        const float along = Vector3::Dot(axes[static_cast<size_t>(i)], direction);
        if (along > bestAlong) {
            bestAlong = along;
            best = axes[static_cast<size_t>(i)];
        }
    }
    return best;
}

Vector3 ConvexShape::CoreCenter() const noexcept {
    if (kind == Kind::Box) return center;
    if (kind == Kind::Triangle) return (axes[0] + axes[1] + axes[2]) / 3.0f;
    return (axes[0] + axes[1]) * 0.5f;
}

namespace {

// The points of the Minkowski difference A - B that the search keeps.
struct Simplex {
    // Only the first `count` points are valid, and the reductions below may reorder them. Four
    // slots are enough, since the search adds one point to at most three.
    std::array<Vector3, 4> points{};
    int count = 0;
};

Vector3 ClosestOnSegment(Simplex& s) noexcept {
    const Vector3 a = s.points[0];
    const Vector3 b = s.points[1];
    const Vector3 ab = b - a;
    const float lengthSquared = ab.sqrMagnitude();
    // The origin's projection on the line, as a fraction of ab. For a = (-1,1,0) and b = (3,1,0)
    // it is 4 / 16 = 0.25, which gives the point (0,1,0). A segment of no length takes 0 and
    // collapses to a.
    const float t = lengthSquared > 0 ? Vector3::Dot(-a, ab) / lengthSquared : 0.0f;
    if (t <= 0) {
        s.count = 1;
        return a;
    }
    if (t >= 1) {
        s.points[0] = b;
        s.count = 1;
        return b;
    }
    return a + ab * t;
}

// The point of triangle a, b, c nearest to the origin, by the Voronoi regions
// of its corners and edges; the simplex shrinks to the feature that holds it.
Vector3 ClosestOnTriangle(Simplex& s) noexcept {
    const Vector3 a = s.points[0];
    const Vector3 b = s.points[1];
    const Vector3 c = s.points[2];
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = -a;
    const float d1 = Vector3::Dot(ab, ap);
    const float d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) {
        s.count = 1;
        return a;
    }
    const Vector3 bp = -b;
    const float d3 = Vector3::Dot(ab, bp);
    const float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        s.points[0] = b;
        s.count = 1;
        return b;
    }
    // vc, and vb and va below, are the unscaled barycentric weights of c, b and a. A weight of
    // zero or less puts the origin's projection on or beyond the edge opposite that corner.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        s.count = 2;
        // d1 - d3 equals the squared length of ab, so the quotient is the fraction along the edge:
        // d1 = 3 and d3 = -1 give 0.75.
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = -c;
    const float d5 = Vector3::Dot(ab, cp);
    const float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        s.points[0] = c;
        s.count = 1;
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        s.points[1] = c;
        s.count = 2;
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        s.points[0] = b;
        s.points[1] = c;
        s.count = 2;
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float sum = va + vb + vc;
    // The weights add up to the squared length of ab x ac, which vanishes when the points are in
    // line, and dividing by it would blow up. The negated test sends NaN this way too.
    if (!(std::abs(sum) > 1e-20f)) {
        // A flat triangle (three points on a line): keep its longest edge.
        const std::array<float, 3> lengths = {ab.sqrMagnitude(), ac.sqrMagnitude(), (c - b).sqrMagnitude()};
        if (lengths[1] >= lengths[0] && lengths[1] >= lengths[2]) s.points[1] = c;
        if (lengths[2] > lengths[0] && lengths[2] > lengths[1]) s.points = {b, c, c, c};
        s.count = 2;
        return ClosestOnSegment(s);
    }
    // The projection falls inside the face, so all three points stay in the simplex.
    return a + ab * (vb / sum) + ac * (vc / sum);
}

// The origin lies on the other side of face (a, b, c) than `opposite`; a flat
// tetrahedron counts every face as facing the origin.
bool FaceSeesOrigin(Vector3 a, Vector3 b, Vector3 c, Vector3 opposite) noexcept {
    const Vector3 normal = Vector3::Cross(b - a, c - a);
    const float originSide = Vector3::Dot(-a, normal);
    const float oppositeSide = Vector3::Dot(opposite - a, normal);
    // Compares the height of `opposite` above the face with 1e-6 times the normal's length, in
    // squares to avoid roots. Below that the sign of oppositeSide is mostly rounding and can't
    // tell the sides apart.
    if (oppositeSide * oppositeSide < 1e-12f * normal.sqrMagnitude() * normal.sqrMagnitude()) return true;
    return originSide * oppositeSide < 0;
}

// Nearest point of the tetrahedron; none (the origin is inside) gives zero.
Vector3 ClosestOnTetrahedron(Simplex& s) noexcept {
    const auto& p = s.points;
    // Three corners of a face, then the corner left over, which marks the inner side.
    const std::array<std::array<int, 4>, 4> faces = {
        {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 3, 2, 0}}};
    bool outside = false;
    float bestSquared = Mathf::Infinity;
    Vector3 best;
    Simplex bestSimplex;
    for (const auto& face : faces) {
        if (!FaceSeesOrigin(p[static_cast<size_t>(face[0])], p[static_cast<size_t>(face[1])],
                            p[static_cast<size_t>(face[2])], p[static_cast<size_t>(face[3])])) {
            continue;
        }
        outside = true;
        Simplex candidate;
        candidate.points = {p[static_cast<size_t>(face[0])], p[static_cast<size_t>(face[1])],
                            p[static_cast<size_t>(face[2])], Vector3{}};
        candidate.count = 3;
        const Vector3 point = ClosestOnTriangle(candidate);
        // Several faces can see the origin, so the nearest result wins, together with its already
        // reduced simplex.
        if (point.sqrMagnitude() < bestSquared) {
            bestSquared = point.sqrMagnitude();
            best = point;
            bestSimplex = candidate;
        }
    }
    // Leaves `s` at four points; CoreDistance reads that count as "the origin is inside".
    if (!outside) return Vector3::zero();
    s = bestSimplex;
    return best;
}

Vector3 ClosestOnSimplex(Simplex& s) noexcept {
    switch (s.count) {
        case 1:
            return s.points[0];
        case 2:
            return ClosestOnSegment(s);
        case 3:
            return ClosestOnTriangle(s);
        default:
            return ClosestOnTetrahedron(s);
    }
}

Vector3 DifferenceSupport(const ConvexShape& a, const ConvexShape& b, Vector3 direction) noexcept {
    // A - B reaches farthest along a direction where A reaches farthest along it and B farthest
    // against it.
    return a.CoreSupport(direction) - b.CoreSupport(-direction);
}

}  // namespace

float CoreDistance(const ConvexShape& a, const ConvexShape& b) noexcept {
    constexpr int kMaxIterations = 64;
    constexpr float kTolerance = 1e-6f;
    Simplex simplex;
    Vector3 start = a.CoreCenter() - b.CoreCenter();
    // Coinciding centres give no direction to start from; an arbitrary one serves as well.
    if (start.sqrMagnitude() < 1e-12f) start = Vector3::right();
    Vector3 closest = DifferenceSupport(a, b, -start);
    simplex.points[0] = closest;
    simplex.count = 1;
    // `closest` is a point of the difference throughout, so running out of iterations yields a
    // distance that is at worst too long, apart from rounding.
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const float closestSquared = closest.sqrMagnitude();
        // Cores nearer than 1e-6 count as meeting, which also keeps a near-zero vector from being
        // used as a direction.
        if (closestSquared < 1e-12f) return 0;
        const Vector3 next = DifferenceSupport(a, b, -closest);
        // No point of the difference lies nearer the origin along -closest:
        // `closest` is the answer (to the tolerance, relative to its size).
        if (closestSquared - Vector3::Dot(closest, next) <= kTolerance * closestSquared) break;
        simplex.points[static_cast<size_t>(simplex.count++)] = next;
        const Vector3 candidate = ClosestOnSimplex(simplex);
        if (simplex.count == 4) return 0;                       // the tetrahedron holds the origin
        if (candidate.sqrMagnitude() >= closestSquared) break;  // no progress: rounding
        closest = candidate;
    }
    return closest.magnitude();
}

bool Overlap(const ConvexShape& a, const ConvexShape& b) noexcept {
    // A small slack keeps touching surfaces touching after rounding.
    return CoreDistance(a, b) <= a.radius + b.radius + 1e-5f;
}

}  // namespace engine
