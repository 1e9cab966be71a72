#include "game/shot/meshcast/triangle_blocks.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "game/shot/meshcast/triangle_scan.h"

using engine::Vector3;

namespace {

// ---------------------------------------------------------------- one at a time

std::size_t PassScalar(const VolumeInput& in, std::size_t begin, std::size_t end, int* out,
                       std::size_t capacity, std::size_t& next) noexcept {
    std::size_t n = 0;
    std::size_t k = begin;
    for (; k < end && n < capacity; ++k) {
        const int* c = in.triangles + 3 * k;
        if (VolumesPass(in.O, in.D, in.vertices[c[0]], in.vertices[c[1]], in.vertices[c[2]])) {
            out[n++] = static_cast<int>(k);
        }
    }
    next = k;
    return n;
}

// ---------------------------------------------------------------- four a step

// Two lanes, the width every 64-bit target has (SSE2, NEON); a step is two pairs.
using Double2 = double __attribute__((vector_size(16)));
using Float2 = float __attribute__((vector_size(8)));
using Mask2 = long long __attribute__((vector_size(16)));

struct Offsets2 {
    Double2 x, y, z;
};

// Corner j's offsets from O for the two triangles from k, off the blocks.
inline Offsets2 Corner2(const float* const* axis, std::size_t k, const Double2 o[3]) noexcept {
    Offsets2 e;
    Double2* into[3] = {&e.x, &e.y, &e.z};
    for (std::size_t a = 0; a < 3; ++a) {
        Float2 f;
        std::memcpy(&f, axis[a] + k, sizeof f);
        *into[a] = __builtin_convertvector(f, Double2) - o[a];
    }
    return e;
}

inline Double2 Volume2(const Offsets2& a, const Offsets2& b, const Double2 d[3]) noexcept {
    return d[0] * (a.y * b.z - a.z * b.y) + d[1] * (a.z * b.x - a.x * b.z) + d[2] * (a.x * b.y - a.y * b.x);
}

// Bit i set: triangle k + i passes all three volumes ("not above 0" also turns a NaN away).
inline unsigned PassBits2(const float* const* c, std::size_t k, const Double2 o[3],
                          const Double2 d[3]) noexcept {
    const Offsets2 e0 = Corner2(c, k, o);
    const Offsets2 e1 = Corner2(c + 3, k, o);
    const Offsets2 e2 = Corner2(c + 6, k, o);
    const Mask2 pass =
        (Volume2(e0, e1, d) <= 0.0) & (Volume2(e1, e2, d) <= 0.0) & (Volume2(e2, e0, d) <= 0.0);
    return static_cast<unsigned>((pass[0] & 1) | (pass[1] & 2));
}

std::size_t PassFour(const float* const* c, const VolumeInput& in, std::size_t begin, std::size_t end,
                     int* out, std::size_t capacity, std::size_t& next) noexcept {
    const Double2 o[3] = {Double2{} + in.O.x, Double2{} + in.O.y, Double2{} + in.O.z};
    const Double2 d[3] = {Double2{} + in.D.x, Double2{} + in.D.y, Double2{} + in.D.z};
    std::size_t n = 0;
    std::size_t k = begin;
    for (; k < end && n + 4 <= capacity; k += 4) {
        unsigned bits = PassBits2(c, k, o, d) | (PassBits2(c, k + 2, o, d) << 2);
        if (bits == 0) continue;  // nearly every step
        if (end - k < 4) bits &= (1u << (end - k)) - 1;
        for (; bits != 0; bits &= bits - 1) out[n++] = static_cast<int>(k) + __builtin_ctz(bits);
    }
    next = std::min(k, end);
    return n;
}

// ---------------------------------------------------------------- eight a step

#if defined(__x86_64__)
#define HUNT_AVX2 __attribute__((target("avx2")))

struct Offsets4 {
    __m256d x, y, z;
};

HUNT_AVX2 inline Offsets4 Corner4(const float* const* axis, std::size_t k, const __m256d o[3]) noexcept {
    return {_mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(axis[0] + k)), o[0]),
            _mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(axis[1] + k)), o[1]),
            _mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(axis[2] + k)), o[2])};
}

