#pragma once
// Reconnects materials to their shaders by name when it first runs, for
// materials whose shader did not come with them.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace Vexmo::AssetBundles {

class AssetBundleShaderConnector final : public engine::Component {
public:
    struct Pair {
        std::shared_ptr<engine::Material> material;
        std::string shaderName;
    };

    void OnFirstFrame() override;

    std::vector<Pair> pairs;
};

}  // namespace Vexmo::AssetBundles
