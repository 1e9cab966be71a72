/*
 * Checks the 4x4 transform matrix: building it from position, rotation and scale, multiplying,
 * inverting, projecting and taking it apart again. Points are followed by hand through a
 * transform, while inverses and decompositions are multiplied back and compared with what they
 * came from. Elements are addressed as (row, column) but stored column after column, and vectors
 * stand on the right, so translation sits in column 3. Comparisons allow for rounding, except
 * where copied values or the exact bits of a product matter.
 */
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "math_test_support.h"

namespace engine {
namespace {

using test::MatrixNear;
using test::RotationNear;
using test::VectorNear;

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        Vector3 point, expected;
    };
    const Case cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {"translate only", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {2, 3, 4}},
        // (0,0,1) scaled to (0,0,2), yawed to (2,0,0), moved by (1,2,3).
        {"yaw 90, uniform scale", {1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}, {3, 2, 3}},
        // (1,0,0) scaled to (2,0,0), yawed to (0,0,-2): scale is applied before the turn.
        {"yaw 90, scale x", {1, 2, 3}, {0, 90, 0}, {2, 1, 1}, {1, 0, 0}, {1, 2, 1}},
        {"pitch 90 takes forward down", {0, 0, 0}, {90, 0, 0}, {1, 1, 3}, {0, 0, 1}, {0, -3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4(c.point), c.expected));
        // The bottom row of these matrices is (0, 0, 0, 1), so w stays 1 and dividing by it
        // changes nothing.
        EXPECT_TRUE(VectorNear(m.MultiplyPoint(c.point), c.expected));
        // Directions ignore translation, so taking the position off the expected point gives the
        // expected direction.
        EXPECT_TRUE(VectorNear(m.MultiplyVector(c.point), c.expected - c.position));
        EXPECT_TRUE(VectorNear(m.GetPosition(), c.position, 0));
    }
}

TEST(Matrix4x4, StorageIsColumnsOfRowColumnElements) {
    Matrix4x4 m = Matrix4x4::identity();
    // Column 3 is the translation, so row 1 below ends in its 6, and GetPosition reads its first
    // three values.
    m.SetColumn(3, {5, 6, 7, 1});
    m(1, 0) = 9;  // row 1 of column 0: the x axis gains a y component
    EXPECT_EQ(m(0, 3), 5.0f);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_TRUE((m.GetRow(1) == Vector4{9, 1, 0, 6}));
    EXPECT_TRUE((m.GetColumn(0) == Vector4{1, 9, 0, 0}));
    EXPECT_TRUE(VectorNear(m.MultiplyVector({1, 0, 0}), {1, 9, 0}, 0));
    EXPECT_TRUE(VectorNear(m.GetPosition(), {5, 6, 7}, 0));
    EXPECT_EQ(m.transpose()(3, 0), 5.0f);
    EXPECT_EQ(m.transpose()(0, 1), 9.0f);
    // Index arithmetic alone would not notice this: row 4 of column 0 is storage slot 4, which is
    // row 0 of column 1.
    EXPECT_THROW((void)m(4, 0), std::out_of_range);
    EXPECT_THROW((void)m.GetColumn(-1), std::out_of_range);
    EXPECT_TRUE(MatrixNear(Matrix4x4{}, Matrix4x4::identity() * Matrix4x4{}, 0));
}

TEST(Matrix4x4, ProductAppliesTheRightFactorFirst) {
    const Matrix4x4 move = Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), Vector3::one());
    const Matrix4x4 turn = Matrix4x4::TRS(Vector3::zero(), Quaternion::Euler(0, 90, 0), Vector3::one());
    // Forward turns to (1, 0, 0) and then moves to x = 11; in the other order (10, 0, 1) is turned
    // as a whole to (1, 0, -10).
    EXPECT_TRUE(VectorNear((move * turn).MultiplyPoint3x4(Vector3::forward()), {11, 0, 0}));
    EXPECT_TRUE(VectorNear((turn * move).MultiplyPoint3x4(Vector3::forward()), {1, 0, -10}));
    EXPECT_TRUE(
        MatrixNear(move * turn, Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one())));
    const Vector4 p = (move * turn) * Vector4{0, 0, 1, 1};
    EXPECT_TRUE((p == Vector4{11, 0, 0, 1}));
}

