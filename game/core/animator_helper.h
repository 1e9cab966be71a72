#pragma once
// Makes a state-machine animator run at one timeline's scale (0 while it is
// stopped), overwriting whatever speed it had.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/time_manager.h"
#include "game/core/timeline_membership.h"

class AnimatorHelper final : public engine::Component, public ITime {
public:  // engine callbacks
    // Registered on `timeline` while active (left in place during the quit).
    void OnActivated() override;
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }

public:  // the timeline
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

public:  // set in the scene
    TimeManager::Timelines timeline = TimeManager::Timelines::Global;
    engine::Ref<engine::Animator> _animator;

public:  // state
    bool isQuiting = false;

private:
    void SetSpeed(float speed);

    TimelineMembership membership;
};
