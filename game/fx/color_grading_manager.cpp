/*
 * Forwards look changes to the grading effect, which holds the base LUT, the blend LUT and the
 * blend amount. A timed blend starts with SetBlendLutSetup, which stores the curve and sets the
 * blend LUT, moves on with Blend, and ends with EndBlendAnim, which sets the final base LUT and
 * drops the blend one. Without an effect nothing is drawn differently, but a setup is still
 * stored.
 */
#include "game/fx/color_grading_manager.h"

#include "game/fx/scene_lut.h"
#include "game/mission/mission_initializer.h"

namespace LUTSystem {

void ColorGradingManager::OnFirstFrame() {
    if (!autoSetup) return;
    // The mission must have set its instance by now; without it or its scene LUT the effect keeps
    // the texture it has.
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    const SceneLUT* scene = mission ? mission->sceneLUT.Get() : nullptr;
    if (scene && gradingEffect) gradingEffect->lutTexture = scene->baseLUT();
}

void ColorGradingManager::SwitchLUT(std::shared_ptr<engine::Texture> texture) {
    if (!gradingEffect) return;
    gradingEffect->lutTexture = std::move(texture);
    // Clearing the amount together with the blend LUT leaves no half-finished blend over the new
    // base.
    gradingEffect->blendAmount = 0;
    gradingEffect->blendLutTexture.reset();
}

void ColorGradingManager::SetLutTexture(std::shared_ptr<engine::Texture> texture) {
    if (gradingEffect) gradingEffect->lutTexture = std::move(texture);
}

void ColorGradingManager::SetBlendLutTexture(std::shared_ptr<engine::Texture> texture) {
    if (gradingEffect) gradingEffect->blendLutTexture = std::move(texture);
}

void ColorGradingManager::SetBlendLutSetup(const LutBlendSetup& setup) {
    currentBlendAnim = setup;
    SetBlendLutTexture(setup.lutTex);
}

void ColorGradingManager::Blend(float normalizedTime) {
    // The curve comes from the last stored setup; where it gives 0.3 at this time, the amount
    // becomes 0.3.
    SetBlendAmount(currentBlendAnim.blendCurve.Evaluate(normalizedTime));
}

void ColorGradingManager::SetBlendAmount(float amount) {
    if (gradingEffect) gradingEffect->blendAmount = amount;
}

void ColorGradingManager::EndBlendAnim(std::shared_ptr<engine::Texture> texture, float amount) {
    if (!gradingEffect) return;
    gradingEffect->lutTexture = std::move(texture);
    gradingEffect->blendAmount = amount;
    gradingEffect->blendLutTexture.reset();
}

void ColorGradingManager::InitFrom(const ColorGradingManager& other) {
    // Copied before the check, so the setup carries over even when either side has no effect.
    currentBlendAnim = other.currentBlendAnim;
    if (!gradingEffect || !other.gradingEffect) return;
    gradingEffect->lutTexture = other.gradingEffect->lutTexture;
    gradingEffect->blendLutTexture = other.gradingEffect->blendLutTexture;
    gradingEffect->blendAmount = other.gradingEffect->blendAmount;
}

// Only prepares a blend at amount 0; the overload without arguments is the one that switches the
// effect on.
void ColorGradingManager::Enable(std::shared_ptr<engine::Texture> texture) {
    SetBlendLutTexture(std::move(texture));
    SetBlendAmount(0);
}

void ColorGradingManager::Enable() {
    if (gradingEffect) gradingEffect->SetEnabled(true);
}

void ColorGradingManager::Disable() {
    if (gradingEffect) gradingEffect->SetEnabled(false);
}

}  // namespace LUTSystem