// Skin matrices, bakes and hit distances are kept and compared bit for bit,
// so the product must round as the plain row by column sum from 0 does,
// whatever order the lanes are worked in.
TEST(Matrix4x4, ProductRoundsAsThePlainSumToTheBit) {
    const auto plain = [](const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 out;
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                // Starting at 0 is part of the expected result: 0 + -0 is +0, whereas starting
                // from the first product could leave -0. Terms are added in order of k because
                // float addition can round differently when regrouped.
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
                out.m[col * 4 + row] = sum;
            }
        }
        return out;
    };
    Matrix4x4 cancelling;  // terms of opposite sign and far apart in size
    // Entries alternate in sign and grow in size from 2^-8 to 2.5 * 2^7 = 320, so small terms get
    // lost or kept depending on the order of addition.
    for (std::size_t i = 0; i < 16; ++i)
        cancelling.m[i] = (i % 2 == 0 ? 1.0f : -1.0f) * std::ldexp(1.0f + 0.1f * i, static_cast<int>(i) - 8);
    Matrix4x4 zeros;  // negative zeros, which a sum from 0 turns positive
    for (std::size_t i = 0; i < 16; ++i) zeros.m[i] = i % 3 == 0 ? -0.0f : 0.25f * static_cast<float>(i);
    const Matrix4x4 pose =
        Matrix4x4::TRS({1.5f, -2.25f, 3.1f}, Quaternion::Euler(13, 71, -29), {1.1f, 0.9f, 1.3f});
    struct Case {
        const char* name;
        Matrix4x4 a, b;
    };
    const Case cases[] = {
        {"poses", pose, Matrix4x4::TRS({-0.3f, 0.7f, 9}, Quaternion::Euler(-40, 5, 88), Vector3::one())},
        {"pose by its inverse", pose, pose.inverse()},
        {"cancelling terms", cancelling, pose},
        {"negative zeros", zeros, cancelling},
        {"negative zeros on the right", pose, zeros},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4x4 ours = c.a * c.b;
        const Matrix4x4 expected = plain(c.a, c.b);
        for (std::size_t i = 0; i < 16; ++i) {
            // Equality treats -0 and +0 as the same, so the sign bit needs its own check.
            EXPECT_EQ(std::signbit(ours.m[i]), std::signbit(expected.m[i])) << "entry " << i;
            EXPECT_EQ(ours.m[i], expected.m[i]) << "entry " << i;
        }
    }
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    struct Case {
        const char* name;
        Matrix4x4 m;
    };
    Matrix4x4 projective;  // dense, so that every cofactor term counts
    const float rows[4][4] = {{1, 2, 3, 4}, {-2, 1, 4, 2}, {5, 6, -1, 1}, {1, -3, 2, 3}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) projective(r, c) = rows[r][c];
    }
    const Case cases[] = {
        {"identity", Matrix4x4::identity()},
        {"rigid", Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), Vector3::one())},
        {"non-uniform scale", Matrix4x4::TRS({5, 0, -1}, Quaternion::Euler(-40, 170, 5), {2, 0.5f, 3})},
        {"mirrored", Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(0, 45, 0), {-1, 1, 1})},
        {"projective", projective},
        {"perspective", Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4x4 inverse = c.m.inverse();
        EXPECT_TRUE(MatrixNear(c.m * inverse, Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(MatrixNear(inverse * c.m, Matrix4x4::identity(), 1e-4f));
        // The projective case has w = 0.5 + 6 + 8 + 3 = 17.5 for this point. The divided point
        // comes back with w = 1 / 17.5, and the second division restores it.
        EXPECT_TRUE(
            VectorNear(inverse.MultiplyPoint(c.m.MultiplyPoint({0.5f, -2, 4})), {0.5f, -2, 4}, 1e-3f));
    }
    // Scaled to nothing: no inverse, reported as the zero matrix.
    const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {1, 0, 1});
    // The y scale of 0 squashes space onto a plane, so different points share an image and nothing
    // can tell them apart again.
    EXPECT_TRUE(MatrixNear(flat.inverse(), Matrix4x4{}, 0));
}

TEST(Matrix4x4, DeterminantMatchesHandExpansion) {
    Matrix4x4 m = Matrix4x4::identity();  // rows (2 0 0 1) (0 3 0 0) (0 0 4 0) (1 0 0 1)
    m(0, 0) = 2;
    m(1, 1) = 3;
    m(2, 2) = 4;
    m(0, 3) = 1;
    m(3, 0) = 1;
    // Along row 1: 3 * det((2 0 1) (0 4 0) (1 0 1)) = 3 * (8 - 4) = 12.
    EXPECT_NEAR(m.determinant(), 12.0f, 1e-5f);
    // Rotation has determinant 1 and translation adds nothing, so the scales alone count: 2 * 3 *
    // 4 = 24. One negative scale mirrors space and flips the sign.
    EXPECT_NEAR(Matrix4x4::TRS({4, 5, 6}, Quaternion::Euler(30, 60, 90), {2, 3, 4}).determinant(), 24.0f,
                1e-3f);
    EXPECT_NEAR(Matrix4x4::TRS({}, Quaternion::Euler(30, 60, 90), {2, -3, 4}).determinant(), -24.0f, 1e-3f);
}

