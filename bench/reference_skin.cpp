// The reference skin blend, apart from the scans: built without vectorizing
// its loop over vertices (see bench/CMakeLists.txt).

#include <cstddef>

#include "bench/reference_kernels.h"

namespace reference {

// Blends the four bone matrices first and then transforms the rest position once, which for a
// linear blend equals the weighted sum of four transformed positions. All four bone indices have
// to be valid even where the weight is 0, since their matrices are read regardless. The weights
// are used as given, and __restrict requires that out overlaps none of the inputs.
void SkinAoS(const float* __restrict rest, const int* __restrict bones, const float* __restrict weights,
             const float* __restrict matrices, std::size_t vertexCount, float* __restrict out) noexcept {
    for (std::size_t v = 0; v < vertexCount; ++v, rest += 3, bones += 4, weights += 4, out += 3) {
        const float* m0 = matrices + static_cast<std::size_t>(bones[0]) * 12;
        const float* m1 = matrices + static_cast<std::size_t>(bones[1]) * 12;
        const float* m2 = matrices + static_cast<std::size_t>(bones[2]) * 12;
        const float* m3 = matrices + static_cast<std::size_t>(bones[3]) * 12;
        float m[12];
        for (std::size_t i = 0; i < 12; ++i)
            m[i] = weights[0] * m0[i] + weights[1] * m1[i] + weights[2] * m2[i] + weights[3] * m3[i];
        out[0] = m[0] * rest[0] + m[1] * rest[1] + m[2] * rest[2] + m[3];
        out[1] = m[4] * rest[0] + m[5] * rest[1] + m[6] * rest[2] + m[7];
        out[2] = m[8] * rest[0] + m[9] * rest[1] + m[10] * rest[2] + m[11];
    }
}

}  // namespace reference
