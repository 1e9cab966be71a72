#pragma once
// The base of the camera rigs that follow a target: it holds the target,
// can take the player's object (tagged "Player") as its target by itself, and
// calls the follow step FollowTarget(dt) at the moment its update mode
// chooses: each physics step (dt the fixed step), late in each frame (dt the
// frame's scaled time), or only on request (ManualUpdate). The step runs with
// or without a target; derived steps decide what to do without one.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Transform;

enum class FollowUpdate { PhysicsStep, LateFrame, OnRequest };

class TargetFollower : public Component {
public:  // engine callbacks; overrides call the base first
    void OnFirstFrame() override;
    void PhysicsStep() override;
    void LateFrameUpdate() override;

public:  // the follow step
    virtual void FollowTarget(float deltaSeconds) = 0;

public:  // commands
    virtual void SetTarget(Transform* newTarget);
    // Takes the first active object tagged "Player" as the target; keeps the
    // target it has when there is none.
    void FindAndTargetPlayer();
    // One follow step now with the frame's scaled time, whatever the update
    // mode (the mode OnRequest gets no other step).
    void ManualUpdate();

public:  // queries
    [[nodiscard]] Transform* Target() const noexcept { return target.Get(); }

public:  // settings, from the template
    Ref<Transform> target;
    bool autoTargetPlayer = false;  // look for the player while there is no active target
    FollowUpdate updateType = FollowUpdate::LateFrame;

private:
    void RunStep(float deltaSeconds);
};

}  // namespace engine
