#pragma once
// A green night-vision look for a camera: its image goes through the
// "Image Effects/Night Vision" shader with a flickering "time".

#include <memory>

#include "engine/core/component.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

class GreenNightVision final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void PostProcessImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

public:  // state
    std::shared_ptr<engine::Shader> shader;
    std::shared_ptr<engine::Material> mat;
};
