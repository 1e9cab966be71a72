#pragma once
// 4x4 float matrix acting on column vectors: p' = M p, so in A * B the matrix B applies first.
// Stored column-major (m[col * 4 + row]); read elements as M(row, col). The fourth column of
// an affine matrix is the translation. A default-constructed matrix is all zero.

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
    std::array<float, 16> m{};

public:  // construction
    [[nodiscard]] static constexpr Matrix4x4 identity() noexcept;
    // Scale first, then rotate, then translate.
    [[nodiscard]] static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) noexcept;
    // Camera space is the engine's own (x right, y up, z forward); clip space after the divide
    // is [-1, 1] on every axis, near plane at z = -1, far plane at z = +1.
    [[nodiscard]] static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear,
                                               float zFar) noexcept;
    [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                                         float zFar) noexcept;

public:  // element access; row and col in 0..3, anything else throws std::out_of_range
    [[nodiscard]] float operator()(int row, int col) const;
    [[nodiscard]] float& operator()(int row, int col);
    [[nodiscard]] Vector4 GetColumn(int col) const;
    [[nodiscard]] Vector4 GetRow(int row) const;
    void SetColumn(int col, Vector4 column);

public:  // transforms
    // Full 4x4 product followed by the divide by w.
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 point) const noexcept;
    // Affine: upper 3x3 and translation, no divide.
    [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 point) const noexcept;
    // Upper 3x3 only: directions, not normalised.
    [[nodiscard]] Vector3 MultiplyVector(Vector3 vector) const noexcept;

public:  // queries
    // A singular matrix (determinant exactly 0) inverts to the zero matrix.
    [[nodiscard]] Matrix4x4 inverse() const noexcept;
    [[nodiscard]] Matrix4x4 transpose() const noexcept;
    [[nodiscard]] float determinant() const noexcept;
    [[nodiscard]] Vector3 GetPosition() const noexcept { return {m[12], m[13], m[14]}; }
    // Lengths of the three axis columns; a mirroring matrix (negative 3x3 determinant) reports
    // a negative x. With rotation() it rebuilds any TRS matrix: TRS(GetPosition(), rotation(),
    // lossyScale()) == *this.
    [[nodiscard]] Vector3 lossyScale() const noexcept;
    // LookRotation of the z column with the y column as up.
    [[nodiscard]] Quaternion rotation() const noexcept;
};

[[nodiscard]] Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept;
[[nodiscard]] Vector4 operator*(const Matrix4x4& a, Vector4 v) noexcept;

// ---- inline definitions ----

constexpr Matrix4x4 Matrix4x4::identity() noexcept {
    Matrix4x4 result;
    result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
    return result;
}

}  // namespace engine
