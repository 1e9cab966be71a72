#pragma once
// A sound emitter on a scene object. Nothing is heard, but every playback
// state is real and follows the engine's unscaled virtual clock, which moves
// only at the start of each frame: a clip started at clock t plays until
// t + length ÷ |pitch|, so isPlaying, time and the one-shots answer the same
// in every phase of a frame. See engine/audio/README.md for the decisions.

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };
enum class AudioSourceCurveType { CustomRolloff, SpatialBlend, ReverbZoneMix, Spread };

// A one-shot voice that still sounds.
struct PlayingOneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float time = 0;  // seconds into its clip
};

class AudioSource final : public Component {
public:
    AudioSource() = default;
    // Copies the settings; a copy starts silent, as a fresh instance does.
    AudioSource(const AudioSource& other);

public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;    // plays the clip when playOnAwake is set
    void OnDeactivated() override;  // stops every voice, one-shots included

public:  // playback
    // From the start of the clip, or from the offset set through SetTime while
    // stopped. On a playing source it starts over; on a paused one it resumes
    // where it paused. A disabled source refuses with a warning; without a
    // clip nothing happens.
    void Play();
    // Starts `delaySamples` samples of the clip's rate later. Only unsigned
    // counts are taken, so that a delay in seconds cannot slip in here.
    template <std::unsigned_integral Samples>
    void Play(Samples delaySamples) {
        PlayAfterSamples(static_cast<std::uint64_t>(delaySamples));
    }
    void PlayDelayed(float delaySeconds);
    // A voice of its own beside the clip; several overlap. It follows the
    // source's pitch, pause and stop, but never makes isPlaying true.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Cuts the clip and every one-shot; a delayed start is cancelled.
    void Stop();
    // Freezes every voice, a delay still to run included; UnPause goes on
    // from there. Both do nothing when there is nothing to pause or resume.
    void Pause();
    void UnPause();
    // A temporary object "One shot audio" at `position` plays `clip` fully 3-D
    // and is destroyed once the clip has played.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1);

public:  // playback state
    // The clip sounds: started, its delay over, not paused, not at its end.
    [[nodiscard]] bool isPlaying() const noexcept;
    // Seconds into the clip (looping wraps); 0 when stopped, unless an offset
    // for the next Play was set.
    [[nodiscard]] float time() const noexcept;
    // Jumps the clip to `seconds`, clamped to [0, length]; on a stopped source,
    // the offset the next Play starts from.
    void SetTime(float seconds);
    [[nodiscard]] std::vector<PlayingOneShot> playingOneShots() const;

public:  // settings
    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const noexcept { return settings.clip; }
    // Another clip stops the current one (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> value);
    [[nodiscard]] float volume() const noexcept { return settings.volume; }
    void SetVolume(float value);  // clamped to [0, 1]
    [[nodiscard]] float pitch() const noexcept { return settings.pitch; }
    void SetPitch(float value);  // clamped to [-3, 3]; the voices keep their place
    [[nodiscard]] bool loop() const noexcept { return settings.loop; }
    void SetLoop(bool value);
    [[nodiscard]] bool mute() const noexcept { return settings.mute; }
    void SetMute(bool value) noexcept { settings.mute = value; }
    [[nodiscard]] bool playOnAwake() const noexcept { return settings.playOnAwake; }
    void SetPlayOnAwake(bool value) noexcept { settings.playOnAwake = value; }
    [[nodiscard]] float spatialBlend() const noexcept { return settings.spatialBlend; }
    void SetSpatialBlend(float value);  // clamped to [0, 1]: 0 is 2-D, 1 fully 3-D
    [[nodiscard]] float minDistance() const noexcept { return settings.minDistance; }
    void SetMinDistance(float value);
    [[nodiscard]] float maxDistance() const noexcept { return settings.maxDistance; }
    void SetMaxDistance(float value);
    [[nodiscard]] AudioRolloffMode rolloffMode() const noexcept { return settings.rolloffMode; }
    void SetRolloffMode(AudioRolloffMode value) noexcept { settings.rolloffMode = value; }
    void SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve);
    [[nodiscard]] const AnimationCurve& GetCustomCurve(AudioSourceCurveType type) const;
    [[nodiscard]] const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const noexcept {
        return settings.output;
    }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> value) {
        settings.output = std::move(value);
    }
    [[nodiscard]] int priority() const noexcept { return settings.priority; }
    void SetPriority(int value);  // clamped to [0, 256]; 0 is the highest

public:  // the frame's audio pass
    // Retires voices that have ended. What the source reports never depends
    // on it: every query works out the state from the clock.
    void RetireEndedVoices();

private:
    // A voice plays its clip from `startPosition` seconds on, starting at
    // `startClock` on the audio clock (a later clock is a delay still to run).
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double startClock = 0;
        double startPosition = 0;
        float volumeScale = 1;
    };
    struct Settings {
        std::shared_ptr<AudioClip> clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool mute = false;
        bool playOnAwake = true;  // the engine's default for a new source
        float spatialBlend = 0;
        float minDistance = 1;
        float maxDistance = 500;
        AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
        std::array<AnimationCurve, 4> curves;  // by AudioSourceCurveType
        std::shared_ptr<AudioMixerGroup> output;
        int priority = 128;
    };

    [[nodiscard]] static double Now() noexcept;
    // The clock the voices read: frozen at the pause while paused.
    [[nodiscard]] double VoiceClock() const noexcept;
    [[nodiscard]] double PositionOf(const Voice& voice) const noexcept;
    [[nodiscard]] bool HasStarted(const Voice& voice) const noexcept {
        return VoiceClock() >= voice.startClock;
    }
    [[nodiscard]] bool HasEnded(const Voice& voice, bool looping) const noexcept;
    [[nodiscard]] bool CanPlay(const char* what) const;
    void PlayAfterSamples(std::uint64_t delaySamples);
    void PlayAfter(double delaySeconds);
    void StartMain(double delaySeconds);
    void Resume(double extraDelaySeconds);
    // Each voice goes on from where it is now, so that a change of pitch
    // applies from this moment only.
    void Rebase();

    Settings settings;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
    bool paused = false;
    double pausedClock = 0;
    double pendingStartSeconds = 0;  // an offset set while stopped, for the next Play
};

}  // namespace engine
