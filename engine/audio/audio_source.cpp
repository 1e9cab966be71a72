/*
 * Works out playback by clock arithmetic instead of advancing voices each frame. A voice keeps the
 * clock time and clip position it started from, and its present place follows from those, the
 * pitch and unscaled time. One main voice serves Play and its delayed forms, a list holds the
 * one-shots, and both share one pause state. Ended voices stay until RetireEndedVoices drops them,
 * so queries test for the end themselves.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_pass.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace engine {

// Only the component base and the settings are copied; voices, pause state and pending start are
// not taken over, so a copy does not continue the other's playback.
AudioSource::AudioSource(const AudioSource& other) : Component(other), settings(other.settings) {}

// ---- engine callbacks ----

void AudioSource::OnConstruct() {
    AudioPass::Enlist(*this);
}

void AudioSource::OnActivated() {
    if (settings.playOnAwake && settings.clip) Play();
}

void AudioSource::OnDeactivated() {
    Stop();
}

// ---- the clock ----

double AudioSource::Now() noexcept {
    return Time::unscaledTime();
}

double AudioSource::VoiceClock() const noexcept {
    // A paused source reads a frozen clock, which holds every voice's position still.
    return paused ? pausedClock : Now();
}

double AudioSource::PositionOf(const Voice& voice) const noexcept {
    // A delayed voice has its start in the future; the floor of 0 keeps it at its start position
    // until then.
    const double elapsed = std::max(0.0, VoiceClock() - voice.startClock);
    // Only the size of the pitch counts, so a negative pitch also moves forward. From position 2,
    // after 3 seconds at pitch 1.5, the place is 6.5.
    return voice.startPosition + elapsed * std::fabs(settings.pitch);
}

bool AudioSource::HasEnded(const Voice& voice, bool looping) const noexcept {
    // A zero-length clip is left out, or a looping one would never end.
    if (looping && voice.clip->length() > 0) return false;
    return HasStarted(voice) && PositionOf(voice) >= voice.clip->length();
}

// ---- playback ----

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    LogWarning(std::string("Can not ") + what + " a disabled audio source (\"" + name() + "\")");
    return false;
}

void AudioSource::Play() {
    PlayAfter(0);
}

void AudioSource::PlayAfterSamples(std::uint64_t delaySamples) {
    if (!settings.clip) return;
    // The count is turned into seconds at the clip's own rate: 22050 samples at 44100 are 0.5
    // seconds.
    PlayAfter(static_cast<double>(delaySamples) / settings.clip->frequency());
}

void AudioSource::PlayDelayed(float delaySeconds) {
    PlayAfter(std::max(0.0f, delaySeconds));
}

void AudioSource::PlayAfter(double delaySeconds) {
    if (!CanPlay("play") || !settings.clip) return;
    // With a paused main voice, Play continues it instead of restarting. With only one-shots
    // paused, they resume and a new main voice starts as well; the delay is added to the resumed
    // voices too.
    if (paused) {
        Resume(delaySeconds);
        if (main) return;
    }
    StartMain(delaySeconds);
}

void AudioSource::StartMain(double delaySeconds) {
    RetireEndedVoices();
    settings.clip->LoadForPlay();
    // Replaces any main voice still playing. The place left by SetTime is used for this start only
    // and then cleared.
    main = Voice{settings.clip, Now() + delaySeconds, pendingStartSeconds, 1.0f};
    pendingStartSeconds = 0;
}

// A voice started at 10, paused at 14 and resumed at 20 gets a shift of 6: its start becomes 16
// and its elapsed time is 4 again.
void AudioSource::Resume(double extraDelaySeconds) {
    // Shifting every start by the time spent paused keeps each voice's place
    // and any delay that was still to run.
    const double shift = Now() - pausedClock + extraDelaySeconds;
    paused = false;
    if (main) main->startClock += shift;
    for (Voice& voice : oneShots) voice.startClock += shift;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("play a one-shot on")) return;
    if (!clip) {
        LogWarning("PlayOneShot was called with no audio clip (\"" + name() + "\")");
        return;
    }
    RetireEndedVoices();
    clip->LoadForPlay();
    // On a paused source the voice waits for the resume, as the others do.
    oneShots.push_back(Voice{std::move(clip), VoiceClock(), 0, volumeScale});
}

void AudioSource::Stop() {
    main.reset();
    oneShots.clear();
    paused = false;
    // A place set for the next Play is dropped too, so that Play begins at 0.
    pendingStartSeconds = 0;
}

void AudioSource::Pause() {
    // Ended voices go first, so a source with nothing left to play does not become paused. A
    // second Pause returns early and keeps the first frozen clock.
    RetireEndedVoices();
    if (paused || (!main && oneShots.empty())) return;
    paused = true;
    pausedClock = Now();
}

void AudioSource::UnPause() {
    if (paused) Resume(0);
}

// The object's lifetime is converted to scaled time: a 2 second clip at time scale 0.5 gets 1
// scaled second, which lasts 2 real ones.
void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume) {
    if (!clip) {
        LogWarning("PlayClipAtPoint was called with no audio clip");
        return;
    }
    GameObject& object = GameObject::Create("One shot audio");
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetSpatialBlend(1);
    source.SetVolume(volume);
    source.Play();
    // Destruction runs on scaled time; a stopped clock would keep the object forever.
    Destroy(object, clip->length() * std::max(Time::timeScale(), 0.01f));
}

// ---- playback state ----

bool AudioSource::isPlaying() const noexcept {
    // False while paused and while a delayed start is still to come, although a main voice exists
    // in both cases.
    return main && !paused && HasStarted(*main) && !HasEnded(*main, settings.loop);
}

float AudioSource::time() const noexcept {
    // With no main voice this reads back the place SetTime stored for the next Play.
    if (!main) return static_cast<float>(pendingStartSeconds);
    if (HasEnded(*main, settings.loop)) return 0;
    const double position = PositionOf(*main);
    const double length = main->clip->length();
    // The position itself keeps growing over the passes: 7.5 in a looping 3 second clip reads as
    // 1.5.
    if (settings.loop && length > 0) return static_cast<float>(std::fmod(position, length));
    return static_cast<float>(position);
}

void AudioSource::SetTime(float seconds) {
    if (!settings.clip) return;
    const double clamped = Mathf::Clamp(seconds, 0.0f, settings.clip->length());
    // Dropping an ended main voice first makes the new place count for the next Play instead of
    // reviving that voice.
    RetireEndedVoices();
    if (!main) {
        pendingStartSeconds = clamped;
        return;
    }
    // A delayed voice keeps its start and begins at the new place.
    if (HasStarted(*main)) main->startClock = VoiceClock();
    main->startPosition = clamped;
}

std::vector<PlayingOneShot> AudioSource::playingOneShots() const {
    std::vector<PlayingOneShot> playing;
    for (const Voice& voice : oneShots) {
        // This const query cannot retire voices, so it skips the ended ones.
        if (HasEnded(voice, false)) continue;
        playing.push_back({voice.clip, voice.volumeScale, static_cast<float>(PositionOf(voice))});
    }
    return playing;
}

// ---- settings ----

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    // Setting the same clip again leaves its playback undisturbed.
    if (value == settings.clip) return;
    settings.clip = std::move(value);
    main.reset();
    pendingStartSeconds = 0;
    // The one-shots outlive a clip change; the pause is lifted only when no voice is left to hold.
    if (paused && oneShots.empty()) paused = false;
}

void AudioSource::SetVolume(float value) {
    settings.volume = Mathf::Clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    // Must come before the new pitch is stored, because PositionOf applies the current pitch to
    // all the elapsed time. After 4 seconds at pitch 1, a change to 2 would otherwise jump the
    // place from 4 to 8.
    Rebase();
    settings.pitch = Mathf::Clamp(value, -3.0f, 3.0f);
}

void AudioSource::SetLoop(bool value) {
    // Ending a loop counts from the pass it is in: wrap the place first.
    if (settings.loop && !value && main && main->clip->length() > 0) {
        Rebase();
        main->startPosition = std::fmod(main->startPosition, static_cast<double>(main->clip->length()));
    }
    // Runs under the old loop setting: a voice that ended unlooped is dropped before looping could
    // bring it back.
    RetireEndedVoices();
    settings.loop = value;
}

void AudioSource::SetSpatialBlend(float value) {
    settings.spatialBlend = Mathf::Clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float value) {
    settings.minDistance = std::max(0.0f, value);
    // Raising the minimum pushes the maximum up with it, while SetMaxDistance stops at the
    // minimum, so the range never inverts.
    settings.maxDistance = std::max(settings.maxDistance, settings.minDistance);
}

void AudioSource::SetMaxDistance(float value) {
    settings.maxDistance = std::max(value, settings.minDistance);
}

void AudioSource::SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve) {
    // A type outside the table makes at() throw std::out_of_range.
    settings.curves.at(static_cast<size_t>(type)) = std::move(curve);
}

const AnimationCurve& AudioSource::GetCustomCurve(AudioSourceCurveType type) const {
    return settings.curves.at(static_cast<size_t>(type));
}

void AudioSource::SetPriority(int value) {
    settings.priority = std::clamp(value, 0, 256);
}

// ---- voice bookkeeping ----

void AudioSource::Rebase() {
    const double clock = VoiceClock();
    auto rebase = [&](Voice& voice) {
        // A voice still waiting keeps its start clock, or its remaining delay would be lost.
        if (!HasStarted(voice)) return;
        voice.startPosition = PositionOf(voice);
        voice.startClock = clock;
    };
    if (main) rebase(*main);
    std::for_each(oneShots.begin(), oneShots.end(), rebase);
}

void AudioSource::RetireEndedVoices() {
    if (main && HasEnded(*main, settings.loop)) main.reset();
    // One-shots are tested as not looping, whatever the source's loop setting.
    std::erase_if(oneShots, [&](const Voice& voice) { return HasEnded(voice, false); });
    if (paused && !main && oneShots.empty()) paused = false;
}

}  // namespace engine
