/*
 * Passes each call from the joined timeline to the animator as a speed, with a stop sent as 0;
 * without an animator the call is ignored.
 */
#include "game/core/animator_helper.h"

void AnimatorHelper::OnActivated() {
    membership.Join(timeline, *this);
}

void AnimatorHelper::OnDeactivated() {
    if (isQuiting) return;
    membership.Leave(*this);
}

void AnimatorHelper::StopTime(TimeManager::Timelines /*from*/) {
    SetSpeed(0);
}

void AnimatorHelper::StartTime(TimeManager::Timelines /*from*/, float time) {
    SetSpeed(time);
}

void AnimatorHelper::SetTime(TimeManager::Timelines /*from*/, float time) {
    SetSpeed(time);
}

void AnimatorHelper::SetSpeed(float speed) {
    if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(speed);
}
