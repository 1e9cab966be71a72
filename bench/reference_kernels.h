#pragma once
// Plain reference forms of the shot's kernels, built as fast as the compiler
// allows on this machine (-O3 -march=native, multiplies fused with adds; see
// bench/CMakeLists.txt), to time the project's kernels against in the same
// process. They share no code with the project: flat arrays in, a result out.

#include <cstddef>
#include <vector>

namespace reference {

// The nearest hit of a ray on a triangle list, front or back face
// (Moeller-Trumbore in 32-bit floats); distance < 0 for none.
struct RayHit {
    float distance = -1;
    int triangle = -1;
};

// Corners through an index list: x, y, z a vertex, three indices a triangle.
RayHit ScanScalarAoS(const float* origin, const float* direction, const float* vertices, const int* triangles,
                     std::size_t triangleCount) noexcept;

// The same over the corners laid out by triangle: nine arrays (x0 y0 z0 x1
// y1 z1 x2 y2 z2) of `stride` floats, eight triangles a step in 32-bit lanes.
struct SoACorners {
    std::vector<float> corners;
    std::size_t count = 0;
    std::size_t stride = 0;
};
SoACorners LayOut(const float* vertices, const int* triangles, std::size_t triangleCount);
RayHit ScanEightSoA(const float* origin, const float* direction, const SoACorners& soa) noexcept;

// Linear blend skinning, four weights a vertex over flat arrays: x, y, z a
// rest vertex, four bones and four weights a vertex, twelve floats (an affine
// 3 x 4, row after row) a bone; positions only.
void SkinAoS(const float* rest, const int* bones, const float* weights, const float* matrices,
             std::size_t vertexCount, float* out) noexcept;

}  // namespace reference
