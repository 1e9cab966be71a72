/*
 * Joins a timeline while active and turns its stop, start and scale calls into one speed change on
 * the current clip.
 */
#include "game/core/animation_timer.h"

#include "engine/animation/animation_state.h"

void AnimationTimer::OnActivated() {
    membership.Join(timeline, *this);
}

void AnimationTimer::OnDeactivated() {
    if (isQuiting) return;
    membership.Leave(*this);
}

void AnimationTimer::StopTime(TimeManager::Timelines /*from*/) {
    ChangeCurrentAnimSpeed(0);
}

void AnimationTimer::StartTime(TimeManager::Timelines /*from*/, float time) {
    ChangeCurrentAnimSpeed(time);
}

void AnimationTimer::SetTime(TimeManager::Timelines /*from*/, float time) {
    ChangeCurrentAnimSpeed(time);
}

// The name comes from the player's own list of states, so the lookup below finds a state. When
// several are enabled, only the first changes speed.
void AnimationTimer::ChangeCurrentAnimSpeed(float speed) {
    engine::Animation* clips = anim.Get();
    if (clips == nullptr || !clips->isPlaying()) return;
    const std::string playing = GetCurrentPlayingAnimationClip();
    if (playing.empty()) return;
    clips->State(playing)->SetSpeed(speed);
}

// Goes by the enabled flag, so the result can be empty even though the player exists.
std::string AnimationTimer::GetCurrentPlayingAnimationClip() const {
    const engine::Animation* clips = anim.Get();
    if (clips == nullptr) return "";
    for (const engine::AnimationState* state : clips->States()) {
        if (state->enabled()) return state->name();
    }
    return "";
}
