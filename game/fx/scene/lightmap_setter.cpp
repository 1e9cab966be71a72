/*
 * Finds the renderer if none is set, saves its lightmap placement, then overwrites it for Other.
 */
#include "game/fx/scene/lightmap_setter.h"

void LightmapSetter::OnActivated() {
    if (!thisRenderer) thisRenderer = GetComponent<engine::Renderer>();
    engine::Renderer* renderer = thisRenderer.Get();
    if (renderer == nullptr) return;
    // Must precede the overwrite below; Own saves it too.
    defaultLightmapSettings = {renderer->lightmapIndex, renderer->lightmapScaleOffset};
    if (lightmapSource != LightmapSettingsSource::Other) return;
    renderer->lightmapIndex = lightmapSettings.lightmapIndex;
    renderer->lightmapScaleOffset = lightmapSettings.lightmapScaleOffset;
}
