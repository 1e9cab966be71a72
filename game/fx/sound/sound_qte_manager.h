#pragma once
// The sound set of a predator's QTE attack, and the QTE events every sound
// component stops and resumes by.

#include <array>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/fx/sound/sound_enemy_manager.h"
#include "game/fx/sound/sound_events.h"

class SoundQTEManager final : public engine::Component, public SoundQTEEvents {
public:                           // engine callbacks
    void OnActivated() override;  // publishes Instance, subscribes the sequence
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // operations
    // The attacking enemy's size group picks the attack clip; an underwater
    // enemy keeps the last one.
    void Init(SoundEnemyManager::soundGroup group);
    void PlayShoot();
    void Mute();  // nothing before Init

public:  // the sequence
    void QTEStarted();
    void StartPith();
    void PartStarted();
    void StartEnemyAtttack();
    void Part1QTEEnded();
    void StartDeathQTE();
    void StartDeathQTEEnd();
    void StartPart2End();

public:  // scene data and state
    engine::Ref<engine::AudioSource> snd_qte_start, snd_breath_heart, snd_qte_pitch, snd_qte_accept,
        snd_qte_stinger, snd_qte_lose, snd_enemy_attack, weaponSource;
    std::shared_ptr<engine::AudioClip> attack_large, attack_medum, attack_small, attack_zoombi;
    bool init = false;

    static inline engine::Ref<SoundQTEManager> Instance;
    static void ResetForTesting() noexcept;

private:
    [[nodiscard]] std::array<engine::Ref<engine::AudioSource>*, 8> Sources();
};
