#pragma once
// One clip of a legacy clip player, addressed by name: where it is, how fast and how it wraps.
// The player (Animation) owns its states; a state pointer lives as long as its player.

#include <string>

#include "engine/animation/animation_clip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, SharedClip clip);

public:  // queries
    [[nodiscard]] const std::string& name() const noexcept { return stateName; }
    [[nodiscard]] const SharedClip& clip() const noexcept { return stateClip; }
    [[nodiscard]] float time() const noexcept {
        return static_cast<float>(seconds);
    }  // seconds; grows past the end when it loops
    [[nodiscard]] float normalizedTime() const noexcept {
        return static_cast<float>(seconds / stateClip->length());
    }
    [[nodiscard]] float length() const noexcept { return stateClip->length(); }
    [[nodiscard]] float speed() const noexcept { return playSpeed; }
    [[nodiscard]] WrapMode wrapMode() const noexcept { return wrap; }
    [[nodiscard]] bool enabled() const noexcept { return playing; }  // playing
    [[nodiscard]] float weight() const noexcept { return blendWeight; }

public:  // commands
    // A jump: the events between the old and the new time do not fire.
    void SetTime(float value) noexcept;
    void SetNormalizedTime(float value) noexcept { SetTime(value * stateClip->length()); }
    void SetSpeed(float value) noexcept { playSpeed = value; }  // below 0 plays backwards
    void SetWrapMode(WrapMode value) noexcept { wrap = value; }
    // Plays (or stops) this state alone, leaving the others as they are; the time is kept.
    void SetEnabled(bool value) noexcept;
    void SetWeight(float value) noexcept { blendWeight = value; }

private:
    friend class Animation;
    void Rewind() noexcept;

    std::string stateName;
    SharedClip stateClip;
    double seconds = 0;
    float playSpeed = 1;
    WrapMode wrap = WrapMode::Default;
    bool playing = false;
    float blendWeight = 1;
    bool fromSetTime = true;  // placed by a jump or a rewind and not advanced since
    // a cross-fade under way
    bool fading = false;
    float fadeTarget = 0;
    float fadeRate = 0;  // weight per second
};

}  // namespace engine
