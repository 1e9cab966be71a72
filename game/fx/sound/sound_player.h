#pragma once
// One audio source with a volume ceiling, the mixer group kind it is routed
// to in each mission, the switch (music or sound) that mutes it, and the
// standard stops and resumptions around the kill cam, the QTE, the shot and
// a stopped Global timeline. The sound manager holds one per sound.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/time_manager.h"
#include "game/fx/sound_manager.h"

class SoundPlayer final : public engine::Component, public ITime {
public:
    enum class MixerType : int { none = 0, scope = 1, AmbientSound = 2, Music = 3, Weapon = 4 };

public:                           // engine callbacks
    void OnConstruct() override;  // starts the source when playOnAwake is set
    void OnActivated() override;  // subscribes the reactions; applies the switches once the saved state is in
    void OnDeactivated() override;  // and removes them

public:  // playback
    void Play();
    void Play(float delaySeconds);  // starts that many seconds later
    void Play(float pitch, float volume);
    void PlayOnce(float pitch);  // a one-shot of the source's clip at its present volume
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    void ChangeVolume(float n);                          // maxVolume x n, n in 0..1
    void ChangeVolumeWithMaxVolume(float n, float max);  // max x n, n in 0..1
    void SetCustomVolumeCurve(const SoundManager::Sound3DSetup& setup);
    void Mute();

public:  // reactions
    void StartKillkam();
    void EndKillkam();
    void StartQTE();
    void EndQTE();
    void shoot();
    void OnSceneLoaded();
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

public:  // scene data and state
    MixerType mixer = MixerType::none;
    SoundManager::typeSource typeSound = SoundManager::typeSource::sound;
    engine::Ref<engine::AudioSource> source;
    float maxVolume = 1;
    bool playOnAwake = false;
    // Whether the source played when the kill cam started or Global stopped;
    // cleared once the source has been started again.
    bool lastStatus = false;
    // Whether the source played when a QTE started; cleared at its resumption.
    bool StatusBeforeEvent = false;

private:
    void Resume(bool& flag);
};

// Routes a source into the group of the running mission's set; nothing when
// the mixer or the group is missing.
void RouteSource(engine::AudioSource& source, std::shared_ptr<engine::AudioMixerGroup> group);
// Applies the switch: muted while it is off.
void ApplySwitch(engine::AudioSource& source, bool switchOn);
