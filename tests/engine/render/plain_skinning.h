#pragma once
// The positions bake written plainly, to hold the renderer's bake to bit for
// bit: every vertex blends all four slots, one float at a time, in slot order
// from +0 (a slot of weight 0, of a bone past the bind poses or of a
// destroyed bone reads the identity), and applies the blend to the rest
// position; a vertex whose weights sum to 0 stays at rest.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace enginetest {

inline std::vector<engine::Vector3> PlainSkinnedPositions(const engine::SkinnedMeshRenderer& skin) {
    const engine::Mesh& mesh = *skin.sharedMesh();
    const std::vector<engine::Matrix4x4>& bindposes = mesh.bindposes();
    const std::vector<engine::BoneWeight>& weights = mesh.boneWeights();
    const std::vector<engine::Vector3>& rest = mesh.vertices();
    if (bindposes.empty() || weights.size() != rest.size()) return rest;
    // Affine rows of each bone's skin matrix, the identity last.
    const engine::Matrix4x4 worldToLocal = skin.transform().worldToLocalMatrix();
    std::vector<std::array<float, 12>> rows(bindposes.size() + 1);
    for (std::size_t b = 0; b < rows.size(); ++b) {
        const engine::Transform* bone = b < skin.bones().size() ? skin.bones()[b].Get() : nullptr;
        const engine::Matrix4x4 m = bone != nullptr && b < bindposes.size()
                                        ? worldToLocal * bone->localToWorldMatrix() * bindposes[b]
                                        : engine::Matrix4x4::identity();
        for (std::size_t r = 0; r < 3; ++r) {
            for (std::size_t c = 0; c < 4; ++c) rows[b][r * 4 + c] = m.m[c * 4 + r];
        }
    }
    std::vector<engine::Vector3> out(rest.size());
    for (std::size_t v = 0; v < rest.size(); ++v) {
        const engine::BoneWeight& w = weights[v];
        const int bone[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        float blend[12];
        for (float& entry : blend) entry = 0.0f;
        for (std::size_t k = 0; k < 4; ++k) {
            const bool known =
                weight[k] != 0.0f && bone[k] >= 0 && static_cast<std::size_t>(bone[k]) < bindposes.size();
            const std::array<float, 12>& m =
                rows[known ? static_cast<std::size_t>(bone[k]) : bindposes.size()];
            for (std::size_t i = 0; i < 12; ++i) blend[i] = blend[i] + weight[k] * m[i];
        }
        const engine::Vector3 p = rest[v];
        float q[3];
        for (std::size_t r = 0; r < 3; ++r) {
            q[r] =
                ((blend[r * 4] * p.x + blend[r * 4 + 1] * p.y) + blend[r * 4 + 2] * p.z) + blend[r * 4 + 3];
        }
        const float total = ((weight[0] + weight[1]) + weight[2]) + weight[3];
        out[v] = total == 0.0f ? p : engine::Vector3{q[0], q[1], q[2]};
    }
    return out;
}

// Bit for bit, signs of zero and NaNs included; names the first vertex that differs.
inline void ExpectSameBits(const std::vector<engine::Vector3>& actual,
                           const std::vector<engine::Vector3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t v = 0; v < actual.size(); ++v) {
        if (std::memcmp(&actual[v], &expected[v], sizeof actual[v]) != 0) {
            ADD_FAILURE() << "vertex " << v << ": (" << actual[v].x << ", " << actual[v].y << ", "
                          << actual[v].z << ") against (" << expected[v].x << ", " << expected[v].y << ", "
                          << expected[v].z << ")";
            return;
        }
    }
}

}  // namespace enginetest