TEST(Matrix4x4, MultiplyPointDividesByWAndThe3x4FormDoesNot) {
    // fov 90 gives a focal length of 1; near 1 and far 10.
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 2, 1, 10);
    struct Case {
        const char* name;
        Vector3 point, divided, undivided;
    };
    // Here w equals the depth z. Aspect 2 halves x, so (4, 0, 10) becomes x = 2 with w = 10, and
    // dividing gives 0.2. On the near plane w is 1, which is why both results agree there.
    const Case cases[] = {
        {"on the near plane", {1, 0.25f, 1}, {0.5f, 0.25f, -1}, {0.5f, 0.25f, -1}},
        {"on the far plane", {4, 0, 10}, {0.2f, 0, 1}, {2, 0, 10}},
        {"far top edge", {0, 10, 10}, {0, 1, 1}, {0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(VectorNear(projection.MultiplyPoint(c.point), c.divided, 1e-5f));
        EXPECT_TRUE(VectorNear(projection.MultiplyPoint3x4(c.point), c.undivided, 1e-5f));
    }
    const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10.5f);
    EXPECT_TRUE(VectorNear(ortho.MultiplyPoint({2, 1, 10.5f}), {1, 1, 1}));
    EXPECT_TRUE(VectorNear(ortho.MultiplyPoint({-2, -1, 0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(VectorNear(ortho.MultiplyPoint({0, 0, 5.5f}), {0, 0, 0}));
}

TEST(Matrix4x4, ScaleAndRotationRebuildTheMatrix) {
    struct Case {
        const char* name;
        Vector3 euler, scale;
        // False where the matrix cannot tell which axis was mirrored. A mirror in y equals a
        // mirror in x followed by a half turn about z, so scale (2, -3, 4) reads back as (-2, 3,
        // 4) and the rotation holds the extra half turn.
        bool scaleReadsBack;
    };
    const Case cases[] = {
        {"unit", {10, 20, 30}, {1, 1, 1}, true},
        {"non-uniform", {-60, 135, 10}, {2, 3, 4}, true},
        {"small", {0, 0, 0}, {0.01f, 0.02f, 0.5f}, true},
        {"mirrored in x", {5, 80, -20}, {-2, 3, 4}, true},
        // Mirrored on another axis: the same matrix reads as a mirror in x with a turned rotation.
        {"mirrored in y", {5, 80, -20}, {2, -3, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion rotation = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS({7, -8, 9}, rotation, c.scale);
        EXPECT_TRUE(MatrixNear(Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale()), m, 1e-5f));
        if (c.scaleReadsBack) {
            EXPECT_TRUE(VectorNear(m.lossyScale(), c.scale, 1e-5f));
            EXPECT_TRUE(RotationNear(m.rotation(), rotation, 1e-2f));
        }
    }
}

TEST(Matrix4x4, InverseTransposeKeepsNormalsPerpendicular) {
    // Under a non-uniform scale a surface normal must be carried by the inverse transpose.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, 40, 0), {1, 4, 0.5f});
    const Vector3 tangent = Vector3{1, -1, 0}.normalized();
    const Vector3 normal = Vector3{1, 1, 0}.normalized();
    // Scaling takes the tangent along (1, -4, 0) and the plain normal along (1, 4, 0), no longer
    // perpendicular. The inverse transpose gives (1, 1/4, 0) instead, whose dot product with the
    // tangent is 1 - 1 = 0. The rotation that follows keeps angles unchanged.
    const Vector3 movedTangent = m.MultiplyVector(tangent);
    // Transposing the inverse puts its translation in the bottom row, away from the 3x3 part that
    // carries directions.
    EXPECT_NEAR(Vector3::Dot(m.inverse().transpose().MultiplyVector(normal), movedTangent), 0.0f, 1e-5f);
    EXPECT_GT(std::abs(Vector3::Dot(m.MultiplyVector(normal), movedTangent)), 0.1f);
}

}  // namespace
}  // namespace engine
