#pragma once
// A follower that turns its object towards the target: yaw first, then pitch,
// each clamped to half its rotation range either side of the rotation the
// object had before its first frame, and eased towards the goal by critically
// damped smoothing with followSpeed as the smoothing time. Both angles are
// taken in the object's local space: the yaw about its up axis, the pitch as
// the target's elevation over the horizontal distance once turned by the yaw.

#include "engine/graphics/target_follower.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class LookAtFollower : public TargetFollower {
public:  // engine callbacks; overrides call the base first
    // The base's, then the current local rotation becomes the base rotation.
    void OnFirstFrame() override;

public:  // the follow step; nothing happens without a target
    void FollowTarget(float deltaSeconds) override;

public:  // settings, from the template
    // Degrees: x the whole pitch range, y the whole yaw range.
    Vector2 rotationRange{70, 70};
    float followSpeed = 1;  // seconds: the smoothing time

public:  // state
    // Current pitch (x) and yaw (y) offsets, degrees; z stays 0.
    Vector3 followAngles;
    Quaternion originalRotation;
    Vector3 followVelocity;  // of the smoothing, degrees per second

private:
    // The clamped pitch and yaw that would face the target from the base
    // rotation, as goals next to the current angles (the short way round).
    // Leaves the local rotation turned by the yaw.
    [[nodiscard]] Vector3 GoalAngles(const Transform& aim);
};

}  // namespace engine
