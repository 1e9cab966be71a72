#pragma once
// Scene data for a blurred enemy view: a camera, its target, a shader and a
// material. Nothing reads them at run time.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

class BlurEnemyCam final : public engine::Component {
public:  // set in the scene
    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::RenderTexture> rt;
    std::shared_ptr<engine::Shader> shader;
    std::shared_ptr<engine::Material> mat;
};
