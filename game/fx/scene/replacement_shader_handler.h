#pragma once
// Draws its camera's view with one replacement shader for the objects tagged
// "InfravisionOn".

#include <memory>

#include "engine/core/component.h"
#include "engine/render/shader.h"

class ReplacementShaderHandler final : public engine::Component {
public:  // commands
    // Nothing without a camera on the same object.
    void ReplaceShader();

public:  // set in the scene
    std::shared_ptr<engine::Shader> replacementShader;
};
