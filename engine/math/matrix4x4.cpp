/*
 * Builds, multiplies, inverts and takes apart 4x4 matrices held in one flat array of sixteen
 * floats. Index maps a row and column to a place in that array; the internal loops use it
 * unchecked, while the public element accessors call CheckIndex first and throw on a bad index.
 * MinorsOf feeds both determinant and inverse, so both start from the same double-precision value.
 * lossyScale and rotation read back the axis columns that TRS writes.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// Unchecked element access for the loops here, where the indices are known to be in range.
constexpr std::size_t Index(int row, int col) noexcept {
    // Row 1 of column 3, the y translation, lands at 3 * 4 + 1 = 13.
    return static_cast<std::size_t>(col) * 4 + static_cast<std::size_t>(row);
}

float& At(Matrix4x4& a, int row, int col) noexcept {
    return a.m[Index(row, col)];
}

void PutColumn(Matrix4x4& a, int col, Vector4 column) noexcept {
    At(a, 0, col) = column.x;
    At(a, 1, col) = column.y;
    At(a, 2, col) = column.z;
    At(a, 3, col) = column.w;
}

// The upper three entries of a column: an axis of an affine matrix.
Vector3 Axis(const Matrix4x4& a, int col) noexcept {
    return {a.m[Index(0, col)], a.m[Index(1, col)], a.m[Index(2, col)]};
}

void CheckIndex(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) {
        throw std::out_of_range("Matrix4x4 row and column must be in 0..3");
    }
}

// Expands along the top row of the upper 3x3. lossyScale needs just the sign, which is negative
// when the axes are mirrored.
float Determinant3x3(const Matrix4x4& a) noexcept {
    return a.m[0] * (a.m[5] * a.m[10] - a.m[9] * a.m[6]) - a.m[4] * (a.m[1] * a.m[10] - a.m[9] * a.m[2]) +
           a.m[8] * (a.m[1] * a.m[6] - a.m[5] * a.m[2]);
}

// Widens to double before any multiplication, so the minors and cofactors are not rounded to float
// along the way.
double Element(const Matrix4x4& a, int row, int col) noexcept {
    return a.m[Index(row, col)];
}

// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), in double. Paired up
// they give the determinant and every cofactor with few multiplications.
struct Minors {
    std::array<double, 6> s;
    std::array<double, 6> c;
    [[nodiscard]] double Determinant() const noexcept {
        // Each top minor is multiplied by the bottom minor of the two columns it leaves out, hence
        // s[i] with c[5 - i]. For the identity only s[0] * c[5] is non-zero, giving 1.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

Minors MinorsOf(const Matrix4x4& m) noexcept {
    auto a = [&m](int row, int col) { return Element(m, row, col); };
    // Determinant of the 2x2 block in rows top and top + 1, columns colA and colB.
    auto minor = [&a](int top, int colA, int colB) {
        return a(top, colA) * a(top + 1, colB) - a(top + 1, colA) * a(top, colB);
    };
    // The column pairs run 01, 02, 03, 12, 13, 23 in both arrays. Determinant and inverse pick
    // minors by position, so this order must not change.
    return {{minor(0, 0, 1), minor(0, 0, 2), minor(0, 0, 3), minor(0, 1, 2), minor(0, 1, 3), minor(0, 2, 3)},
            {minor(2, 0, 1), minor(2, 0, 2), minor(2, 0, 3), minor(2, 1, 2), minor(2, 1, 3), minor(2, 2, 3)}};
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) noexcept {
    // Each column is the rotated unit axis times its scale.
    const std::array<Vector3, 3> axes = {rotation * Vector3::right() * scale.x,
                                         rotation * Vector3::up() * scale.y,
                                         rotation * Vector3::forward() * scale.z};
    Matrix4x4 result;
    for (int col = 0; col < 3; ++col) {
        PutColumn(result, col, ToVector4(axes[static_cast<std::size_t>(col)]));
    }
    // The 1 in the bottom row lets the position act on points, whose w is 1, and not on directions
    // with w = 0.
    PutColumn(result, 3, {position.x, position.y, position.z, 1.0f});
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) noexcept {
    // Half the vertical field of view sets the focal length: 90 degrees gives 1 / tan(45) = 1.
    // Only the x entry is divided by aspect.
    const float focal = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 result;
    At(result, 0, 0) = focal / aspect;
    At(result, 1, 1) = focal;
    // This entry and the next map depth so that the divide by w yields -1 to 1. With zNear = 1 and
    // zFar = 3 they are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    At(result, 2, 2) = (zFar + zNear) / depth;
    At(result, 2, 3) = -2.0f * zFar * zNear / depth;
    At(result, 3, 2) = 1.0f;  // w = camera-space z: no flip, forward is +z
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) noexcept {
    // Starting from the identity keeps the bottom row at 0, 0, 0, 1, so w stays 1 and the divide
    // changes nothing.
    Matrix4x4 result = identity();
    At(result, 0, 0) = 2.0f / (right - left);
    At(result, 1, 1) = 2.0f / (top - bottom);
    At(result, 2, 2) = 2.0f / (zFar - zNear);
    // The offsets centre each range on 0. For left = 0 and right = 10 the scale is 0.2 and the
    // offset -1, so x = 0 maps to -1 and x = 10 to 1.
    At(result, 0, 3) = -(right + left) / (right - left);
    At(result, 1, 3) = -(top + bottom) / (top - bottom);
    At(result, 2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

float Matrix4x4::operator()(int row, int col) const {
    CheckIndex(row, col);
    return m[Index(row, col)];
}

float& Matrix4x4::operator()(int row, int col) {
    CheckIndex(row, col);
    return m[Index(row, col)];
}

Vector4 Matrix4x4::GetColumn(int col) const {
    // The constant 0 passes the row test, so only col can cause a throw.
    CheckIndex(0, col);
    return {m[Index(0, col)], m[Index(1, col)], m[Index(2, col)], m[Index(3, col)]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    CheckIndex(row, 0);
    return {m[Index(row, 0)], m[Index(row, 1)], m[Index(row, 2)], m[Index(row, 3)]};
}

void Matrix4x4::SetColumn(int col, Vector4 column) {
    CheckIndex(0, col);
    PutColumn(*this, col, column);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const noexcept {
    const Vector4 p = *this * Vector4{point.x, point.y, point.z, 1.0f};
    return Vector3{p.x, p.y, p.z} / p.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const noexcept {
    // Ignores the bottom row, so it matches MultiplyPoint, up to rounding, only when that row is
    // 0, 0, 0, 1.
    return MultiplyVector(point) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const noexcept {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const noexcept {
    const Minors k = MinorsOf(*this);
    const double det = k.Determinant();
    // An exact comparison: a tiny but non-zero determinant still goes on to be inverted.
    if (det == 0.0) {
        return Matrix4x4{};
    }

    auto a = [this](int row, int col) { return Element(*this, row, col); };
    const auto& s = k.s;
    const auto& c = k.c;
    // The adjugate, already transposed: r[row][col] is the cofactor of element (col, row). The
    // first two columns are built from the bottom minors c, the last two from the top minors s.
    const std::array<std::array<double, 4>, 4> r = {{{(a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]),
                                                      (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]),
                                                      (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]),
                                                      (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3])},
                                                     {(-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]),
                                                      (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]),
                                                      (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]),
                                                      (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1])},
                                                     {(a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]),
                                                      (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]),
                                                      (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]),
                                                      (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0])},
                                                     {(-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]),
                                                      (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]),
                                                      (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]),
                                                      (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0])}}};
    const double inv = 1.0 / det;
    Matrix4x4 result;
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t col = 0; col < 4; ++col) {
            // Narrows to float only after scaling. For a diagonal of 2, 2, 2, 1 the determinant is
            // 8 and r[0][0] is 4, giving 0.5.
            result.m[col * 4 + row] = static_cast<float>(r[row][col] * inv);
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const noexcept {
    Matrix4x4 result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            result.m[Index(j, i)] = m[Index(i, j)];
        }
    }
    return result;
}

float Matrix4x4::determinant() const noexcept {
    return static_cast<float>(MinorsOf(*this).Determinant());
}

Vector3 Matrix4x4::lossyScale() const noexcept {
    const float sx = Axis(*this, 0).magnitude();
    const float sy = Axis(*this, 1).magnitude();
    const float sz = Axis(*this, 2).magnitude();
    // Column lengths cannot tell which axis was mirrored, so x takes the sign: a scale of (1, -1,
    // 1) reads back as (-1, 1, 1).
    return {Determinant3x3(*this) < 0.0f ? -sx : sx, sy, sz};
}

Quaternion Matrix4x4::rotation() const noexcept {
    // The x column is not consulted, so a mirroring has to show up in the x sign of lossyScale
    // instead.
    return Quaternion::LookRotation(Axis(*this, 2), Axis(*this, 1));
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept {
    // A column of the product is the columns of `a` weighted by a column of
    // `b`, all four rows at once: each lane sums its four products from 0 in
    // the order a row by row loop does, so the result is the same to the bit.
    using Float4 = float __attribute__((vector_size(16)));
    Float4 columns[4];
    // Relies on column-major storage, where each run of four floats is one column. Copying avoids
    // assuming that the array has the 16-byte alignment of the vector type.
    std::memcpy(columns, a.m.data(), sizeof columns);
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
        Float4 sum = {0.0f, 0.0f, 0.0f, 0.0f};
        // The scalar from b multiplies all four lanes. Changing the order of this loop would
        // change the rounding of the sums.
        for (int k = 0; k < 4; ++k) sum = sum + columns[k] * b.m[Index(k, col)];
        std::memcpy(result.m.data() + Index(0, col), &sum, sizeof sum);
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) noexcept {
    // Written out by rows: m[12] to m[14] are weighted by v.w, so translation drops out when w is
    // 0.
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

}  // namespace engine
