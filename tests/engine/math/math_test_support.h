/*
 * Lets the math tests allow for rounding and still get a readable message when a check fails. The
 * comparisons return an assertion result instead of asserting themselves, so the failure is
 * reported at the calling line with the message built here. That message goes through
 * PrintToString, which finds the printers by argument type; they therefore sit in the namespace of
 * the types.
 */
#pragma once
// Tolerant comparisons and printers for the math value types, so a failing check prints
// both values in full precision.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") euler ";
    // Reuses the Vector3 printer above, since four quaternion components are hard to read as a
    // turn.
    PrintTo(q.eulerAngles(), os);
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace engine::test {

// Measures the straight-line length of the difference, not the axes separately: errors of 8e-6 on
// two axes give about 1.13e-5 and fail at the default 1e-5.
inline ::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    const float error = (actual - expected).magnitude();
    // Inclusive, so a tolerance of 0 accepts equal vectors. A NaN error compares false and falls
    // through to the failure.
    if (error <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << error << " from "
                                         << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult VectorNear(Vector2 actual, Vector2 expected, float tolerance = 1e-5f) {
    // Lifts both sides by the same conversion, so a failure prints three components.
    return VectorNear(ToVector3(actual), ToVector3(expected), tolerance);
}

// Same rotation (q and -q agree) within the given angle in degrees.
inline ::testing::AssertionResult RotationNear(Quaternion actual, Quaternion expected,
                                               float toleranceDegrees = 1e-3f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << angle
                                         << " degrees from " << ::testing::PrintToString(expected);
}

// Holds the elements one by one to an absolute tolerance and reports just the first mismatch in
// row order, so matrices with large entries may need a larger tolerance from the caller.
inline ::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected,
                                             float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (std::abs(actual(row, col) - expected(row, col)) > tolerance) {
                return ::testing::AssertionFailure()
                       << "element (" << row << ", " << col << ") is " << actual(row, col) << ", expected "
                       << expected(row, col);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::test
