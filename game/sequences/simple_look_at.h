#pragma once
// The kill-cam rig's riding look: turns its object towards the target (the
// bullet model) with a range-limited, critically damped look. Yaw comes first
// and pitch is measured after it; both are offsets from the base rotation.

#include "engine/graphics/target_follower.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

class SimpleLookAt final : public engine::TargetFollower {
public:  // engine callbacks
    // The base's, then the current local rotation becomes the base rotation.
    void OnFirstFrame() override;

public:  // the follow step; nothing happens without a target
    void FollowTarget(float deltaSeconds) override;

public:  // commands
    // Faces the target at once, undamped, and keeps the result as the new
    // base rotation.
    void InstantLookAt();

public:                                       // settings, from the template
    engine::Vector2 m_RotationRange{70, 70};  // degrees: x the whole pitch range, y the whole yaw range
    float m_FollowSpeed = 1;                  // seconds: the smoothing time

public:                              // state
    engine::Vector3 m_FollowAngles;  // degrees: pitch (x), yaw (y) offsets
    engine::Quaternion m_OriginalRotation = engine::Quaternion::identity();
    engine::Vector3 m_FollowVelocity;

private:
    // Clamped goal angles next to the current ones (the short way round).
    // Leaves the local rotation turned by the yaw.
    [[nodiscard]] engine::Vector3 GoalAngles(const engine::Transform& aim);
    void ApplyAngles();
};
