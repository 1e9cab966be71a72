/*
 * Exact comparisons for the tool tests, with no tolerance.
 */
#pragma once
// Helpers of the tool tests.

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"

namespace tool_test {

[[nodiscard]] inline bool SameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

[[nodiscard]] inline bool IsIdentity(const engine::Matrix4x4& m) {
    // Three different nonzero components, so a lone offset or axis swap changes the result.
    const engine::Vector3 probe(1.5f, -2, 3);
    return m.MultiplyPoint(probe) == probe &&
           m.MultiplyVector(engine::Vector3(0, 1, 0)) == engine::Vector3(0, 1, 0);
}

}  // namespace tool_test
