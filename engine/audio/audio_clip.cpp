/*
 * Builds clips from checked values and tracks whether their data counts as loaded; the checks run
 * before anything is allocated.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency,
                                             int channels, bool preloadAudioData) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0) {
        throw std::invalid_argument("Audio clip \"" + name + "\" needs a finite length of 0 seconds or more");
    }
    if (frequency < 1 || channels < 1) {
        throw std::invalid_argument("Audio clip \"" + name +
                                    "\" needs a frequency and a channel count of 1 or more");
    }
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->clipName = std::move(name);
    clip->lengthSeconds = lengthSeconds;
    // The product is taken in double, as a float cannot hold every whole number above 16,777,216;
    // 1.5 seconds at 44100 gives 66150.
    clip->sampleFrames = std::llround(static_cast<double>(lengthSeconds) * frequency);
    clip->sampleRate = frequency;
    clip->channelCount = channels;
    clip->preload = preloadAudioData;
    clip->state = preloadAudioData ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded;
    return clip;
}

bool AudioClip::LoadAudioData() {
    // Counted even when the data is already loaded.
    ++loadCalls;
    state = AudioDataLoadState::Loaded;
    return true;
}

}  // namespace engine
