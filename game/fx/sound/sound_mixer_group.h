#pragma once
// The routing targets of every game sound and the three volume levels the
// game moves in a mission: music, enemies and background duck under the
// scope, come back when it closes or a kill cam starts, and the background
// fades down at the post-game. Two parallel sets of groups, normal and
// underwater, chosen by the mission's underwater flag.

#include <memory>
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"

class SoundMixerGroup final : public engine::Component {
public:                             // engine callbacks
    void OnConstruct() override;    // publishes Instance
    void OnActivated() override;    // subscribes the scope, kill-cam, post-game, Init and Reset handlers
    void OnDeactivated() override;  // and removes them

public:  // the three exposed levels: read from the running mission's set, written to both
    [[nodiscard]] float musicVolume() const;
    [[nodiscard]] float enemiesVolume() const;
    [[nodiscard]] float bgVolume() const;
    void SetMusicVolume(float value);
    void SetEnemiesVolume(float value);
    void SetBgVolume(float value);

public:  // routing: the group of the running mission's set
    [[nodiscard]] std::shared_ptr<engine::AudioMixerGroup> enemies() const;
    [[nodiscard]] std::shared_ptr<engine::AudioMixerGroup> weapon() const;
    [[nodiscard]] std::shared_ptr<engine::AudioMixerGroup> music() const;
    [[nodiscard]] std::shared_ptr<engine::AudioMixerGroup> bgSounds() const;
    [[nodiscard]] std::shared_ptr<engine::AudioMixerGroup> sfx() const;

public:  // operations
    void InitMixer();
    void ScopeOn();   // ignored after the post-game began
    void ScopeOff();  // ignored after the post-game began
    void PostGame();
    void ResetMixer();

public:  // the ducking routines; starting one stops the one running
    engine::Routine ScopeOnIE();
    engine::Routine ScopeOffIE();
    engine::Routine MutePostGame();

public:
    static inline engine::Ref<SoundMixerGroup> Instance;
    static inline EventExtensions::EventDelegate<> Init;
    static inline EventExtensions::EventDelegate<> StartLoader;
    static inline EventExtensions::EventDelegate<> EndLoader;
    static inline EventExtensions::EventDelegate<> Reset;
    static void ResetForTesting();

    static constexpr std::string_view kVolumeMusic = "VolumeMusic";
    static constexpr std::string_view kVolumeEnemies = "VolumeEnemies";
    static constexpr std::string_view kVolumeBg = "VolumeBg";

    std::shared_ptr<engine::AudioMixerGroup> enemisNormal;
    std::shared_ptr<engine::AudioMixerGroup> enemisUnderwater;
    std::shared_ptr<engine::AudioMixerGroup> weaponNormal;
    std::shared_ptr<engine::AudioMixerGroup> weaponUnderwater;
    std::shared_ptr<engine::AudioMixerGroup> musicNormal;
    std::shared_ptr<engine::AudioMixerGroup> musicUnderwater;
    std::shared_ptr<engine::AudioMixerGroup> bgSoundsNormal;
    std::shared_ptr<engine::AudioMixerGroup> bgSoundsUnderwater;
    std::shared_ptr<engine::AudioMixerGroup> sfxNormal;
    std::shared_ptr<engine::AudioMixerGroup> sfxUnderwater;
    float minMusic = 0;
    float minEnemis = 0;
    float minBg = 0;
    float maxMusic = 0;
    float maxEnemis = 0;
    float maxBg = 0;
    bool end = false;  // the mission ended: the scope neither ducks nor restores
    // The mission's underwater flag as InitMixer found it: the restore that
    // leaving a mission starts runs on after the mission's objects are gone.
    bool underwater = false;
    // The full levels come once from the mixer's own values: a later InitMixer
    // may run while ducked and would otherwise take the ducked levels as full.
    bool fullLevelsTaken = false;

private:
    struct Targets {
        float music, enemies, bg;
        bool moveMusic, moveEnemies;
    };
    [[nodiscard]] const std::shared_ptr<engine::AudioMixerGroup>& Pick(
        const std::shared_ptr<engine::AudioMixerGroup>& normal,
        const std::shared_ptr<engine::AudioMixerGroup>& under) const;
    [[nodiscard]] float Read(const std::shared_ptr<engine::AudioMixerGroup>& normal,
                             const std::shared_ptr<engine::AudioMixerGroup>& under,
                             std::string_view parameter) const;
    static void Write(const std::shared_ptr<engine::AudioMixerGroup>& normal,
                      const std::shared_ptr<engine::AudioMixerGroup>& under, std::string_view parameter,
                      float value);
    void StartDuck(engine::Routine (SoundMixerGroup::*routine)());
    engine::Routine Duck(Targets targets, float ratePerSecond);

    engine::Routine duck;  // the one ducking routine running, or none
};
