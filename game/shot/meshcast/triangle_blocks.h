#pragma once
// The corners of a mesh's triangles laid out for the scan: nine arrays of
// floats (x, y, z of each of the three corners), triangle k at entry k of
// each, so that the signed volumes of four or eight consecutive triangles
// come from plain loads instead of a gather through the index list.
//
// A copy of the scan's vertices: it goes stale when they change (a bake) and
// is refilled a block of eight triangles at a time, only where a scan reads.
//
// The 64-bit kernels compute the three volumes of the mesh form of the
// front-face test as the scalar form does, each lane doing its operations in
// its order; the compiler may not fuse a multiply with an add (ISO mode) and
// the eight-wide kernels are built for AVX2 without FMA. The 32-bit kernel
// decides only the lanes whose sign its error bound makes certain and hands
// the others to the scalar form. So every kernel passes exactly the
// triangles the scalar one does.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

// How the volumes are tested: one triangle at a time through the index list
// (the plain path the others are checked against), four a step (SSE2),
// eight a step in 64-bit lanes (AVX2, where the processor has it), or eight a
// step in 32-bit lanes with a bound on their error, the lanes too near 0 for
// the bound taken one at a time by the plain path (AVX2).
enum class ScanKernel { Scalar, Four, Eight, EightFloat };

// The kernel the casts use; by default the widest the processor runs.
[[nodiscard]] ScanKernel ActiveScanKernel() noexcept;
// For checks and benchmarks: a kernel the processor cannot run is refused (false).
bool SetScanKernel(ScanKernel kernel) noexcept;
[[nodiscard]] bool ScanKernelSupported(ScanKernel kernel) noexcept;

// What a volume test reads: the scan's vertices and triangles, the ray in
// the same space, and the blocks filled for the range scanned.
struct VolumeInput {
    const engine::Vector3* vertices = nullptr;
    const int* triangles = nullptr;
    engine::Vector3 O, D;
};

class TriangleBlocks {
public:
    static constexpr std::size_t kBlock = 8;  // triangles filled together

    // Sizes the arrays for `triangleCount` triangles, every block stale.
    void Reset(std::size_t triangleCount);
    [[nodiscard]] std::size_t Count() const noexcept { return count; }
    // The vertices changed: every block must be filled again before it is read.
    void MarkStale() noexcept { ++generation; }
    // Fills the stale blocks overlapping triangles [begin, end).
    void EnsureFilled(const engine::Vector3* vertices, const int* triangles, std::size_t begin,
                      std::size_t end);

    // Writes to `out` (at most `capacity`, at least 8) the triangles of
    // [begin, end) whose three volumes are all at most 0, in order, with the
    // active kernel; answers how many, and in `next` where to go on. The
    // range must have been filled (EnsureFilled) unless the kernel is scalar.
    std::size_t FindPassing(const VolumeInput& in, std::size_t begin, std::size_t end, int* out,
                            std::size_t capacity, std::size_t& next) const noexcept;

private:
    std::vector<float> corners;         // nine arrays of `stride` floats: x0 y0 z0 x1 y1 z1 x2 y2 z2
    std::vector<std::uint32_t> filled;  // per block: the generation it was filled at
    std::size_t count = 0;
    std::size_t stride = 0;  // count rounded up, plus a block of padding for the loads
    std::uint32_t generation = 1;
};
