#pragma once
// The menu's blurred background: one frame of the blend-render camera, halved
// and blurred in a few rotated passes, shown through a blend material.

#include <memory>

#include "engine/core/component.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

class MenuBlur final : public engine::Component {
public:  // engine callbacks
    void OnRemoved() override;

public:  // commands, called by the menus' scene data
    // Asks the blend-render camera for its next frame.
    void RenderBlurBG();
    void HideBlurBG();

public:  // steps
    // The blur of one frame; called once by the blend-render camera.
    void Post(engine::RenderTexture& input);
    // False without a supported shader; makes the blur material when missing.
    bool CheckResources();
    void CheckOutput(int w, int h, engine::RenderTextureFormat format);
    void CreateOutput(int w, int h, engine::RenderTextureFormat format);

public:  // set in the scene
    std::shared_ptr<engine::Shader> blurShader;
    int iterations = 1;
    float radius = 1;
    std::shared_ptr<engine::Material> blendMaterial;

public:  // state
    std::shared_ptr<engine::Material> blurMaterial;
    std::shared_ptr<engine::RenderTexture> blendRT;
};
