#include "game/player/weapon/weapon_effects.h"

#include "engine/math/mathf.h"
#include "game/fx/sound_manager.h"
#include "game/player/options.h"

namespace {
constexpr float kReloadVolume = 0.3f;
constexpr float kDefaultMinimalScale = 0.8f;
}  // namespace

engine::Vector3 WeaponEffects::ZoomAnimPosHelper::Interpolate(float progress) const {
    if (!zoomed || !unzoomed) return engine::Vector3::zero();
    return engine::Vector3::Lerp(unzoomed->localPosition(), zoomed->localPosition(),
                                 engine::Mathf::Clamp01(progress));
}

void WeaponEffects::OnActivated() {
    SoundManager::muteSound.Add(*this, &WeaponEffects::Mute);
    if (engine::AudioSource* source = reloadAS.Get()) source->SetVolume(kReloadVolume);
}

void WeaponEffects::OnDeactivated() {
    SoundManager::muteSound.Remove(*this, &WeaponEffects::Mute);
}

void WeaponEffects::Init() {
    Mute();
}

void WeaponEffects::Mute() {
    const bool mute = !Options::soundOn();
    for (engine::AudioSource* source : {shootAS.Get(), reloadAS.Get(), zoomAS.Get()}) {
        if (source != nullptr) source->SetMute(mute);
    }
}

void WeaponEffects::ShootEffect(float /*playbackSpeed*/, bool /*isZoomed*/) {
    PlayShootSound();
}

void WeaponEffects::PlayShootSound() {
    if (engine::AudioSource* source = shootAS.Get()) source->Play();
}

void WeaponEffects::PlayZoomSound() {
    if (engine::AudioSource* source = zoomAS.Get()) source->Play();
}

void WeaponEffects::PlayReloadSound(float speed) {
    PlayReloadSound(speed, 0);
}

void WeaponEffects::PlayReloadSound(float speed, float time) {
    engine::AudioSource* source = reloadAS.Get();
    if (source == nullptr) return;
    source->SetPitch(speed);
    source->Play();
    source->SetTime(time);
}

void WeaponEffects::PlayPutDownAnim() {
    if (engine::Animation* animation = putGunDownAnimation.Get()) animation->Play();
}

void WeaponEffects::ResetToDefault() {
    if (engine::Animation* animation = putGunDownAnimation.Get()) animation->Stop();
}

void WeaponEffects::ZoomHelp(int scopeIndex, float progress) {
    if (scopeIndex < 0 || scopeIndex >= static_cast<int>(zoomHelpers.size())) return;
    if (engine::Transform* holder = gunCamHolder.Get()) {
        holder->SetLocalPosition(zoomHelpers[static_cast<size_t>(scopeIndex)].Interpolate(progress));
    }
}

float WeaponEffects::GetMinimalScale(int scopeIndex) const noexcept {
    if (scopeIndex < 0 || scopeIndex >= static_cast<int>(zoomHelpers.size())) return kDefaultMinimalScale;
    return zoomHelpers[static_cast<size_t>(scopeIndex)].startScale;
}
