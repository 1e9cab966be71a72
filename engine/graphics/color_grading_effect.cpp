/*
 * Grades a camera image by blitting it through a material that carries both LUTs and the blend
 * amount. The material is made for the first image that has a base LUT, from a shader looked up by
 * name, then kept and given the current settings before every graded blit. Without a base LUT the
 * image is blitted with no material.
 */
#include "engine/graphics/color_grading_effect.h"

#include <string>

#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

// Content may clear the registrations between runs: look again each time.
std::shared_ptr<Shader> FindOrRegister(std::string_view name) {
    if (auto shader = Shader::Find(name)) return shader;
    Shader::Description description;
    description.name = std::string(name);
    description.defaults.SetFloat(Shader::PropertyToID("_LerpAmount"), 0.0f);
    return Shader::Register(std::move(description));
}

}  // namespace

ColorGradingEffect::ColorGradingEffect() = default;

// A shared material would let one effect overwrite the values of the other.
ColorGradingEffect::ColorGradingEffect(const ColorGradingEffect& other)
    : Component(other),
      lutTexture(other.lutTexture),
      blendLutTexture(other.blendLutTexture),
      blendAmount(other.blendAmount) {}

std::shared_ptr<Shader> ColorGradingEffect::BlendShader() {
    return FindOrRegister(kBlendShaderName);
}

std::shared_ptr<Shader> ColorGradingEffect::GradeShader() {
    return FindOrRegister(kGradeShaderName);
}

void ColorGradingEffect::PostProcessImage(RenderTexture& source, RenderTexture& destination) {
    if (lutTexture == nullptr) {
        Graphics::Blit(source, destination);
        return;
    }
    if (material == nullptr) {
        material = std::make_shared<Material>(GradeShader());
        material->name = "ColorGrading";
    }
    material->SetTexture("_RgbTex", lutTexture);
    material->SetTexture("_LerpRgbTex", blendLutTexture);
    // An amount of 1.5 is passed as 1; without a second LUT it is 0, whatever blendAmount holds.
    material->SetFloat("_LerpAmount", blendLutTexture != nullptr ? Mathf::Clamp01(blendAmount) : 0.0f);
    Graphics::Blit(source, destination, material.get(), 0);
}

}  // namespace engine
