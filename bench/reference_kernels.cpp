/*
 * Finds the nearest triangle a ray hits by testing every triangle in the list, in two forms. The
 * scalar scan follows the index list and leaves a triangle at its first failed test; the
 * eight-wide scan reads corners that LayOut has copied out beforehand, so LayOut has to run again
 * whenever the vertices or indices change. Both scans take only strictly nearer hits, starting
 * from infinity, so a tie keeps the lower triangle index and a ray that meets nothing returns the
 * default RayHit.
 */
#include "bench/reference_kernels.h"

#include <cmath>
#include <limits>

#include "bench/reference_lane.h"

namespace reference {
namespace {

constexpr float kEpsilon = 1e-8f;

// Moeller-Trumbore on one triangle: the distance, or infinity for a miss.
inline float Intersect(const float* o, const float* d, const float* a, const float* b,
                       const float* c) noexcept {
    const float e1x = b[0] - a[0], e1y = b[1] - a[1], e1z = b[2] - a[2];
    const float e2x = c[0] - a[0], e2y = c[1] - a[1], e2z = c[2] - a[2];
    const float px = d[1] * e2z - d[2] * e2y, py = d[2] * e2x - d[0] * e2z, pz = d[0] * e2y - d[1] * e2x;
    const float det = e1x * px + e1y * py + e1z * pz;
    // A determinant near zero means a ray parallel to the triangle's plane or a triangle without
    // area; leaving here keeps the division below finite. The absolute value lets both windings
    // through.
    if (std::fabs(det) < kEpsilon) return std::numeric_limits<float>::infinity();
    const float inv = 1.0f / det;
    const float tx = o[0] - a[0], ty = o[1] - a[1], tz = o[2] - a[2];
    const float u = (tx * px + ty * py + tz * pz) * inv;
    if (u < 0 || u > 1) return std::numeric_limits<float>::infinity();
    const float qx = ty * e1z - tz * e1y, qy = tz * e1x - tx * e1z, qz = tx * e1y - ty * e1x;
    const float v = (d[0] * qx + d[1] * qy + d[2] * qz) * inv;
    if (v < 0 || u + v > 1) return std::numeric_limits<float>::infinity();
    const float t = (e2x * qx + e2y * qy + e2z * qz) * inv;
    // t counts in lengths of the direction, so it is a distance only for a unit direction.
    return t > 0 ? t : std::numeric_limits<float>::infinity();
}

}  // namespace

RayHit ScanScalarAoS(const float* origin, const float* direction, const float* vertices, const int* triangles,
                     std::size_t triangleCount) noexcept {
    RayHit best;
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < triangleCount; ++k) {
        const int* c = triangles + 3 * k;
        const float t =
            Intersect(origin, direction, vertices + 3 * c[0], vertices + 3 * c[1], vertices + 3 * c[2]);
        if (t < nearest) {
            nearest = t;
            best = {t, static_cast<int>(k)};
        }
    }
    return best;
}

SoACorners LayOut(const float* vertices, const int* triangles, std::size_t triangleCount) {
    SoACorners soa;
    soa.count = triangleCount;
    // Rounded up to whole blocks of eight: 10 triangles give 17 / 8 * 8 = 16. The spare lanes stay
    // zero, have no area and so miss in LaneHit.
    soa.stride = (triangleCount + 7) / 8 * 8;
    soa.corners.assign(9 * soa.stride, 0.0f);
    for (std::size_t k = 0; k < triangleCount; ++k) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                soa.corners[(3 * corner + axis) * soa.stride + k] =
                    vertices[3 * static_cast<std::size_t>(triangles[3 * k + corner]) + axis];
            }
        }
    }
    return soa;
}

RayHit ScanEightSoA(const float* origin, const float* direction, const SoACorners& soa) noexcept {
    const float* __restrict c[9];
    for (std::size_t j = 0; j < 9; ++j) c[j] = soa.corners.data() + j * soa.stride;
    const LaneRay ray{origin[0], origin[1], origin[2], direction[0], direction[1], direction[2]};
    constexpr float kNone = std::numeric_limits<float>::infinity();
    RayHit best;
    float nearest = kNone;
    // Blocks of eight: branch-free lanes, then one look at the block's nearest.
    for (std::size_t base = 0; base < soa.stride; base += 8) {
        float t8[8];
        for (std::size_t i = 0; i < 8; ++i) {
            const std::size_t k = base + i;
            t8[i] = LaneHit(ray, c[0][k], c[1][k], c[2][k], c[3][k], c[4][k], c[5][k], c[6][k], c[7][k],
                            c[8][k], false);
        }
        float blockNearest = kNone;
        for (float t : t8) blockNearest = t < blockNearest ? t : blockNearest;
        if (blockNearest < nearest) {
            // A block of misses is infinite and never gets here. The minimum does not tell which
            // lane it came from, so the lane is looked up again.
            for (std::size_t i = 0; i < 8; ++i) {
                if (t8[i] == blockNearest && base + i < soa.count) {
                    nearest = blockNearest;
                    best = {blockNearest, static_cast<int>(base + i)};
                    break;
                }
            }
        }
    }
    return best;
}

}  // namespace reference
