#pragma once
// The baked lightmaps of the loaded scenes, recorded. A renderer names its
// lightmap by index into this list (Renderer::lightmapIndex, -1 for none).

#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;  // none for non-directional lightmaps
};

class LightmapSettings final {
public:
    [[nodiscard]] static const std::vector<LightmapData>& lightmaps() noexcept;
    static void SetLightmaps(std::vector<LightmapData> value);
    static void ResetForTesting() noexcept;

    LightmapSettings() = delete;
};

}  // namespace engine
