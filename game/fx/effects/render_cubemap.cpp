/*
 * Bakes the surroundings of a point into a blurred panoramic texture. UpdateCubemap makes what is
 * missing, moves the camera to the point and renders the cubemap; Unwrap then turns that into a
 * flat image, hands it to BlurIntoResult and gives the result to fakeMat. The camera and blendRT
 * persist between bakes, while the two flat intermediates are dropped in Unwrap.
 */
#include "game/fx/effects/render_cubemap.h"

#include "engine/core/game_object.h"
#include "engine/graphics/graphics.h"
#include "engine/math/rect.h"
#include "game/fx/effects/rotated_blur.h"

void RenderCubemap::UpdateCubemap() {
    if (!cam) MakeCamera();
    if (!equiMap) {
        equiMap = std::make_shared<engine::Texture2D>(equirectangularWidth, equirectangularHeight,
                                                      engine::TextureFormat::RGB24, false);
    }
    if (!rtex_equi) {
        rtex_equi = std::make_shared<engine::RenderTexture>(equirectangularWidth, equirectangularHeight, 24);
    }
    engine::Camera* camera = cam.Get();
    engine::Transform* origin = tr.Get();
    // The camera outlives a bake, so it is placed again each time in case the origin has moved.
    if (camera != nullptr && origin != nullptr) camera->transform().SetPosition(origin->position());
    if (camera != nullptr && cubemap) camera->RenderToCubemap(*cubemap, facemask);
    // Both sizes start at 0, so the unwrap is skipped until they are set to at least 1.
    if (cubemap && equirectangularWidth >= 1 && equirectangularHeight >= 1) Unwrap();
}

void RenderCubemap::MakeCamera() {
    engine::GameObject& object = engine::GameObject::Create("CubemapCamera");
    if (engine::Transform* origin = tr.Get()) object.transform().SetPosition(origin->position());
    object.transform().SetRotation(engine::Quaternion::identity());
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.cullingMask = layerMask;
    camera.nearClipPlane = nearClip;
    camera.farClipPlane = farClip;
    // It renders only when asked to.
    camera.SetEnabled(false);
    cam = &camera;
}

void RenderCubemap::Unwrap() {
    engine::Graphics::Blit(*cubemap, *rtex_equi, cubemapToEquirectangularMaterial.get());
    equiMap->ReadPixels(engine::Rect{0, 0, static_cast<float>(equirectangularWidth),
                                     static_cast<float>(equirectangularHeight)},
                        0, 0);
    equiMap->Apply();
    // The blur reads equiMap, so its pixels must be read and applied first.
    BlurIntoResult(*equiMap);
    // Dropping both intermediates makes the next UpdateCubemap allocate them anew at the sizes
    // then set.
    rtex_equi->Release();
    rtex_equi.reset();
    equiMap.reset();
    if (fakeMat) fakeMat->SetMainTexture(blendRT);
    engine::Camera* camera = cam.Get();
    engine::Transform* envi = enviCamTransform.Get();
    if (camera != nullptr && envi != nullptr) envi->SetPosition(camera->transform().position());
}

void RenderCubemap::BlurIntoResult(const engine::Texture& image) {
    if (!blendRT) {
        blendRT = std::make_shared<engine::RenderTexture>(equirectangularWidth, equirectangularHeight, 0,
                                                          engine::RenderTextureFormat::RGB565);
        blendRT->useMipMap = false;
        blendRT->filterMode = engine::FilterMode::Bilinear;
        blendRT->wrapMode = engine::TextureWrapMode::Repeat;
    }
    // Without a blur material the image is copied unblurred.
    if (!blurMaterial) {
        engine::Graphics::Blit(image, *blendRT);
        return;
    }
    RotatedBlur::Blur(image, *blendRT, *blurMaterial, iterations, radius);
}
