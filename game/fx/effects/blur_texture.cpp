/*
 * Captures a render in two steps: TakeScreenShot arms the request, and the next SetTexture draws
 * the source through the caller's material into a half-size target and reads it back into `mrt`.
 * `canGo` is false from the request until that copy is done. One shared instance, made on first
 * use, holds the textures and flags.
 */
#include "game/fx/effects/blur_texture.h"

#include <algorithm>

#include "engine/graphics/graphics.h"
#include "engine/math/rect.h"
#include "game/core/static_reset.h"

namespace {
std::unique_ptr<BlurTexture>& Shared() {
    static std::unique_ptr<BlurTexture> shared;
    return shared;
}
}  // namespace

static const StaticReset kReset{"BlurTexture", &BlurTexture::ResetForTesting};

BlurTexture& BlurTexture::Instance() {
    if (!Shared()) Shared() = std::make_unique<BlurTexture>();
    return *Shared();
}

void BlurTexture::ResetForTesting() noexcept {
    Shared().reset();
}

void BlurTexture::TakeScreenShot() {
    canGo = false;
    takeScreenShot = true;
}

void BlurTexture::SetTexture(const engine::RenderTexture& source, engine::Material& material) {
    if (!takeScreenShot) return;
    // The target is made once and reused: a first source of 1920x1080 fixes it at 960x540, and
    // later sources are drawn into that size.
    if (!blendRT) {
        // A source narrower than two pixels still gives a one-pixel capture.
        blendRT = std::make_shared<engine::RenderTexture>(
            std::max(1, source.width() / 2), std::max(1, source.height() / 2), 0, source.format());
        blendRT->Create();
    }
    // The first two values are the size of one target texel, 1/960 and 1/540 in that case.
    material.SetVector("paramiters", {1.0f / static_cast<float>(blendRT->width()),
                                      1.0f / static_cast<float>(blendRT->height()), 7, 0});
    engine::Graphics::Blit(source, *blendRT, &material);
    if (!mrt) mrt = std::make_shared<engine::Texture2D>(blendRT->width(), blendRT->height());
    mrt->ReadPixels(engine::Rect{0, 0, static_cast<float>(mrt->width()), static_cast<float>(mrt->height())},
                    0, 0);
    mrt->Apply();
    canGo = true;
    takeScreenShot = false;
}
