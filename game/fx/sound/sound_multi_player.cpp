/*
 * Plays random clips for one enemy sound type through a single audio source. OnConstruct finds the
 * EnemySounds parent and builds the clip list from its sound group; each play call then asks
 * PlayEnable, draws a clip and sets the volume before it starts the source. SoundEnemyManager can
 * refuse general and step sounds for an enemy. A QTE stops the source and resumes it at its end,
 * while a kill cam only stops it.
 */
#include "game/fx/sound/sound_multi_player.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "game/enemy/enemy_sounds.h"
#include "game/fx/sound/sound_enemy_manager.h"
#include "game/fx/sound/sound_events.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound/sound_player.h"
#include "game/player/options.h"

void SoundMultiPlayer::OnConstruct() {
    enemy = GetComponentInParent<EnemySounds>();
    if (!source) source = GetComponent<engine::AudioSource>();
    // Needs enemy, found above, and is built once: a later change of typ or of the parent's Sound
    // does not reach the list.
    clipList = ClipList();
    RandomSource();
    if (!source) return;
    if (playOnAwake && PlayEnable()) source->Play();
    if (const SoundMixerGroup* groups = SoundMixerGroup::Instance.Get())
        RouteSource(*source, groups->enemies());
    source->SetVolume(maxVolume);
}

void SoundMultiPlayer::OnActivated() {
    SoundKillCamEvents::StartKillCamEvent.Add(*this, &SoundMultiPlayer::StartKillkam);
    SoundQTEEvents::OnQTEStarted.Add(*this, &SoundMultiPlayer::StartQTE);
    SoundQTEEvents::StartPart2EventEnd.Add(*this, &SoundMultiPlayer::EndQTE);
    SoundQTEEvents::StartDeathQTEEndEvent.Add(*this, &SoundMultiPlayer::EndQTE);
    SoundManager::muteSound.Add(*this, &SoundMultiPlayer::Mute);
    // The switch may have changed while this component was not subscribed.
    Mute();
}

void SoundMultiPlayer::OnDeactivated() {
    SoundKillCamEvents::StartKillCamEvent.Remove(*this, &SoundMultiPlayer::StartKillkam);
    SoundQTEEvents::OnQTEStarted.Remove(*this, &SoundMultiPlayer::StartQTE);
    SoundQTEEvents::StartPart2EventEnd.Remove(*this, &SoundMultiPlayer::EndQTE);
    SoundQTEEvents::StartDeathQTEEndEvent.Remove(*this, &SoundMultiPlayer::EndQTE);
    SoundManager::muteSound.Remove(*this, &SoundMultiPlayer::Mute);
}

bool SoundMultiPlayer::PlayEnable() const {
    if (typ != typeSource::General && typ != typeSource::Step) return true;  // hits, deaths, attacks always
    const SoundEnemyManager* manager = SoundEnemyManager::Existing();
    const EnemySounds* owner = enemy.Get();
    // Without a manager or a parent, general and step sounds stay silent.
    if (manager == nullptr || owner == nullptr) return false;
    const int id = owner->gameObject().GetInstanceID();
    return typ == typeSource::General ? manager->playGeneral(id) : manager->playStep(id);
}

std::vector<std::shared_ptr<engine::AudioClip>> SoundMultiPlayer::ClipList() const {
    const EnemySounds* owner = enemy.Get();
    const SoundEnemyManager::soundGroup group = owner ? owner->Sound : SoundEnemyManager::soundGroup::small;
    switch (typ) {
        case typeSource::Death:
            return SoundEnemyManager::getAllSoundDeath(group);
        case typeSource::Hit:
            return SoundEnemyManager::getAllSoundHit(group);
        case typeSource::QTEAttack:
            return SoundEnemyManager::getAllSoundQTEAttack(group);
        case typeSource::General:
            return SoundEnemyManager::getAllSoundGeneral(group);
        case typeSource::Step:
            return SoundEnemyManager::getAllSoundStep(group);
    }
    // A typ outside the cases gives an empty list, and RandomSource then leaves the source's own
    // clip in place.
    return {};
}

void SoundMultiPlayer::RandomSource() {
    if (clipList.empty() || !source) return;
    // The upper limit must be exclusive: 4 clips need an index from 0 to 3.
    source->SetClip(
        clipList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clipList.size())))]);
}

// Two numbers mean pitch and volume, but a single one in Play is a delay in seconds. The pitch
// stays on the source, since the overloads without a pitch do not set it.
void SoundMultiPlayer::Play(float pitch, float volume) {
    if (!PlayEnable() || !source) return;
    RandomSource();
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
}

void SoundMultiPlayer::Play() {
    if (!PlayEnable() || !source) return;
    RandomSource();
    source->SetVolume(maxVolume);
    source->Play();
}

void SoundMultiPlayer::Play(float delaySeconds) {
    if (!PlayEnable() || !source) return;
    RandomSource();
    source->SetVolume(maxVolume);
    // The delay is counted in samples of the clip just drawn, so the draw comes first: 0.5 seconds
    // at 44100 gives 22050. A negative delay counts as 0.
    const int frequency = source->clip() ? source->clip()->frequency() : 44100;
    source->Play(static_cast<std::uint64_t>(
        std::trunc(static_cast<double>(frequency) * std::max(0.0f, delaySeconds))));
}

void SoundMultiPlayer::PlayOnce(float pitch) {
    if (!PlayEnable() || !source) return;
    RandomSource();
    source->SetPitch(pitch);
    source->SetVolume(maxVolume);
    if (source->clip()) source->PlayOneShot(source->clip());
}

void SoundMultiPlayer::Stop() {
    if (source) source->Stop();
}

bool SoundMultiPlayer::IsPlaying() const {
    return source && source->isPlaying();
}

void SoundMultiPlayer::ChangeVolume(float n) {
    ChangeVolumeWithMaxVolume(n, maxVolume);
}

void SoundMultiPlayer::ChangeVolumeWithMaxVolume(float n, float max) {
    // With max 0.8, an n of 0.5 gives 0.4, and 1.5 is held to 0.8.
    if (source) source->SetVolume(max * std::clamp(n, 0.0f, 1.0f));
}

void SoundMultiPlayer::SetCustomVolumeCurve(const SoundManager::Sound3DSetup& setup) {
    if (!source) return;
    source->SetMaxDistance(setup.maxDistance);
    source->SetCustomCurve(engine::AudioSourceCurveType::CustomRolloff, setup.rollOffCurve);
}

void SoundMultiPlayer::Mute() {
    if (source) ApplySwitch(*source, Options::soundOn());
}

void SoundMultiPlayer::StartKillkam() {
    Stop();
}

void SoundMultiPlayer::StartQTE() {
    // Read before Stop, or the answer would be false.
    StatusBeforeEvent = IsPlaying();
    Stop();
}

void SoundMultiPlayer::EndQTE() {
    // Two end events lead here; the first clears the flag, so a second does nothing. The source
    // resumes without a new draw or a PlayEnable check.
    if (!StatusBeforeEvent) return;
    StatusBeforeEvent = false;
    if (source) source->Play();
}
