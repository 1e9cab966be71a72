#pragma once
// The kill camera's sound set, and the kill-cam events every sound component
// stops and resumes by.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/fx/sound/sound_events.h"

class SoundKillCamManager final : public engine::Component, public SoundKillCamEvents {
public:                           // engine callbacks
    void OnActivated() override;  // publishes Instance, subscribes the sequence
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:                // operations
    void InitSound();  // the mission's set: first three sources, sfx group, switches
    void Mute();       // nothing before InitSound

public:  // the sequence
    void StartKillkam();
    void PithPlay();
    void ShotSound();
    void EndKillCam();

public:
    engine::Ref<engine::AudioSource> snd_qte_start, snd_qte_pitch, weaponSource;
    bool init = false;

    static inline engine::Ref<SoundKillCamManager> Instance;
    static void ResetForTesting() noexcept;
};