// The scalar form's d.x * (a.y * b.z - a.z * b.y) + d.y * (...) + d.z * (...), in its order.
HUNT_AVX2 inline __m256d Volume4(const Offsets4& a, const Offsets4& b, const __m256d d[3]) noexcept {
    const __m256d cx = _mm256_sub_pd(_mm256_mul_pd(a.y, b.z), _mm256_mul_pd(a.z, b.y));
    const __m256d cy = _mm256_sub_pd(_mm256_mul_pd(a.z, b.x), _mm256_mul_pd(a.x, b.z));
    const __m256d cz = _mm256_sub_pd(_mm256_mul_pd(a.x, b.y), _mm256_mul_pd(a.y, b.x));
    return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(d[0], cx), _mm256_mul_pd(d[1], cy)),
                         _mm256_mul_pd(d[2], cz));
}

HUNT_AVX2 inline unsigned PassBits4(const float* const* c, std::size_t k, const __m256d o[3],
                                    const __m256d d[3]) noexcept {
    const Offsets4 e0 = Corner4(c, k, o);
    const Offsets4 e1 = Corner4(c + 3, k, o);
    const Offsets4 e2 = Corner4(c + 6, k, o);
    const __m256d zero = _mm256_setzero_pd();
    // Ordered "at most": a NaN volume turns the triangle away.
    const __m256d pass = _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(Volume4(e0, e1, d), zero, _CMP_LE_OQ),
                                                     _mm256_cmp_pd(Volume4(e1, e2, d), zero, _CMP_LE_OQ)),
                                       _mm256_cmp_pd(Volume4(e2, e0, d), zero, _CMP_LE_OQ));
    return static_cast<unsigned>(_mm256_movemask_pd(pass));
}

HUNT_AVX2 std::size_t PassEight(const float* const* c, const VolumeInput& in, std::size_t begin,
                                std::size_t end, int* out, std::size_t capacity, std::size_t& next) noexcept {
    const __m256d o[3] = {_mm256_set1_pd(in.O.x), _mm256_set1_pd(in.O.y), _mm256_set1_pd(in.O.z)};
    const __m256d d[3] = {_mm256_set1_pd(in.D.x), _mm256_set1_pd(in.D.y), _mm256_set1_pd(in.D.z)};
    std::size_t n = 0;
    std::size_t k = begin;
    for (; k < end && n + 8 <= capacity; k += 8) {
        unsigned bits = PassBits4(c, k, o, d) | (PassBits4(c, k + 4, o, d) << 4);
        if (bits == 0) continue;  // nearly every step
        if (end - k < 8) bits &= (1u << (end - k)) - 1;
        for (; bits != 0; bits &= bits - 1) out[n++] = static_cast<int>(k) + __builtin_ctz(bits);
    }
    next = std::min(k, end);
    return n;
}

// ---------------------------------------------------------------- eight a step in 32-bit floats

// The volumes in 32-bit lanes, with a bound on how far each can be from the
// exact value; a lane whose three volumes all clear the bound has the scalar
// form's answer for certain, the rest (near an edge, or not finite) take the
// scalar form itself. Every corner offset e is rounded once (relative error
// u = 2^-24) and every volume is a sum of six products of offsets times a
// direction component, so its error is below 7u·Σ|d|·2·max|e|²; the bound
// is twice that (2^-19·Σ|d|·max|e|², plus a floor for results too small to
// keep their relative precision), which also covers the 64-bit form's own
// rounding. A NaN or infinity anywhere fails both tests and takes the scalar
// form, as do offsets too large for the sums to stay finite. Built for AVX2 without FMA: no product is fused
// into its sum.

struct Offsets8 {
    __m256 x, y, z;
};

HUNT_AVX2 inline Offsets8 Corner8(const float* const* axis, std::size_t k, const __m256 o[3]) noexcept {
    return {_mm256_sub_ps(_mm256_loadu_ps(axis[0] + k), o[0]),
            _mm256_sub_ps(_mm256_loadu_ps(axis[1] + k), o[1]),
            _mm256_sub_ps(_mm256_loadu_ps(axis[2] + k), o[2])};
}

