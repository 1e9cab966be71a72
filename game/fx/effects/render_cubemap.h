#pragma once
// An environment bake run on demand: a hidden camera renders a cubemap from a
// point, the cubemap is unwrapped to an equirectangular image and blurred into
// a texture that a material shows.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

class RenderCubemap final : public engine::Component {
public:  // commands
    // One bake: camera made on first use, faces rendered, unwrap and blur.
    void UpdateCubemap();

public:  // set in the scene
    std::shared_ptr<engine::Cubemap> cubemap;
    engine::Ref<engine::Transform> tr;  // where the bake is rendered from
    int layerMask = -1;
    float nearClip = 0.01f;
    float farClip = 500;
    int facemask = 63;
    std::shared_ptr<engine::Material> cubemapToEquirectangularMaterial;
    int equirectangularWidth = 0;
    int equirectangularHeight = 0;
    int iterations = 0;
    float radius = 0;
    std::shared_ptr<engine::Material> blurMaterial;
    std::shared_ptr<engine::Material> fakeMat;  // receives the result
    engine::Ref<engine::Transform> enviCamTransform;

public:  // state
    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::RenderTexture> blendRT;
    std::shared_ptr<engine::Texture2D> equiMap;
    std::shared_ptr<engine::RenderTexture> rtex_equi;

private:
    void MakeCamera();
    void Unwrap();
    void BlurIntoResult(const engine::Texture& image);
};
