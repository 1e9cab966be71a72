#pragma once
// Sound content: its name, its length and its sample layout. No
// sample is decoded or heard; whether the data is loaded is a real state that
// content sets up and the game moves and reads. Clips are made by content
// and shared between sources, as asset references are.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:  // creation
    // Throws std::invalid_argument for a negative or non-finite length, or a
    // frequency or channel count below 1. With `preloadAudioData` the data is
    // loaded from the start; without it, until LoadAudioData or a first play.
    [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds,
                                                           int frequency = 44100, int channels = 2,
                                                           bool preloadAudioData = true);

public:  // commands
    // Loads the data now; true, since nothing can fail to decode here.
    bool LoadAudioData();

public:  // queries
    [[nodiscard]] const std::string& name() const noexcept { return clipName; }
    [[nodiscard]] float length() const noexcept { return lengthSeconds; }
    // Sample frames per channel: length × frequency, rounded.
    [[nodiscard]] std::int64_t samples() const noexcept { return sampleFrames; }
    [[nodiscard]] int frequency() const noexcept { return sampleRate; }
    [[nodiscard]] int channels() const noexcept { return channelCount; }
    [[nodiscard]] bool preloadAudioData() const noexcept { return preload; }
    [[nodiscard]] AudioDataLoadState loadState() const noexcept { return state; }
    // How often LoadAudioData was asked for: the game preloads clips ahead of use.
    [[nodiscard]] int loadAudioDataCalls() const noexcept { return loadCalls; }

private:
    friend class AudioSource;
    AudioClip() = default;
    // A play loads unloaded data on the spot, as engines do; it is not a LoadAudioData call.
    void LoadForPlay() noexcept { state = AudioDataLoadState::Loaded; }

    std::string clipName;
    float lengthSeconds = 0;
    std::int64_t sampleFrames = 0;
    int sampleRate = 44100;
    int channelCount = 2;
    bool preload = true;
    AudioDataLoadState state = AudioDataLoadState::Unloaded;
    int loadCalls = 0;
};

}  // namespace engine
