#pragma once
// A captured mesh placement of a special-offer layout: whether it shows, its
// material and its local position and scale.

#include <memory>

#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

struct MeshData {
    MeshData() = default;
    // The renderer's placement: active in the hierarchy, its shared material, local position and scale.
    explicit MeshData(const engine::MeshRenderer& renderer);

    bool enabled = false;
    std::shared_ptr<engine::Material> material;  // none keeps the renderer's
    engine::Vector3 position{};
    engine::Vector3 scale{1, 1, 1};

    // Material, active flag of the renderer's object, local position and scale.
    void SetMesh(engine::MeshRenderer& renderer) const;
};
