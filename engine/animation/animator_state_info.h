#pragma once
// What an animator reports about a state that plays on one of its layers.

#include <string_view>

namespace engine {

// The animator's name hash: FNV-1a over the UTF-8 bytes, read as a signed 32-bit number. The
// game compares hashes it makes with this same function, so only its stability matters.
[[nodiscard]] constexpr int StringToHash(std::string_view text) noexcept {
    unsigned hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

struct AnimatorStateInfo {
    int fullPathHash = 0;   // of "Layer.State"
    int shortNameHash = 0;  // of "State"
    int nameHash = 0;       // the full path's hash, as the engine reports it
    int tagHash = 0;
    // Passes through the state: 0.5 halfway through the first, 2.25 a quarter into the third.
    // It keeps growing after the end, also for a clip that does not loop.
    float normalizedTime = 0;
    float length = 0;  // seconds one pass takes at the state's own rate (speed x multiplier)
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;

    // True for the state's short name or its full path.
    [[nodiscard]] bool IsName(std::string_view name) const noexcept {
        const int hash = StringToHash(name);
        return hash == fullPathHash || hash == shortNameHash;
    }
    [[nodiscard]] bool IsTag(std::string_view tag) const noexcept { return StringToHash(tag) == tagHash; }
};

}  // namespace engine
