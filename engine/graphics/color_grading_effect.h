#pragma once
// The colour-grading image effect of a camera: it grades the image through a
// colour look-up table (LUT) and can blend towards a second LUT by an amount.
// Nothing is graded; each post-process blits the image through the effect's
// own material with the values it would grade with, so the blit log shows
// them. Switched on and off as a component (SetEnabled).
//
// Its blend shader mixes two LUTs into one: properties "_RgbTex" (the base),
// "_LerpRgbTex" (the target) and "_LerpAmount" (0 base .. 1 target). Code
// that renders its own blend cache makes a material from BlendShader().

#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

class ColorGradingEffect final : public Component {
public:
    static constexpr std::string_view kBlendShaderName = "Hidden/ColorGrading/LutBlend";
    static constexpr std::string_view kGradeShaderName = "Hidden/ColorGrading/Grade";

    ColorGradingEffect();
    ColorGradingEffect(const ColorGradingEffect& other);  // settings only; the copy makes its own material

public:  // engine callbacks
    void PostProcessImage(RenderTexture& source, RenderTexture& destination) override;

public:  // the shaders, registered on first use so that Shader::Find finds them by name
    [[nodiscard]] static std::shared_ptr<Shader> BlendShader();
    [[nodiscard]] static std::shared_ptr<Shader> GradeShader();

public:  // queries
    // The material the image is graded with, made on the first post-process.
    [[nodiscard]] const std::shared_ptr<Material>& gradeMaterial() const noexcept { return material; }

public:  // settings, set by the game
    // None: the image passes ungraded.
    std::shared_ptr<Texture> lutTexture;
    std::shared_ptr<Texture> blendLutTexture;  // none: no blend
    float blendAmount = 0;                     // 0 .. 1 towards blendLutTexture

private:
    std::shared_ptr<Material> material;
};

}  // namespace engine
