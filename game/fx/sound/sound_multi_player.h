#pragma once
// An enemy's sound source: its clips come from the enemy sound registry by
// the enemy's size group, each play draws one at random, and voices and
// footsteps play only for the enemies nearest to the player.

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/fx/sound_manager.h"

class EnemySounds;

class SoundMultiPlayer final : public engine::Component {
public:
    enum class typeSource : int { General = 0, Hit = 1, Step = 2, Death = 3, QTEAttack = 4 };

public:                             // engine callbacks
    void OnConstruct() override;    // clips, first draw, play on awake, routing
    void OnActivated() override;    // subscribes the reactions and applies the sound switch
    void OnDeactivated() override;  // and removes them

public:  // playback; each play first asks PlayEnable
    void Play(float pitch, float volume);
    void Play();
    void Play(float delaySeconds);
    void PlayOnce(float pitch);
    [[nodiscard]] bool PlayEnable() const;
    [[nodiscard]] std::vector<std::shared_ptr<engine::AudioClip>> ClipList() const;
    void RandomSource();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    void ChangeVolume(float n);
    void ChangeVolumeWithMaxVolume(float n, float max);
    void SetCustomVolumeCurve(const SoundManager::Sound3DSetup& setup);
    void Mute();  // enemy sounds follow the sound switch only

public:  // reactions
    void StartKillkam();
    void StartQTE();
    void EndQTE();

public:  // scene data and state
    engine::Ref<engine::AudioSource> source;
    std::vector<std::shared_ptr<engine::AudioClip>> clipList;
    float maxVolume = 1;
    bool playOnAwake = false;
    typeSource typ = typeSource::General;
    engine::Ref<EnemySounds> enemy;
    bool StatusBeforeEvent = false;  // cleared at its resumption
};
