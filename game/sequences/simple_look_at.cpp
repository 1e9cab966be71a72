/*
 * Turns an object towards its target by keeping two offset angles, pitch and yaw, from a base
 * rotation. Each follow step returns the object to that base, measures the clamped goal angles,
 * eases the stored angles towards them and writes the rotation back.
 */
#include "game/sequences/simple_look_at.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void SimpleLookAt::OnFirstFrame() {
    TargetFollower::OnFirstFrame();
    m_OriginalRotation = transform().localRotation();
}

engine::Vector3 SimpleLookAt::GoalAngles(const engine::Transform& aim) {
    engine::Transform& own = transform();
    const engine::Vector3 p = own.InverseTransformPoint(aim.position());
    const float halfYaw = m_RotationRange.y * 0.5f;
    // The range is split evenly about the base: with the default 70, a target 50 degrees to the
    // side gives a yaw of 35.
    const float yaw = engine::Mathf::Clamp(std::atan2(p.x, p.z) * kRadToDeg, -halfYaw, halfYaw);
    own.SetLocalRotation(m_OriginalRotation * engine::Quaternion::Euler(0, yaw, 0));

    const engine::Vector3 q = own.InverseTransformPoint(aim.position());
    const float halfPitch = m_RotationRange.x * 0.5f;
    const float pitch = engine::Mathf::Clamp(std::atan2(q.y, q.z) * kRadToDeg, -halfPitch, halfPitch);
    const engine::Vector3 f = m_FollowAngles;
    // The goal is written as current angle plus shortest difference, so the damping never takes
    // the long way: from 170 to -170 the difference is 20 and the goal becomes 190.
    return {f.x + engine::Mathf::DeltaAngle(f.x, pitch), f.y + engine::Mathf::DeltaAngle(f.y, yaw), 0};
}

void SimpleLookAt::ApplyAngles() {
    transform().SetLocalRotation(m_OriginalRotation *
                                 engine::Quaternion::Euler(-m_FollowAngles.x, m_FollowAngles.y, 0));
}

void SimpleLookAt::FollowTarget(float /*deltaSeconds*/) {
    const engine::Transform* aim = Target();
    if (aim == nullptr) return;
    // GoalAngles measures in the object's own axes, so without this return to the base the last
    // frame's turn would be subtracted from the new angles.
    transform().SetLocalRotation(m_OriginalRotation);
    const engine::Vector3 goal = GoalAngles(*aim);
    // The damping runs on the frame's time, whichever step called it.
    m_FollowAngles = engine::Vector3::SmoothDamp(m_FollowAngles, goal, m_FollowVelocity, m_FollowSpeed,
                                                 engine::Mathf::Infinity, engine::Time::deltaTime());
    ApplyAngles();
}

void SimpleLookAt::InstantLookAt() {
    const engine::Transform* aim = Target();
    if (aim == nullptr) return;
    m_OriginalRotation = transform().localRotation();
    m_FollowAngles = GoalAngles(*aim);
    ApplyAngles();
    m_OriginalRotation = transform().localRotation();
}