HUNT_AVX2 inline __m256 Volume8(const Offsets8& a, const Offsets8& b, const __m256 d[3]) noexcept {
    const __m256 cx = _mm256_sub_ps(_mm256_mul_ps(a.y, b.z), _mm256_mul_ps(a.z, b.y));
    const __m256 cy = _mm256_sub_ps(_mm256_mul_ps(a.z, b.x), _mm256_mul_ps(a.x, b.z));
    const __m256 cz = _mm256_sub_ps(_mm256_mul_ps(a.x, b.y), _mm256_mul_ps(a.y, b.x));
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(d[0], cx), _mm256_mul_ps(d[1], cy)),
                         _mm256_mul_ps(d[2], cz));
}

HUNT_AVX2 inline __m256 Largest8(const Offsets8& e, __m256 sofar, __m256 magnitude) noexcept {
    const __m256 x = _mm256_and_ps(e.x, magnitude);
    const __m256 y = _mm256_and_ps(e.y, magnitude);
    const __m256 z = _mm256_and_ps(e.z, magnitude);
    return _mm256_max_ps(sofar, _mm256_max_ps(x, _mm256_max_ps(y, z)));
}

// The scalar form on triangle k of the blocks, which hold the vertices' own floats.
inline bool ExactPass(const float* const* c, std::size_t k, const VolumeInput& in) noexcept {
    return VolumesPass(in.O, in.D, Vector3{c[0][k], c[1][k], c[2][k]}, Vector3{c[3][k], c[4][k], c[5][k]},
                       Vector3{c[6][k], c[7][k], c[8][k]});
}

HUNT_AVX2 std::size_t PassEightFloat(const float* const* c, const VolumeInput& in, std::size_t begin,
                                     std::size_t end, int* out, std::size_t capacity,
                                     std::size_t& next) noexcept {
    const __m256 o[3] = {_mm256_set1_ps(in.O.x), _mm256_set1_ps(in.O.y), _mm256_set1_ps(in.O.z)};
    const __m256 d[3] = {_mm256_set1_ps(in.D.x), _mm256_set1_ps(in.D.y), _mm256_set1_ps(in.D.z)};
    const float spread = std::fabs(in.D.x) + std::fabs(in.D.y) + std::fabs(in.D.z);
    const __m256 scale = _mm256_set1_ps(spread * 0x1p-19f);
    const __m256 floor = _mm256_set1_ps(0x1p-100f);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256 zero = _mm256_setzero_ps();
    // Offsets below 2^40 and a direction below it keep every sum finite, so
    // a sign past the bound is the exact one; larger ones go to the scalar form.
    const __m256 limit = _mm256_set1_ps(0x1p40f);
    if (!(spread < 0x1p40f)) return PassEight(c, in, begin, end, out, capacity, next);
    std::size_t n = 0;
    std::size_t k = begin;
    for (; k < end && n + 8 <= capacity; k += 8) {
        const Offsets8 e0 = Corner8(c, k, o);
        const Offsets8 e1 = Corner8(c + 3, k, o);
        const Offsets8 e2 = Corner8(c + 6, k, o);
        const __m256 s1 = Volume8(e0, e1, d);
        const __m256 s2 = Volume8(e1, e2, d);
        const __m256 s3 = Volume8(e2, e0, d);
        const __m256 largest =
            Largest8(e2, Largest8(e1, Largest8(e0, zero, magnitude), magnitude), magnitude);
        const __m256 bound = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(largest, largest), scale), floor);
        const __m256 below = _mm256_sub_ps(zero, bound);
        const __m256 inRange = _mm256_cmp_ps(largest, limit, _CMP_LT_OQ);
        // Ordered compares: a NaN is neither, so it goes to the scalar form.
        const __m256 fails =
            _mm256_and_ps(inRange, _mm256_or_ps(_mm256_or_ps(_mm256_cmp_ps(s1, bound, _CMP_GT_OQ),
                                                             _mm256_cmp_ps(s2, bound, _CMP_GT_OQ)),
                                                _mm256_cmp_ps(s3, bound, _CMP_GT_OQ)));
        const __m256 passes =
            _mm256_and_ps(inRange, _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(s1, below, _CMP_LT_OQ),
                                                               _mm256_cmp_ps(s2, below, _CMP_LT_OQ)),
                                                 _mm256_cmp_ps(s3, below, _CMP_LT_OQ)));
        unsigned bits = static_cast<unsigned>(_mm256_movemask_ps(passes));
        unsigned unsure = ~(static_cast<unsigned>(_mm256_movemask_ps(fails)) | bits) & 0xffu;
        if ((bits | unsure) == 0) continue;  // nearly every step
        if (end - k < 8) {
            const unsigned inside = (1u << (end - k)) - 1;
            bits &= inside;
            unsure &= inside;
        }
        for (; unsure != 0; unsure &= unsure - 1) {
            const auto lane = static_cast<unsigned>(__builtin_ctz(unsure));
            if (ExactPass(c, k + lane, in)) bits |= 1u << lane;
        }
        for (; bits != 0; bits &= bits - 1) out[n++] = static_cast<int>(k) + __builtin_ctz(bits);
    }
    next = std::min(k, end);
    return n;
}
#undef HUNT_AVX2
#endif

