#pragma once
// The hand-held sway of the first-person view: a slowly drifting 2-D noise
// value (`noise`) that the look controller adds to its aim and whose speed it
// sets from the zoom. It runs at the Global timeline's scale, so a stopped
// timeline (the kill-cam flight) freezes it, the base follow step included.

#include "engine/graphics/look_at_follower.h"
#include "engine/math/vector2.h"
#include "game/core/time_manager.h"
#include "game/core/timeline_membership.h"

class CamSway final : public engine::LookAtFollower, public ITime {
public:  // engine callbacks
    void OnActivated() override { SetTimeEvents(); }
    // Leaves the timeline, except while the application quits.
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }

public:  // the follow step
    void FollowTarget(float dt) override;

public:  // the Global timeline
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float scale) override;
    void SetTime(TimeManager::Timelines from, float scale) override;
    void SetTimeEvents();

public:                        // set in the scene
    float m_SwaySpeed = 0.5f;  // overwritten each frame by the look controller
    float m_BaseSwayAmount = 0.5f;

public:  // state
    engine::Vector2 noise;
    float time = 0;
    float speedMult = 1;
    bool isQuiting = false;
    bool swaying = false;  // moving since the look controller last stopped it

private:
    TimelineMembership membership;
};
