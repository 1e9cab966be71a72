#pragma once
// Gives a renderer a lightmap placement taken from elsewhere (a prop that
// shares another's baked light), and remembers the one it had.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector4.h"
#include "engine/render/renderer.h"

struct ObjectLightMapData {
    int lightmapIndex = -1;
    engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};  // scale x, scale y, offset x, offset y
};

class LightmapSetter final : public engine::Component {
public:
    enum class LightmapSettingsSource { Own = 0, Other = 1 };

public:  // engine callbacks
    // Records the renderer's placement, then applies `lightmapSettings` for `Other`.
    void OnActivated() override;

public:  // set in the scene
    LightmapSettingsSource lightmapSource = LightmapSettingsSource::Own;
    engine::Ref<engine::Renderer> thisRenderer;  // the object's own when empty
    ObjectLightMapData lightmapSettings;

public:  // state
    ObjectLightMapData defaultLightmapSettings;
};
