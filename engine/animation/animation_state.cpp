/*
 * Changes a state's play position and playing flag; placing the time by hand also marks it as not
 * yet advanced.
 */
#include "engine/animation/animation_state.h"

#include <stdexcept>

namespace engine {

AnimationState::AnimationState(std::string name, SharedClip clip)
    : stateName(std::move(name)), stateClip(std::move(clip)) {
    if (!stateClip) throw std::invalid_argument("Animation state '" + stateName + "' needs a clip");
}

void AnimationState::SetTime(float value) noexcept {
    seconds = value;
    fromSetTime = true;
}

void AnimationState::SetEnabled(bool value) noexcept {
    playing = value;
    // Stopping drops a fade under way, but keeps the time and the weight.
    if (!value) fading = false;
}

void AnimationState::Rewind() noexcept {
    seconds = 0;
    fromSetTime = true;
}

}  // namespace engine
