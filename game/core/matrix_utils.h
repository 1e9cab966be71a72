#pragma once
// Reading a transform's pose back out of a 4 x 4 matrix (column vectors, the
// translation in the fourth column). The scale is the plain column lengths,
// so a mirroring matrix reads back unmirrored; nothing in the game needs more.

#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class MatrixUtils final {
public:  // values
    static constexpr engine::Quaternion IdentityQuaternion = engine::Quaternion::identity();
    static constexpr engine::Matrix4x4 IdentityMatrix = engine::Matrix4x4::identity();

public:  // reading a matrix
    [[nodiscard]] static engine::Vector3 ExtractTranslationFromMatrix(const engine::Matrix4x4& matrix);
    // The look rotation of the third column, with the second column as up.
    [[nodiscard]] static engine::Quaternion ExtractRotationFromMatrix(const engine::Matrix4x4& matrix);
    // Each column's length, all four rows included.
    [[nodiscard]] static engine::Vector3 ExtractScaleFromMatrix(const engine::Matrix4x4& matrix);
    static void DecomposeMatrix(const engine::Matrix4x4& matrix, engine::Vector3& localPosition,
                                engine::Quaternion& localRotation, engine::Vector3& localScale);
    static void SetTransformFromMatrix(engine::Transform& transform, const engine::Matrix4x4& matrix);

public:  // making a matrix
    [[nodiscard]] static engine::Matrix4x4 TranslationMatrix(engine::Vector3 offset);

    MatrixUtils() = delete;
};
