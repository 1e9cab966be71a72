// The scan's volume kernels over the triangle blocks: each must pass exactly
// the triangles the one-at-a-time path does, on rays through edges and
// corners (where the volumes are 0 or nearly so), on corners that are not
// finite or very large, and on random slivers.

#include "game/shot/meshcast/triangle_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/random.h"

namespace shottest {
namespace {

using engine::Vector3;

struct Soup {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    void Add(Vector3 a, Vector3 b, Vector3 c) {
        for (const Vector3& p : {a, b, c}) {
            triangles.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(p);
        }
    }
    [[nodiscard]] std::size_t Count() const { return triangles.size() / 3; }
};

// A grid of n x n cells of side `cell` in the plane z = 5, each cell cut
// along a diagonal, fronts facing -z (toward a ray going +z); shared corners
// are the same floats in every triangle.
Soup Grid(int n, float cell) {
    Soup soup;
    const auto at = [&](int i, int j) {
        return Vector3{static_cast<float>(i) * cell, static_cast<float>(j) * cell, 5};
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            soup.Add(at(i, j), at(i, j + 1), at(i + 1, j));
            soup.Add(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
        }
    }
    return soup;
}

// Every triangle of the soup that passes, with the active kernel, a few at a call.
std::vector<int> Passing(const Soup& soup, Vector3 origin, Vector3 direction) {
    TriangleBlocks blocks;
    blocks.Reset(soup.Count());
    blocks.EnsureFilled(soup.vertices.data(), soup.triangles.data(), 0, soup.Count());
    const VolumeInput in{soup.vertices.data(), soup.triangles.data(), origin, direction};
    std::vector<int> found;
    int out[16];
    for (std::size_t begin = 0, next = 0; begin < soup.Count(); begin = next) {
        const std::size_t n = blocks.FindPassing(in, begin, soup.Count(), out, 16, next);
        found.insert(found.end(), out, out + n);
    }
    return found;
}

// Each kernel the processor runs against the one-at-a-time path on the same
// ray; answers the one-at-a-time path's list.
std::vector<int> ExpectEveryKernelAsScalar(const Soup& soup, Vector3 origin, Vector3 direction,
                                           const std::string& name) {
    const ScanKernel chosen = ActiveScanKernel();
    SetScanKernel(ScanKernel::Scalar);
    const std::vector<int> plain = Passing(soup, origin, direction);
    for (ScanKernel kernel : {ScanKernel::Four, ScanKernel::Eight, ScanKernel::EightFloat}) {
        if (!SetScanKernel(kernel)) continue;  // the processor lacks it
        EXPECT_EQ(Passing(soup, origin, direction), plain) << name << ", kernel " << static_cast<int>(kernel);
    }
    SetScanKernel(chosen);
    return plain;
}

TEST(TriangleBlocksKernels, RaysThroughEdgesCornersAndOddCornersPassAsTheScalarPath) {
    const float cell = 0.1f;  // not a binary fraction: the corners are rounded
    const Soup grid = Grid(6, cell);
    const float c2 = 2 * cell, c3 = 3 * cell;
    struct Case {
        const char* name;
        Vector3 origin, direction;
        int passing;  // how many triangles the scalar path passes; -1 unchecked
    };
    const std::vector<Case> cases = {
        {"through a triangle's inside", {c2 + 0.02f, c2 + 0.03f, 0}, {0, 0, 1}, 1},
        {"through a shared grid edge", {c2, c2 + 0.05f, 0}, {0, 0, 1}, 2},
        {"through a shared corner", {c3, c2, 0}, {0, 0, 1}, 6},
        {"through a diagonal's midpoint", {c2 + 0.05f, c2 + 0.05f, 0}, {0, 0, 1}, -1},
        {"slanted through a corner", {c3 - 0.3f, c2 - 0.2f, 0}, Vector3{0.3f, 0.2f, 5}.normalized(), -1},
        {"from behind", {c2 + 0.02f, c2 + 0.03f, 10}, {0, 0, -1}, 0},
        {"along the plane", {-1, c2 + 0.03f, 5}, {1, 0, 0}, -1},
        {"a long direction", {c2 + 0.02f, c2 + 0.03f, 0}, {0, 0, 1e6f}, 1},
        {"a direction too long for the lanes", {c2 + 0.02f, c2 + 0.03f, 0}, {0, 0, 1e30f}, 1},
        {"outside the grid", {-1, -1, 0}, {0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> plain = ExpectEveryKernelAsScalar(grid, c.origin, c.direction, c.name);
        if (c.passing >= 0) {
            EXPECT_EQ(static_cast<int>(plain.size()), c.passing);
        }
    }

    // Corners the lanes cannot bound: the scalar form decides them.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Odd {
        const char* name;
        Vector3 corner;
    };
    const std::vector<Odd> odd = {{"a NaN corner", {nan, 0, 5}},
                                  {"an infinite corner", {inf, 0, 5}},
                                  {"a far corner", {1e30f, 1e30f, 5}},
                                  {"a corner on the origin", {0.25f, 0.25f, 0}}};
    for (const Odd& o : odd) {
        SCOPED_TRACE(o.name);
        Soup soup = Grid(3, cell);
        soup.Add(o.corner, {0, 1, 5}, {1, 0, 5});
        soup.Add({0, 0, 5}, o.corner, {1, 0, 5});
        soup.Add({-1, -1, 5}, {-1, 2, 5}, {2, -1, 5});  // a large one every ray inside passes
        (void)ExpectEveryKernelAsScalar(soup, {0.25f, 0.25f, 0}, {0, 0, 1}, o.name);
    }
}

// Random slivers and rays aimed at points on or next to their edges, where a
// 32-bit volume's sign is least sure: every kernel gives the scalar path's list.
TEST(TriangleBlocksKernels, RandomSliversAndRaysAtTheirEdgesPassAsTheScalarPath) {
    engine::Random::InitState(41);
    const auto point = [] {
        return Vector3{engine::Random::Range(-2.0f, 2.0f), engine::Random::Range(-2.0f, 2.0f),
                       engine::Random::Range(3.0f, 7.0f)};
    };
    Soup soup;
    for (int i = 0; i < 1500; ++i) {
        const Vector3 a = point();
        const Vector3 b = point();
        // Every third a sliver: its third corner all but on the line of the other two.
        const Vector3 c = i % 3 == 0 ? Vector3::Lerp(a, b, engine::Random::Range(0.0f, 1.0f)) +
                                           engine::Random::onUnitSphere() * 1e-6f
                                     : point();
        soup.Add(a, b, c);
    }
    for (int r = 0; r < 300; ++r) {
        const std::size_t k =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(soup.Count())));
        const Vector3 a = soup.vertices[3 * k + static_cast<std::size_t>(r % 3)];
        const Vector3 b = soup.vertices[3 * k + static_cast<std::size_t>((r + 1) % 3)];
        // On an edge (up to rounding), on a corner, or a little off the edge.
        const float t = r % 5 == 0 ? 0.0f : engine::Random::Range(0.0f, 1.0f);
        const Vector3 target =
            Vector3::Lerp(a, b, t) + (r % 2 == 0 ? Vector3::zero() : engine::Random::onUnitSphere() * 1e-5f);
        const Vector3 from = target + engine::Random::onUnitSphere() * 6.0f;
        (void)ExpectEveryKernelAsScalar(soup, from, (target - from).normalized(), "ray " + std::to_string(r));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace shottest
