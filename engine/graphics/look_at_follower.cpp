#include "engine/graphics/look_at_follower.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {

void LookAtFollower::OnFirstFrame() {
    TargetFollower::OnFirstFrame();
    originalRotation = transform().localRotation();
}

Vector3 LookAtFollower::GoalAngles(const Transform& aim) {
    Transform& own = transform();
    // Yaw in the base orientation, then pitch in the yawed one, so that the
    // pitch is measured in the vertical plane that already faces the target.
    const Vector3 flat = own.InverseTransformPoint(aim.position());
    const float halfYaw = rotationRange.y * 0.5f;
    const float yaw = Mathf::Clamp(std::atan2(flat.x, flat.z) * Mathf::Rad2Deg, -halfYaw, halfYaw);
    own.SetLocalRotation(originalRotation * Quaternion::Euler(0, yaw, 0));

    // Measured against the horizontal distance, so that a target the yaw
    // could not reach (behind, beyond the range) gives its true elevation
    // and not a pitch of 180 degrees.
    const Vector3 turned = own.InverseTransformPoint(aim.position());
    const float level = std::sqrt(turned.x * turned.x + turned.z * turned.z);
    const float halfPitch = rotationRange.x * 0.5f;
    const float pitch = Mathf::Clamp(std::atan2(turned.y, level) * Mathf::Rad2Deg, -halfPitch, halfPitch);

    return {followAngles.x + Mathf::DeltaAngle(followAngles.x, pitch),
            followAngles.y + Mathf::DeltaAngle(followAngles.y, yaw), 0};
}

void LookAtFollower::FollowTarget(float deltaSeconds) {
    const Transform* aim = Target();
    if (aim == nullptr) return;
    transform().SetLocalRotation(originalRotation);
    const Vector3 goal = GoalAngles(*aim);
    followAngles =
        Vector3::SmoothDamp(followAngles, goal, followVelocity, followSpeed, Mathf::Infinity, deltaSeconds);
    // Positive pitch looks up, which is a negative turn about x.
    transform().SetLocalRotation(originalRotation * Quaternion::Euler(-followAngles.x, followAngles.y, 0));
}

}  // namespace engine
