#pragma once
// A thin wrapper around a camera's colour-grading effect (the QTE camera rig
// holds one): it takes the scene's normal look when asked to set itself up,
// and drives the effect's LUT, blend target and amount.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/color_grading_effect.h"
#include "game/fx/lut_blend_setup.h"

namespace LUTSystem {

class ColorGradingManager final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;

public:  // the effect
    void SwitchLUT(std::shared_ptr<engine::Texture> texture);
    void SetLutTexture(std::shared_ptr<engine::Texture> texture);
    void SetBlendLutTexture(std::shared_ptr<engine::Texture> texture);
    void SetBlendLutSetup(const LutBlendSetup& setup);
    [[nodiscard]] const LutBlendSetup& GetCurrentSetup() const noexcept { return currentBlendAnim; }
    void Blend(float normalizedTime);
    void SetBlendAmount(float amount);
    void EndBlendAnim(std::shared_ptr<engine::Texture> texture, float amount);
    void InitFrom(const ColorGradingManager& other);
    void Enable(std::shared_ptr<engine::Texture> texture);
    void Enable();
    void Disable();

public:  // scene data
    engine::Ref<engine::ColorGradingEffect> gradingEffect;
    LutBlendSetup currentBlendAnim;
    bool autoSetup = false;
};

}  // namespace LUTSystem
