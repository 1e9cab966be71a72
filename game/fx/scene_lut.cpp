/*
 * Turns a base texture, a blend target and an amount into the one texture published as "_LutTex".
 * The commands mainly change this state and raise update; LateFrameUpdate then draws and
 * publishes, so several commands in one frame cost one pass. GetSetup maps a situation to its
 * look, and GetCurrentLut chooses the base for currentLUT. A null base or target is replaced by
 * the shared identity table.
 */
#include "game/fx/scene_lut.h"

#include "engine/core/game_object.h"
#include "engine/graphics/color_grading_effect.h"
#include "engine/graphics/graphics.h"
#include "engine/render/shader.h"

namespace LUTSystem {

namespace {

std::shared_ptr<engine::Texture2D> BuildIdentityLut() {
    auto texture = std::make_shared<engine::Texture2D>(SceneLUT::kLutWidth, SceneLUT::kLutHeight,
                                                       engine::TextureFormat::RGB24, false, true);
    texture->name = "DefaultLut";
    texture->filterMode = engine::FilterMode::Bilinear;
    texture->anisoLevel = 1;
    texture->hideFlags = engine::HideFlags::DontSave;
    std::vector<engine::Color> pixels(static_cast<size_t>(SceneLUT::kLutWidth * SceneLUT::kLutHeight));
    for (int g = 0; g < 32; ++g) {
        for (int b = 0; b < 32; ++b) {
            for (int r = 0; r < 32; ++r) {
                // Channel values are whole bytes, cut, as an 8-bit texture holds them.
                const auto channel = [](int i) { return static_cast<float>(i * 255 / 31) / 255.0f; };
                // Red runs fastest, then the blue block, then the green row: r = 1, g = 2, b = 3
                // lands at 2 * 1024 + 32 * 3 + 1 = 2145. channel(16) is 4080 / 31 = 131 in whole
                // numbers, then 131 / 255, about 0.514.
                pixels[static_cast<size_t>(g * SceneLUT::kLutWidth + 32 * b + r)] = {channel(r), channel(g),
                                                                                     channel(b), 1};
            }
        }
    }
    texture->SetPixels(std::move(pixels));
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture> OrDefault(const std::shared_ptr<engine::Texture>& texture,
                                           const std::shared_ptr<engine::Texture2D>& fallback) {
    return texture ? texture : std::static_pointer_cast<engine::Texture>(fallback);
}

}  // namespace

void SceneLUT::OnActivated() {
    CreateDefaultLut();
    // Sized from the currentLUT held at this moment, before SetNormalLut puts it back to Normal.
    CreateBlendCache();
    SetNormalLut();
}

void SceneLUT::OnRemoved() {
    materialBlendCache.reset();
    // Releases the render texture's storage before the reference is dropped; Init and
    // RenderBlendCache make both objects anew if they are needed again.
    if (blendCacheLut) blendCacheLut->Release();
    blendCacheLut.reset();
}

void SceneLUT::Init() {
    if (!materialBlendCache) {
        materialBlendCache = std::make_shared<engine::Material>(engine::ColorGradingEffect::BlendShader());
    }
}

// ---- the situation tables ----

const LutBlendSetup& SceneLUT::GetSetup(LutAnimTypes situation) const {
    // Both QTEPart2 cases share one look, as do QTEFailDeathCam and QTEDeath. Normal, or a value
    // outside the enum, leaves the switch and gets the default look.
    switch (situation) {
        case LutAnimTypes::Zooming:
            return blurCamLutSettings;
        case LutAnimTypes::Zoomed:
            return zoomedLutSettings;
        case LutAnimTypes::Shoot:
            return shootLutSettings;
        case LutAnimTypes::CustomsShoot:
            return customsShootLutSettings;
        case LutAnimTypes::QTE:
            return qteLutSettings;
        case LutAnimTypes::QTEPart1Success:
            return qtePart1SuccessLutSettings;
        case LutAnimTypes::QTEPart2SuccessQteCam:
        case LutAnimTypes::QTEPart2SuccessGameCam:
            return qtePart2SuccessLutSettings;
        case LutAnimTypes::QTEFailQteCam:
            return qteFailLutSettings;
        case LutAnimTypes::QTEFailDeathCam:
        case LutAnimTypes::QTEDeath:
            return qteDeathLutSettings;
        case LutAnimTypes::KillCamPart1:
            return killCamPart1LutSettings;
        case LutAnimTypes::Normal:
            break;
    }
    return defaultLutSettings;
}

// The game-camera look after a QTE success, the zoom and the shot flashes
// keep the normal look as their base: their own look is only ever blended in.
std::shared_ptr<engine::Texture> SceneLUT::GetCurrentLut() const {
    switch (currentLUT) {
        case LutAnimTypes::Zooming:
        case LutAnimTypes::Shoot:
        case LutAnimTypes::CustomsShoot:
        case LutAnimTypes::QTEPart2SuccessGameCam:
            return defaultLutSettings.lutTex;
        default:
            return GetSetup(currentLUT).lutTex;
    }
}

// ---- commands ----

void SceneLUT::PrepareLut(LutAnimTypes situation) {
    // Only the target changes. Raising update publishes again but does not redraw the mix, which
    // waits for a different BlendAmount.
    blendLut = GetSetup(situation).lutTex;
    update = true;
}

// lut and blendLut stay as they are until SetLutTexture, SetBlendLutTexture or EndBlendAnimCurrent
// reads the new situation.
void SceneLUT::ChangeCurrentLut(LutAnimTypes situation) {
    currentLUT = situation;
    update = true;
}

// Makes the situation's look the new base and drops the target, without touching currentLUT. With
// amount 0 the next LateFrameUpdate publishes that look unmixed.
void SceneLUT::EndBlendAnim(LutAnimTypes situation, float amount) {
    blendLut.reset();
    BlendAmount = amount;
    lut = GetSetup(situation).lutTex;
    currentLutType = LutType::Base;
    update = true;
}

// The base follows currentLUT, so during Shoot it is the default look; currentLutType is left for
// LateFrameUpdate to settle from the amount.
void SceneLUT::EndBlendAnimCurrent(float amount) {
    blendLut.reset();
    BlendAmount = amount;
    lut = GetCurrentLut();
    update = true;
}

void SceneLUT::SetNormalLut() {
    currentLUT = LutAnimTypes::Normal;
    BlendAmount = 0;
    lut = defaultLutSettings.lutTex;
    blendLut.reset();
    update = true;
}

void SceneLUT::SetKillCamLut() {
    currentLUT = LutAnimTypes::KillCamPart1;
    BlendAmount = 0;
    lut = killCamPart1LutSettings.lutTex;
    blendLut.reset();
    update = true;
}

void SceneLUT::SetBlendTime(LutAnimTypes situation, float normalizedTime) {
    // The curve's result is not clamped here; only exactly 0 or 1 later selects an unmixed
    // texture.
    BlendAmount = GetSetup(situation).blendCurve.Evaluate(normalizedTime);
    update = true;
}

void SceneLUT::SetBlendAmount(float amount) {
    BlendAmount = amount;
    update = true;
}

void SceneLUT::SetLutTexture() {
    lut = GetCurrentLut();
    update = true;
}

void SceneLUT::SetBlendLutTexture() {
    blendLut = GetCurrentLut();
    update = true;
}

void SceneLUT::ResetToDefault() {
    currentLUT = LutAnimTypes::Normal;
    BlendAmount = 0;
    blendLut.reset();
    lut = defaultLutSettings.lutTex;
    // The material is absent until Init has run.
    if (materialBlendCache) materialBlendCache->SetTexture("_RgbTex", lut);
    update = true;
}

// ---- textures ----

std::shared_ptr<engine::Texture2D> SceneLUT::DefaultLut() {
    if (!defaultLut) CreateDefaultLut();
    return defaultLut;
}

// The language builds a local static once, even if several threads arrive together; the others
// wait for it.
std::shared_ptr<engine::Texture2D> SceneLUT::IdentityLut() {
    // The identity table depends on nothing but its size: every scene's
    // grading shares the one built the first time, and reads it only.
    static const std::shared_ptr<engine::Texture2D> identity = BuildIdentityLut();
    return identity;
}

std::shared_ptr<engine::Texture2D> SceneLUT::CreateDefaultLut() {
    defaultLut = IdentityLut();
    return defaultLut;
}

void SceneLUT::CreateBlendCache() {
    const std::shared_ptr<engine::Texture> size = GetCurrentLut();
    const int width = size ? size->width() : kLutWidth;
    const int height = size ? size->height() : kLutHeight;
    // The old cache gives up its storage before a new one takes its place, since this can run more
    // than once.
    if (blendCacheLut) blendCacheLut->Release();
    blendCacheLut = std::make_shared<engine::RenderTexture>(
        width, height, 0, engine::RenderTextureFormat::ARGB32, engine::RenderTextureReadWrite::Linear);
    blendCacheLut->wrapMode = engine::TextureWrapMode::Clamp;
    blendCacheLut->anisoLevel = 0;
    blendCacheLut->Create();
}

void SceneLUT::CreateDefaults() {
    CreateDefaultLut();
    CreateBlendCache();
}

// ---- late in each frame ----

void SceneLUT::LateFrameUpdate() {
    // Must come first: RenderBlendCache uses the material without a null check.
    Init();
    if (lastCached != BlendAmount) RenderBlendCache();
    // These two tests must follow the redraw, which sets Mix. Going from 0.4 to 1 redraws the
    // cache, then picks Blend and publishes the target itself; going to 0.5 leaves Mix.
    if (BlendAmount == 0) currentLutType = LutType::Base;
    if (BlendAmount == 1) currentLutType = LutType::Blend;
    // lastBlendType starts as NotDefined, so the first pass cannot stop here.
    if (!update && currentLutType == lastBlendType) return;
    lastBlendType = currentLutType;
    update = false;
    PublishLut();
}

void SceneLUT::RenderBlendCache() {
    if (!blendCacheLut) {
        CreateDefaultLut();
        CreateBlendCache();
    }
    const std::shared_ptr<engine::Texture2D> identity = DefaultLut();
    materialBlendCache->SetFloat("_LerpAmount", BlendAmount);
    materialBlendCache->SetTexture("_LerpRgbTex", OrDefault(blendLut, identity));
    materialBlendCache->SetTexture("_RgbTex", OrDefault(lut, identity));
    const std::shared_ptr<engine::Texture> source = OrDefault(lut, identity);
    engine::Graphics::Blit(source.get(), blendCacheLut.get(), materialBlendCache.get());
    // Marks this amount as drawn, so later frames skip the redraw until it changes.
    lastCached = BlendAmount;
    currentLutType = LutType::Mix;
    update = true;
}

void SceneLUT::PublishLut() {
    std::shared_ptr<engine::Texture> chosen;
    // With neither a cache nor a base, chosen stays null and the last line publishes the identity
    // table.
    if (!blendCacheLut && !lut) {
        currentLutType = lastBlendType = LutType::Base;
        chosen = lut;
    } else {
        switch (currentLutType) {
            case LutType::NotDefined:
            case LutType::Base:
                chosen = lut;
                break;
            case LutType::Mix:
                // Published here with an early return, because the cache is a render texture with
                // its own fallback.
                engine::Shader::SetGlobalTexture(
                    "_LutTex", blendCacheLut ? std::static_pointer_cast<engine::Texture>(blendCacheLut)
                                             : std::static_pointer_cast<engine::Texture>(DefaultLut()));
                return;
            case LutType::Blend:
                chosen = blendLut;
                break;
        }
    }
    engine::Shader::SetGlobalTexture("_LutTex", OrDefault(chosen, DefaultLut()));
}

}  // namespace LUTSystem
