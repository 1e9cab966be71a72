#pragma once
// The legacy clip player: named clip states played one at a time (or a few while a cross-fade
// blends them), advanced in the frame's Animation phase by the scaled frame time times each
// state's speed. Play never rewinds; Stop does. A state that plays Once stops when it reaches
// its end (its last events fire first) and isPlaying is false from that frame's Animation
// phase on; a ClampForever state holds its end and keeps playing. Clip events are calls by name
// on this object; a jump (SetTime, Stop, Sample) fires none.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/pose_blend.h"
#include "engine/core/component.h"

namespace engine {

class Animation final : public Component {
public:
    Animation() = default;
    Animation(const Animation& other);  // copies the states with their settings and times
    ~Animation() override;

public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;  // plays the default clip when asked to play automatically

public:  // set-up
    [[nodiscard]] const SharedClip& clip() const noexcept { return defaultClip; }
    // The default clip; a state named after it is added when none holds it.
    void SetClip(SharedClip value);
    [[nodiscard]] bool playAutomatically() const noexcept { return playOnActivation; }
    void SetPlayAutomatically(bool value) noexcept { playOnActivation = value; }
    [[nodiscard]] WrapMode wrapMode() const noexcept { return wrap; }
    void SetWrapMode(WrapMode value) noexcept { wrap = value; }  // for states left at Default
    // Adds a state of that name, or gives an existing one the new clip (its time restarts).
    void AddClip(SharedClip clip, std::string name);
    [[nodiscard]] SharedClip GetClip(std::string_view name) const;

public:  // commands
    // Plays the state alone (the others stop) from where it is. False, with a warning, when
    // there is no such state; Play() plays the default clip and is false without one.
    bool Play();
    bool Play(std::string_view name);
    // Fades the state in and every other playing state out over `fadeLength` seconds; those
    // stop when they have faded out.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    // Poses the object from the playing states at their present times, without advancing.
    void Sample();

public:  // queries
    [[nodiscard]] bool isPlaying() const noexcept;
    [[nodiscard]] bool IsPlaying(std::string_view name) const noexcept;
    // The state of that name (the engine's animation[name]), or none.
    [[nodiscard]] AnimationState* State(std::string_view name) const noexcept;
    [[nodiscard]] std::vector<AnimationState*> States() const;  // in the order added

private:
    static void AdvanceInPass(Component& player, float deltaSeconds);
    void Advance(float deltaSeconds);
    void AdvanceState(AnimationState& state, float deltaSeconds);
    // True when the state has just faded out.
    static bool Fade(AnimationState& state, float deltaSeconds) noexcept;
    [[nodiscard]] WrapMode EffectiveWrap(const AnimationState& state) const noexcept;
    void SamplePlaying();
    void FireEvents();

    // set-up
    SharedClip defaultClip;
    bool playOnActivation = true;
    WrapMode wrap = WrapMode::Default;
    std::vector<std::unique_ptr<AnimationState>> states;
    // the update under way
    std::vector<AnimationState*> endedStates;
    std::vector<const AnimationEvent*> metEvents;
    std::vector<SharedClip> metClips;  // keeps the events' clips alive while handlers run
    PoseBlend pose;
};

}  // namespace engine
