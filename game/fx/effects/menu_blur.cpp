/*
 * Turns one camera frame into a half-size blurred texture that blendMaterial displays.
 * RenderBlurBG prepares the blur material, enables the blend-render camera and subscribes Post;
 * the camera's event then runs Post, which undoes both and fills blendRT. That texture is kept
 * between requests and rebuilt when the frame size changes.
 */
#include "game/fx/effects/menu_blur.h"

#include "engine/graphics/graphics.h"
#include "game/fx/effects/blend_render_cam.h"
#include "game/fx/effects/rotated_blur.h"

void MenuBlur::OnRemoved() {
    if (!blendRT) return;
    blendRT->DiscardContents();
    blendRT->Release();
    blendRT.reset();
}

void MenuBlur::RenderBlurBG() {
    (void)CheckResources();
    BlendRenderCam* camera = BlendRenderCam::instance.Get();
    if (camera == nullptr) return;
    camera->SetEnabled(true);
    BlendRenderCam::onPostRender.Add(*this, &MenuBlur::Post);
}

void MenuBlur::HideBlurBG() {
    if (blendRT) blendRT->DiscardContents();
}

bool MenuBlur::CheckResources() {
    if (!blurShader || !blurShader->isSupported()) return false;
    if (!blurMaterial) blurMaterial = std::make_shared<engine::Material>(blurShader);
    return true;
}

void MenuBlur::CheckOutput(int w, int h, engine::RenderTextureFormat format) {
    if (blendRT && blendRT->width() == w && blendRT->height() == h && blendRT->format() == format) {
        blendRT->DiscardContents();
        return;
    }
    if (blendRT) blendRT->Release();
    CreateOutput(w, h, format);
}

void MenuBlur::CreateOutput(int w, int h, engine::RenderTextureFormat format) {
    // A target of another size is released before a new one is made; one that still fits is reused
    // through the early return below.
    if (blendRT && (blendRT->width() != w || blendRT->height() != h)) {
        blendRT->DiscardContents();
        blendRT->Release();
        blendRT.reset();
    }
    if (blendRT) return;
    blendRT = std::make_shared<engine::RenderTexture>(w, h, 16, format);
    blendRT->useMipMap = false;
    blendRT->filterMode = engine::FilterMode::Bilinear;
    blendRT->Create();
}

void MenuBlur::Post(engine::RenderTexture& input) {
    // Unsubscribing and disabling the camera make the request one-shot; otherwise later camera
    // frames would be blurred again.
    BlendRenderCam::onPostRender.Remove(*this, &MenuBlur::Post);
    if (BlendRenderCam* camera = BlendRenderCam::instance.Get()) camera->SetEnabled(false);
    // A 1920 by 1080 frame gives a 960 by 540 target.
    CreateOutput(input.width() / 2, input.height() / 2, engine::RenderTextureFormat::ARGB32);
    if (blurMaterial) {
        RotatedBlur::Blur(input, *blendRT, *blurMaterial, iterations, radius);
    } else {
        engine::Graphics::Blit(input, *blendRT);
    }
    if (blendMaterial) blendMaterial->SetMainTexture(blendRT);
}
