/*
 * Passes the camera image through on each call and, when listeners wait, hands them the source and
 * disables itself, so each request has to enable it again.
 */
#include "game/fx/effects/blend_render_cam.h"

#include "engine/graphics/graphics.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"BlendRenderCam", &BlendRenderCam::ResetForTesting};

void BlendRenderCam::OnRemoved() {
    // A newer component that has taken the slot stays registered.
    if (instance.Get() == this) instance = {};
}

void BlendRenderCam::PostProcessImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    engine::Graphics::Blit(source, destination);
    if (onPostRender.IsNone()) return;
    onPostRender.Fire(source);
    SetEnabled(false);
}

void BlendRenderCam::ResetForTesting() noexcept {
    instance = {};
    onPostRender.Clear();
}