// ---------------------------------------------------------------- the choice

bool HasEight() noexcept {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

ScanKernel Widest() noexcept {
    return HasEight() ? ScanKernel::EightFloat : ScanKernel::Four;
}

std::atomic<ScanKernel>& Active() noexcept {
    static std::atomic<ScanKernel> active{Widest()};
    return active;
}

}  // namespace

ScanKernel ActiveScanKernel() noexcept {
    return Active().load(std::memory_order_relaxed);
}

bool ScanKernelSupported(ScanKernel kernel) noexcept {
    return (kernel != ScanKernel::Eight && kernel != ScanKernel::EightFloat) || HasEight();
}

bool SetScanKernel(ScanKernel kernel) noexcept {
    if (!ScanKernelSupported(kernel)) return false;
    Active().store(kernel, std::memory_order_relaxed);
    return true;
}

void TriangleBlocks::Reset(std::size_t triangleCount) {
    // The arrays are made by the first fill: a mesh set up (a pooled enemy's
    // body) but never scanned costs nothing.
    count = triangleCount;
    stride = (count + kBlock - 1) / kBlock * kBlock + kBlock;
    corners.clear();
    filled.clear();
    ++generation;
}

void TriangleBlocks::EnsureFilled(const Vector3* vertices, const int* triangles, std::size_t begin,
                                  std::size_t end) {
    if (begin >= end) return;
    if (corners.empty()) {
        corners.assign(9 * stride, 0.0f);
        filled.assign((count + kBlock - 1) / kBlock, 0);
    }
    float* axis[9];
    for (std::size_t j = 0; j < 9; ++j) axis[j] = corners.data() + j * stride;
    for (std::size_t block = begin / kBlock; block * kBlock < end; ++block) {
        if (filled[block] == generation) continue;
        filled[block] = generation;
        const std::size_t last = std::min(count, (block + 1) * kBlock);
        for (std::size_t k = block * kBlock; k < last; ++k) {
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const Vector3 p = vertices[triangles[3 * k + corner]];
                axis[3 * corner][k] = p.x;
                axis[3 * corner + 1][k] = p.y;
                axis[3 * corner + 2][k] = p.z;
            }
        }
    }
}

std::size_t TriangleBlocks::FindPassing(const VolumeInput& in, std::size_t begin, std::size_t end, int* out,
                                        std::size_t capacity, std::size_t& next) const noexcept {
    const float* axis[9];
    for (std::size_t j = 0; j < 9; ++j) axis[j] = corners.data() + j * stride;
    switch (ActiveScanKernel()) {
        case ScanKernel::Scalar:
            return PassScalar(in, begin, end, out, capacity, next);
        case ScanKernel::Four:
            return PassFour(axis, in, begin, end, out, capacity, next);
        case ScanKernel::Eight:
#if defined(__x86_64__)
            return PassEight(axis, in, begin, end, out, capacity, next);
#else
            break;
#endif
        case ScanKernel::EightFloat:
#if defined(__x86_64__)
            return PassEightFloat(axis, in, begin, end, out, capacity, next);
#else
            break;
#endif
    }
    return PassFour(axis, in, begin, end, out, capacity, next);
}
