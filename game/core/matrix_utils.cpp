/*
 * Splits a matrix into position, rotation and scale by reading its columns, and builds a plain
 * translation matrix. Both whole-pose methods go through the same three extractors, so their
 * results agree.
 */
#include "game/core/matrix_utils.h"

#include "engine/math/vector4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

Vector3 MatrixUtils::ExtractTranslationFromMatrix(const Matrix4x4& matrix) {
    return {matrix(0, 3), matrix(1, 3), matrix(2, 3)};
}

Quaternion MatrixUtils::ExtractRotationFromMatrix(const Matrix4x4& matrix) {
    // The row index comes first, so these three reads walk down the third column.
    const Vector3 forward{matrix(0, 2), matrix(1, 2), matrix(2, 2)};
    const Vector3 upwards{matrix(0, 1), matrix(1, 1), matrix(2, 1)};
    return Quaternion::LookRotation(forward, upwards);
}

Vector3 MatrixUtils::ExtractScaleFromMatrix(const Matrix4x4& matrix) {
    // A column of (0, 3, 4, 0) gives 5, and so does (0, -3, -4, 0).
    return {matrix.GetColumn(0).magnitude(), matrix.GetColumn(1).magnitude(),
            matrix.GetColumn(2).magnitude()};
}

void MatrixUtils::DecomposeMatrix(const Matrix4x4& matrix, Vector3& localPosition, Quaternion& localRotation,
                                  Vector3& localScale) {
    localPosition = ExtractTranslationFromMatrix(matrix);
    localRotation = ExtractRotationFromMatrix(matrix);
    localScale = ExtractScaleFromMatrix(matrix);
}

void MatrixUtils::SetTransformFromMatrix(engine::Transform& transform, const Matrix4x4& matrix) {
    // All three writes are local, so the matrix must be relative to the transform's parent.
    transform.SetLocalPosition(ExtractTranslationFromMatrix(matrix));
    transform.SetLocalRotation(ExtractRotationFromMatrix(matrix));
    transform.SetLocalScale(ExtractScaleFromMatrix(matrix));
}

Matrix4x4 MatrixUtils::TranslationMatrix(Vector3 offset) {
    Matrix4x4 result = Matrix4x4::identity();
    // SetColumn replaces the whole column, so the identity's corner 1 has to be given again.
    result.SetColumn(3, engine::Vector4{offset.x, offset.y, offset.z, 1});
    return result;
}
