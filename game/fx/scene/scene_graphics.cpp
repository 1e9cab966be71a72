/*
 * Publishes the light's position once, on the first frame, and lets static calls switch that light
 * through the instance set in OnConstruct. Switching it leaves "_LightPos" as it was, and a light
 * moved later is not published again.
 */
#include "game/fx/scene/scene_graphics.h"

#include "engine/core/transform.h"
#include "engine/render/shader.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"SceneGraphics", &SceneGraphics::ResetForTesting};

void SceneGraphics::OnConstruct() {
    instance = this;
}

void SceneGraphics::OnFirstFrame() {
    engine::Light* light = realtimeLight.Get();
    if (light == nullptr) return;
    const engine::Vector3 position = light->transform().position();
    // The fourth component, 1, marks a point rather than a direction.
    engine::Shader::SetGlobalVector("_LightPos", {position.x, position.y, position.z, 1});
}

void SceneGraphics::DisableRealTimeLight() {
    if (SceneGraphics* graphics = instance.Get()) {
        if (engine::Light* light = graphics->realtimeLight.Get()) light->SetEnabled(false);
    }
}

void SceneGraphics::EnableRealTimeLight() {
    if (SceneGraphics* graphics = instance.Get()) {
        if (engine::Light* light = graphics->realtimeLight.Get()) light->SetEnabled(true);
    }
}
