#pragma once
// Pose helpers on a transform, called as if they were its members. Angles are
// Euler degrees in the engine's convention; replacing one angle rebuilds the
// rotation from all three, so the other two come back as the engine reads
// them (each in [0, 360)).

#include <string>
#include <string_view>

#include "engine/core/transform.h"

class TransformExtensions final {
public:  // hierarchy
    // The plain parent assignment (keeping the world pose), then ResetLocal.
    static void SetParentReset(engine::Transform& transform, engine::Transform* parent);
    // "/root/.../name".
    [[nodiscard]] static std::string GetFullPath(const engine::Transform& transform);
    // As above, but the walk stops below the first ancestor named `exlude`:
    // that ancestor and those above it are left out.
    [[nodiscard]] static std::string GetFullPath(const engine::Transform& transform, std::string_view exlude);

public:  // resets
    // Rotation, then position, to zero; the scale is kept.
    static void ResetLocal(engine::Transform& transform);
    static void ResetAll(engine::Transform& transform);
    static void ResetLocalPosition(engine::Transform& transform, bool resetX = true, bool resetY = true,
                                   bool resetZ = true);
    static void ResetPosition(engine::Transform& transform, bool resetX = true, bool resetY = true,
                              bool resetZ = true);
    // Negates the local scale's x and the local position's x.
    static void MirrorX(engine::Transform& transform);

public:  // one angle
    static void SetRotXLocal(engine::Transform& transform, float angle);
    static void SetRotYLocal(engine::Transform& transform, float angle);
    static void SetRotZLocal(engine::Transform& transform, float angle);
    static void SetRotX(engine::Transform& transform, float angle);
    static void SetRotY(engine::Transform& transform, float angle);
    static void SetRotZ(engine::Transform& transform, float angle);

public:  // one coordinate
    static void SetXLocal(engine::Transform& transform, float x);
    static void SetYLocal(engine::Transform& transform, float y);
    static void SetZLocal(engine::Transform& transform, float z);
    static void SetX(engine::Transform& transform, float x);
    static void SetY(engine::Transform& transform, float y);
    static void SetZ(engine::Transform& transform, float z);

    TransformExtensions() = delete;
};
