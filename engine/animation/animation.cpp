/*
 * Plays named clips on an object's transform tree, blending the states that play at once by
 * weight. The commands only change the states' flags, weights and times; the animation pass then
 * calls Advance, which moves time, applies one blended pose, stops what has ended and sends the
 * clips' events. That order matters, because event handlers may issue commands on this same
 * player. The lists of ended states and met events are scratch data, refilled on every Advance.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/animation_pass.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {

// Each state is duplicated, so the copy plays on its own time and weight. The scratch lists are
// left out because they point into the other player's states.
Animation::Animation(const Animation& other)
    : Component(other),
      defaultClip(other.defaultClip),
      playOnActivation(other.playOnActivation),
      wrap(other.wrap) {
    states.reserve(other.states.size());
    for (const auto& state : other.states) states.push_back(std::make_unique<AnimationState>(*state));
}

Animation::~Animation() = default;

// ------------------------------------------------------------------ engine callbacks

void Animation::OnConstruct() {
    AnimationPass::Enlist(*this, &Animation::AdvanceInPass);
}

void Animation::OnActivated() {
    // A player that is already playing, for instance one copied in mid-play, is left to go on.
    if (playOnActivation && defaultClip && !isPlaying()) Play();
}

void Animation::AdvanceInPass(Component& player, float deltaSeconds) {
    static_cast<Animation&>(player).Advance(deltaSeconds);
}

// ------------------------------------------------------------------ set-up

void Animation::SetClip(SharedClip value) {
    defaultClip = std::move(value);
    if (!defaultClip) return;
    // A clip already held under some name needs no second state. If another clip holds this clip's
    // name, that state is left alone here, and Play without a name replaces its clip later.
    for (const auto& state : states) {
        if (state->clip() == defaultClip) return;
    }
    if (State(defaultClip->name()) == nullptr) AddClip(defaultClip, defaultClip->name());
}

void Animation::AddClip(SharedClip clip, std::string name) {
    if (!clip) throw std::invalid_argument("Animation.AddClip: no clip for '" + name + "'");
    // Replacing the clip inside the state keeps its address and its playing flag, so pointers
    // given out by State stay valid and a playing state goes on with the new clip.
    if (AnimationState* existing = State(name)) {
        existing->stateClip = std::move(clip);
        existing->Rewind();
        return;
    }
    states.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

SharedClip Animation::GetClip(std::string_view name) const {
    const AnimationState* state = State(name);
    return state != nullptr ? state->clip() : nullptr;
}

// ------------------------------------------------------------------ commands

bool Animation::Play() {
    if (!defaultClip) return false;
    for (const auto& state : states) {
        // Compared by clip and not by name, as the default clip may have been added under another
        // name.
        if (state->clip() == defaultClip) return Play(state->name());
    }
    AddClip(defaultClip, defaultClip->name());
    return Play(defaultClip->name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* chosen = State(name);
    if (chosen == nullptr) {
        LogWarning("The animation state " + std::string(name) +
                   " could not be played because it couldn't be found!");
        return false;
    }
    // The chosen state is not rewound: playing one that already runs lets it continue from its
    // present time, only at full weight.
    for (const auto& state : states) {
        if (state.get() != chosen && state->playing) {
            state->playing = false;
            state->fading = false;
            state->Rewind();
        }
    }
    chosen->playing = true;
    chosen->fading = false;
    chosen->blendWeight = 1;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* chosen = State(name);
    if (chosen == nullptr) {
        LogWarning("The animation state " + std::string(name) +
                   " could not be played because it couldn't be found!");
        return;
    }
    // Written as a negation so that NaN is caught along with zero and negative lengths, before the
    // division below.
    if (!(fadeLength > 0)) {
        Play(name);
        return;
    }
    // Weight per second: a fade of 0.25 seconds gives a rate of 4. A state that starts at weight
    // 0.5 reaches its target in half that time.
    const float rate = 1 / fadeLength;
    for (const auto& state : states) {
        if (state.get() == chosen || !state->playing) continue;
        state->fading = true;
        state->fadeTarget = 0;
        state->fadeRate = rate;
    }
    // A state still fading out keeps its present weight and rises from there, which avoids a jump
    // in the pose.
    if (!chosen->playing) {
        chosen->playing = true;
        chosen->blendWeight = 0;
    }
    chosen->fading = true;
    chosen->fadeTarget = 1;
    chosen->fadeRate = rate;
}

void Animation::Stop() {
    for (const auto& state : states) {
        state->playing = false;
        state->fading = false;
        state->Rewind();
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = State(name)) {
        state->playing = false;
        state->fading = false;
        state->Rewind();
    }
}

// Applies the pose of the playing states without moving time, ending states or sending events.
void Animation::Sample() {
    SamplePlaying();
}

// ------------------------------------------------------------------ queries

bool Animation::isPlaying() const noexcept {
    return std::any_of(states.begin(), states.end(), [](const auto& state) { return state->playing; });
}

bool Animation::IsPlaying(std::string_view name) const noexcept {
    const AnimationState* state = State(name);
    return state != nullptr && state->playing;
}

// The player owns the state. States are held by pointer, so adding more does not move the ones
// already handed out.
AnimationState* Animation::State(std::string_view name) const noexcept {
    for (const auto& state : states) {
        if (state->name() == name) return state.get();
    }
    return nullptr;
}

std::vector<AnimationState*> Animation::States() const {
    std::vector<AnimationState*> all;
    all.reserve(states.size());
    for (const auto& state : states) all.push_back(state.get());
    return all;
}

// ------------------------------------------------------------------ the update

void Animation::Advance(float deltaSeconds) {
    endedStates.clear();
    metEvents.clear();
    metClips.clear();
    // 1. every playing state moves on; Once states that reach their end are noted
    for (const auto& state : states) {
        if (state->playing) AdvanceState(*state, deltaSeconds);
    }
    // 2. the pose, with ended states at their end
    SamplePlaying();
    // 3. ended states stop, so that the events' handlers see them stopped and may play again
    for (AnimationState* state : endedStates) {
        // Done only after sampling, since SamplePlaying skips stopped states and the final pose
        // would otherwise be lost.
        state->playing = false;
        state->fading = false;
        state->Rewind();
    }
    // 4. the events met, state by state in the order added, each in play order
    FireEvents();
}

void Animation::AdvanceState(AnimationState& state, float deltaSeconds) {
    // A state that has just faded out collects no more events and does not move on.
    if (Fade(state, deltaSeconds)) {
        endedStates.push_back(&state);  // faded out by a cross-fade
        return;
    }
    const double delta = static_cast<double>(deltaSeconds) * state.playSpeed;
    // With zero speed or a zero step the state stays playing, even when it stands at its end.
    if (delta == 0) return;
    const AnimationClip& clip = *state.stateClip;
    const WrapMode mode = EffectiveWrap(state);
    const bool looping = mode == WrapMode::Loop;
    const double length = clip.length();
    const double from = state.seconds;
    const double to = from + delta;
    // Events at the very start count only for a state that starts from its start.
    const bool includeFrom = state.fromSetTime && (delta > 0 ? from == 0 : from == length);
    const size_t before = metEvents.size();
    clip.CollectEvents(from, to, looping, includeFrom, metEvents);
    // The events are kept as plain pointers, so the clip is held too: a handler may replace it
    // through AddClip while events are still being sent.
    if (metEvents.size() > before) metClips.push_back(state.stateClip);
    state.seconds = to;
    // The next step starts where this one stopped, so events at that point must not count again.
    state.fromSetTime = false;
    // With length 0.35, a step from 0.3 to 0.4 ends a Once state; with negative speed, reaching 0
    // ends it. Other modes run until stopped or faded out.
    if (mode == WrapMode::Once && (delta > 0 ? to >= length : to <= 0)) endedStates.push_back(&state);
}

bool Animation::Fade(AnimationState& state, float deltaSeconds) noexcept {
    if (!state.fading) return false;
    state.blendWeight =
        Mathf::MoveTowards(state.blendWeight, state.fadeTarget, state.fadeRate * deltaSeconds);
    // Exact comparison works because MoveTowards returns the target itself once it is within one
    // step.
    if (state.blendWeight != state.fadeTarget) return false;
    state.fading = false;
    // True only for a finished fade to nothing; a finished fade-in plays on.
    return state.fadeTarget == 0;
}

// The state's own mode wins, then the player's, then the clip's.
WrapMode Animation::EffectiveWrap(const AnimationState& state) const noexcept {
    if (state.wrap != WrapMode::Default) return state.wrap;
    if (wrap != WrapMode::Default) return wrap;
    return state.stateClip->wrapMode();
}

void Animation::SamplePlaying() {
    // All states add to one weighted pose that is applied once, so that no state overwrites
    // another's result.
    pose.Clear();
    Transform& root = transform();
    for (const auto& state : states) {
        if (!state->playing) continue;
        const bool looping = EffectiveWrap(*state) == WrapMode::Loop;
        state->stateClip->Sample(root, state->seconds, looping, state->blendWeight, pose);
    }
    pose.Apply();
}

void Animation::FireEvents() {
    if (metEvents.empty()) return;
    GameObject& object = gameObject();
    for (const AnimationEvent* event : metEvents) {
        Engine::Guard(*this, "animation event",
                      [&] { object.SendMessage(event->functionName, event->argument); });
        // A handler may have destroyed this player, and then its event list must not be touched
        // again.
        if (!IsAlive()) return;
    }
}

}  // namespace engine
