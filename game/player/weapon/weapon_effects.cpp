/*
 * Drives the rifle model's sounds, muzzle particles, gun camera position and colour-grading flash.
 * Init takes the mission's grading and fills in missing particle systems, so it has to run before
 * the first shot for those to appear. References left unset on the model skip just their own part
 * of an effect. Muting follows SoundManager::muteSound between OnActivated and OnDeactivated.
 */
#include "game/player/weapon/weapon_effects.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "game/core/time_routine.h"
#include "game/fx/scene_lut.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/options.h"

namespace {
constexpr float kReloadVolume = 0.3f;
constexpr float kDefaultMinimalScale = 0.8f;
constexpr float kReturnedParticlesSeconds = 2;

// The pose is reset after the parenting, so the child sits exactly at the parent's origin. With a
// null parent the hierarchy is unchanged but the local pose is still reset; the scale is not
// touched.
void PutUnder(engine::Transform& child, engine::Transform* parent) {
    if (parent != nullptr) child.SetParent(parent, false);
    child.SetLocalPosition(engine::Vector3::zero());
    child.SetLocalRotation(engine::Quaternion::identity());
}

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
    // Undoes the subscription made in OnActivated, so it must name the same object and method.
    SoundManager::muteSound.Remove(*this, &WeaponEffects::Mute);
}

void WeaponEffects::Init() {
    if (const MissionInitializer* mission = MissionInitializer::instance.Get()) sceneLUT = mission->sceneLUT;
    // Applies the current sound option at once instead of waiting for the next muteSound event.
    Mute();
    PrepareParticles();
    const SoundMixerGroup* mixer = SoundMixerGroup::Instance.Get();
    for (engine::AudioSource* source : {shootAS.Get(), reloadAS.Get(), zoomAS.Get()}) {
        if (source == nullptr) continue;
        // The mixer picks its underwater group in an underwater mission.
        if (mixer != nullptr) source->SetOutputAudioMixerGroup(mixer->weapon());
        // Requests the sample data ahead of the first Play.
        if (source->clip()) source->clip()->LoadAudioData();
    }
}

// Particle systems already set are kept, so a repeated call makes nothing once both exist. The
// underwater flag affects only the ones created here.
void WeaponEffects::PrepareParticles() {
    const bool underwater = MissionInitializer::isUnderwater;
    const char* zoomResource = underwater ? "ShotParticleUnderwaterZoom" : "ShotParticleZoom";
    if (!shootParticles)
        shootParticles = MakeParticles(underwater ? "ShotParticleUnderwater" : "ShotParticle");
    if (!shootParticlesZoom) shootParticlesZoom = MakeParticles(zoomResource);
}

engine::Ref<engine::ParticleSystem> WeaponEffects::MakeParticles(const char* resource) {
    const engine::Template* model = engine::Resources::LoadTemplate(resource);
    // An empty result is acceptable: ShowShootParticles then plays nothing.
    if (model == nullptr) return {};
    engine::GameObject& particles = engine::Instantiate(*model);
    PutUnder(particles.transform(), barrelEnd.Get());
    return particles.GetComponent<engine::ParticleSystem>();
}

void WeaponEffects::Mute() {
    // The option is read afresh on each call, which lets this method serve both as the event
    // handler and as a step of Init.
    const bool mute = !Options::soundOn();
    for (engine::AudioSource* source : {shootAS.Get(), reloadAS.Get(), zoomAS.Get()}) {
        if (source != nullptr) source->SetMute(mute);
    }
}

// Sound and particles come first because they need no grading; a mission without a sceneLUT loses
// just the flash. The routine feeds its progress to BlendLut and finishes in OnBlendEnded.
void WeaponEffects::ShootEffect(float playbackSpeed, bool isZoomed) {
    PlayShootSound();
    ShowShootParticles(playbackSpeed, isZoomed);
    const LUTSystem::SceneLUT* lut = sceneLUT.Get();
    if (lut == nullptr) return;
    // The flash runs on the Global timeline, so it holds while the game is frozen.
    StartRoutine(TimeRoutine(
        TimeManager::Timelines::Global, lut->GetSetup(LUTSystem::LutAnimTypes::Shoot).animTime,
        [this](float progress) { BlendLut(engine::Mathf::Clamp01(progress)); }, [this] { OnBlendEnded(); }));
}

void WeaponEffects::PlayShootSound() {
    if (engine::AudioSource* source = shootAS.Get()) source->Play();
    // The crystal bullet's sound is added to the normal shot sound, not played in its place.
    if (GameStatusHolder::crystalBulletActive) SoundManager::PlayCrystalBullet();
}

void WeaponEffects::ShowShootParticles(float playbackSpeed, bool isZoomed) {
    engine::ParticleSystem* particles = isZoomed ? shootParticlesZoom.Get() : shootParticles.Get();
    if (particles == nullptr) return;
    // Set before Play so that the burst runs at this speed from its start; at 2 it takes half the
    // time.
    particles->main.simulationSpeed = playbackSpeed;
    particles->Play(true);
}

void WeaponEffects::BlendLut(float normalizedTime) {
    // The grading is fetched again at each step, because the routine runs on after the check in
    // ShootEffect.
    if (LUTSystem::SceneLUT* lut = sceneLUT.Get())
        lut->SetBlendTime(LUTSystem::LutAnimTypes::Shoot, normalizedTime);
}

void WeaponEffects::OnBlendEnded() {
    if (LUTSystem::SceneLUT* lut = sceneLUT.Get()) lut->EndBlendAnimCurrent(0);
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
    // Pitch also changes the playing speed: at 1.5 the clip is over in two thirds of its length.
    source->SetPitch(speed);
    source->Play();
    // The position is set after Play, moving the started playback to `time` in the clip.
    source->SetTime(time);
}

void WeaponEffects::PlayPutDownAnim() {
    if (engine::Animation* animation = putGunDownAnimation.Get()) animation->Play();
}

void WeaponEffects::ResetToDefault() {
    if (engine::Animation* animation = putGunDownAnimation.Get()) animation->Stop();
}

void WeaponEffects::ReparentParticles(engine::GameObject& particles) {
    PutUnder(particles.transform(), barrelEnd.Get());
    engine::Destroy(particles, kReturnedParticlesSeconds);
}

void WeaponEffects::ZoomHelp(int scopeIndex, float progress) {
    // A scope index without an entry leaves the gun camera where it is.
    if (scopeIndex < 0 || scopeIndex >= static_cast<int>(zoomHelpers.size())) return;
    if (engine::Transform* holder = gunCamHolder.Get()) {
        holder->SetLocalPosition(zoomHelpers[static_cast<size_t>(scopeIndex)].Interpolate(progress));
    }
}

float WeaponEffects::GetMinimalScale(int scopeIndex) const noexcept {
    // The fallback equals the default of ZoomAnimPosHelper::startScale, so a missing entry and an
    // untouched one give the same scale.
    if (scopeIndex < 0 || scopeIndex >= static_cast<int>(zoomHelpers.size())) return kDefaultMinimalScale;
    return zoomHelpers[static_cast<size_t>(scopeIndex)].startScale;
}
