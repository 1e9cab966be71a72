/*
 * Keeps one shared list of lightmaps, created on first use and replaced as a whole.
 */
#include "engine/graphics/lightmap_settings.h"

namespace engine {
namespace {

std::vector<LightmapData>& Lightmaps() {
    static std::vector<LightmapData> lightmaps;
    return lightmaps;
}

}  // namespace

const std::vector<LightmapData>& LightmapSettings::lightmaps() noexcept {
    return Lightmaps();
}

// Lightmap indices refer to the new list from here on.
void LightmapSettings::SetLightmaps(std::vector<LightmapData> value) {
    Lightmaps() = std::move(value);
}

void LightmapSettings::ResetForTesting() noexcept {
    Lightmaps().clear();
}

}  // namespace engine
