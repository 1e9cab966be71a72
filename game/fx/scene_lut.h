#pragma once
// The scene's colour grading: one look-up table per game situation, a base
// LUT and a blend target with an amount. The mix is rendered into a cached
// texture only when the amount changes; "_LutTex", the global texture the
// game's shaders read, shows the base at 0, the target at 1 and the cache in
// between. A missing texture reads as the identity LUT.

#include <memory>

#include "engine/core/component.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/fx/lut_blend_setup.h"

namespace LUTSystem {

class SceneLUT final : public engine::Component {
public:
    enum class LutType { NotDefined = 0, Base = 1, Mix = 2, Blend = 3 };

    static constexpr int kLutWidth = 1024;  // 32 blocks of 32 x 32: x = 32 blue + red, y = green
    static constexpr int kLutHeight = 32;

public:  // engine callbacks
    void OnActivated() override;
    void LateFrameUpdate() override;
    void OnRemoved() override;

public:  // situations
    void Init();
    void PrepareLut(LutAnimTypes situation);
    void ChangeCurrentLut(LutAnimTypes situation);
    void EndBlendAnim(LutAnimTypes situation, float amount);
    void EndBlendAnimCurrent(float amount);
    void SetNormalLut();
    void SetKillCamLut();
    void SetBlendTime(LutAnimTypes situation, float normalizedTime);
    void SetBlendAmount(float amount);
    void SetLutTexture();
    void SetBlendLutTexture();
    void ResetToDefault();

public:  // queries
    [[nodiscard]] const LutBlendSetup& GetSetup(LutAnimTypes situation) const;
    [[nodiscard]] std::shared_ptr<engine::Texture> GetCurrentLut() const;
    [[nodiscard]] std::shared_ptr<engine::Texture> baseLUT() const { return defaultLutSettings.lutTex; }
    [[nodiscard]] std::shared_ptr<engine::Texture2D> DefaultLut();
    [[nodiscard]] bool NeedUpdate() const noexcept { return update || BlendAmount != lastCached; }

public:  // textures
    // The identity table, the same for every scene, built the first time it
    // is asked for (by the content's worker that makes the looks, before any
    // map is built) and read only. Any thread.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> IdentityLut();
    std::shared_ptr<engine::Texture2D> CreateDefaultLut();
    void CreateBlendCache();
    void CreateDefaults();

private:
    void RenderBlendCache();
    void PublishLut();

public:  // scene data
    bool gradingEnabled = true;
    LutBlendSetup defaultLutSettings;
    LutBlendSetup killCamPart1LutSettings;
    LutBlendSetup blurCamLutSettings;
    LutBlendSetup zoomedLutSettings;
    LutBlendSetup shootLutSettings;
    LutBlendSetup customsShootLutSettings;
    LutBlendSetup qteLutSettings;
    LutBlendSetup qtePart1SuccessLutSettings;
    LutBlendSetup qteFailLutSettings;
    LutBlendSetup qteDeathLutSettings;
    LutBlendSetup qtePart2SuccessLutSettings;

public:  // state
    LutAnimTypes currentLUT = LutAnimTypes::Normal;
    std::shared_ptr<engine::Material> materialBlendCache;
    std::shared_ptr<engine::RenderTexture> blendCacheLut;
    LutType currentLutType = LutType::Base;
    LutType lastBlendType = LutType::NotDefined;
    float BlendAmount = 0;  // 0..1: the target's share of the mix
    float lastCached = 0;
    std::shared_ptr<engine::Texture> lut;
    std::shared_ptr<engine::Texture> blendLut;
    std::shared_ptr<engine::Texture2D> defaultLut;
    bool update = true;
};

}  // namespace LUTSystem
