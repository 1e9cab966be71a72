#pragma once
// What the player sees and hears around the rifle: the shot, reload, bolt
// and zoom sounds, the muzzle particles (scoped and unscoped, above or under
// water), the colour-grading flash of a shot, the lowering of the gun when a
// mission ends, and the gun camera's move between its unscoped and scoped
// places for each scope size.

#include <vector>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/vector3.h"

namespace LUTSystem {
class SceneLUT;
}

class WeaponEffects final : public engine::Component {
public:
    // The gun camera's scoped and unscoped places for one scope size.
    struct ZoomAnimPosHelper {
        engine::Ref<engine::Transform> zoomed;
        engine::Ref<engine::Transform> unzoomed;
        float startScale = 0.8f;  // the smallest scale of the HUD scope overlay

        [[nodiscard]] engine::Vector3 Interpolate(float progress) const;
    };

public:                           // engine callbacks
    void OnActivated() override;  // follows the sound switch
    void OnDeactivated() override;

public:  // set-up
    void Init();
    void Mute();
    void PrepareParticles();  // the muzzle particles the model does not carry

public:  // effects
    void ShootEffect(float playbackSpeed, bool isZoomed);
    void PlayShootSound();
    void ShowShootParticles(float playbackSpeed, bool isZoomed);
    void BlendLut(float normalizedTime);
    void OnBlendEnded();
    void PlayZoomSound();
    void PlayReloadSound(float speed);
    void PlayReloadSound(float speed, float time);  // the bolt sound lies inside the reload clip
    void PlayPutDownAnim();
    void ResetToDefault();
    // The QTE's muzzle particles come back under the barrel and go 2 s later.
    void ReparentParticles(engine::GameObject& particles);
    void ZoomHelp(int scopeIndex, float progress);
    void SetBlendAmount(int scopeNo, float amount) { ZoomHelp(scopeNo, amount); }
    [[nodiscard]] float GetMinimalScale(int scopeIndex) const noexcept;

public:  // set on the model; the particles are made at Init when missing
    engine::Ref<engine::ParticleSystem> shootParticles, shootParticlesZoom;
    engine::Ref<engine::Transform> barrelEnd;
    engine::Ref<engine::Animation> putGunDownAnimation;
    engine::Ref<engine::Transform> gunCamHolder;
    std::vector<ZoomAnimPosHelper> zoomHelpers;
    engine::Ref<engine::AudioSource> shootAS, reloadAS, zoomAS;
    engine::Ref<LUTSystem::SceneLUT> sceneLUT;  // the mission's colour grading, taken at Init

private:
    engine::Ref<engine::ParticleSystem> MakeParticles(const char* resource);
};
