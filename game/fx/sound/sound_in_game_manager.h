#pragma once
// A mission's ambience: a calm layer and an alert layer on the music group,
// the alert one taking over after the first alerting shot, and the map's
// ambient clips at random whole-second intervals on the background group.

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class SoundInGameManager final : public engine::Component {
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

public:                           // engine callbacks
    void OnConstruct() override;  // sources, preloads, silent alert layer
    void OnActivated() override;
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:            // operations
    void Init();   // as on creation, and publishes instance
    void Reset();  // a mission restart: the alert layer silent, the calm one back, the idle music fades in
    void Alert();  // the first alerting shot of the mission starts the crossfade
    void PlaySound();
    void Mute();
    void OnSceneLoaded(const std::string& sceneName);

public:  // reactions
    void StartKillkam();
    void EndKillkam();
    void StartQTE();
    void EndQTE();

public:  // routines
    engine::Routine AlertIE();
    engine::Routine SoundUP();

public:                                           // scene data and state
    engine::Ref<engine::AudioSource> audio1;      // calm layer
    engine::Ref<engine::AudioSource> audio2;      // alert layer
    engine::Ref<engine::AudioSource> mapGeneral;  // ambient clips
    float audioStartVolume2 = 0;
    float mapGeneralStartVolume = 0;
    float speed = 1;
    int minTimeRandom = 0;
    int maxTimeRandom = 0;
    Clips map1, map2, map3, map4, map5, mapudenrwater;
    const Clips* thisMapClip = nullptr;
    bool alert = false;
    bool StatusBeforeEvent = false;

    static inline engine::Ref<SoundInGameManager> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

private:
    void TakeSources();
    void ScheduleNext();
    void SilenceAlert();

    std::optional<float> calmVolume;  // the calm layer's level when the first alert began
    engine::Routine alertFade;        // the running crossfade, or none
};
