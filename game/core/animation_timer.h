#pragma once
// Makes the legacy clip that is playing follow one timeline's scale: 0 while
// the timeline is stopped, its scale otherwise. With no clip playing a
// change is ignored; clips that are not playing keep their speed.

#include <string>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/time_manager.h"
#include "game/core/timeline_membership.h"

class AnimationTimer final : public engine::Component, public ITime {
public:  // engine callbacks
    // Registered on `timeline` while active (left in place during the quit).
    void OnActivated() override;
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }

public:  // the timeline
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

public:  // commands and queries
    void ChangeCurrentAnimSpeed(float speed);
    // The first playing state in the player's order; empty when none plays.
    [[nodiscard]] std::string GetCurrentPlayingAnimationClip() const;

public:  // set in the scene
    TimeManager::Timelines timeline = TimeManager::Timelines::Global;
    engine::Ref<engine::Animation> anim;

public:  // state
    bool isQuiting = false;

private:
    TimelineMembership membership;
};
