#pragma once
// The map's real-time light: published for the shaders as "_LightPos" before
// the first frame, and switched off by the mission loaders while the enemy
// showcase is up.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/light.h"

class SceneGraphics final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnFirstFrame() override;

public:  // commands on the scene's instance; nothing without one
    static void DisableRealTimeLight();
    static void EnableRealTimeLight();

public:  // set in the scene
    engine::Ref<engine::Light> realtimeLight;

    // The last scene's graphics until the next scene's replace them; tests as
    // none once its object is gone.
    static inline engine::Ref<SceneGraphics> instance;
    static void ResetForTesting() noexcept { instance = {}; }
};
