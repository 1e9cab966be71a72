#pragma once
// The one way the enemy controllers talk to the model's animator: the
// "Speed" and "TimeScale" floats, death and hit animations chosen by the shot
// angle, named triggers and bools, and the root-motion delta, which the
// controllers apply themselves (handling it keeps the engine from moving the
// model).

#include <optional>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/enemy/point.h"

class NavPointEnemyController;

class EnemyAnimatorNew final : public engine::Component {
public:  // engine callbacks
    void OnRootMotion() override;
    void FrameUpdate() override;  // hands a time scale set too early to the animator

public:  // parameters
    [[nodiscard]] float Speed() const noexcept { return speed; }
    void SetSpeed(float value);
    // "TimeScale"; tolerated without an animator. A copy joins its timelines
    // before its model's animator plays: the scale then waits for it.
    void SetAnimatorSpeed(float newSpeed);
    void SetTrigger(std::string_view triggerName);
    void ResetTrigger(std::string_view triggerName);
    void SetBool(std::string_view parameterName, bool value);
    // Back to the default state with every parameter at its default.
    void ResetAnimator();

public:  // states
    void PlayAnimAtTime(std::string_view stateName, float normalizedTime, int layer);
    void PlayAnimAtTime(int stateHash, float normalizedTime, int layer);
    [[nodiscard]] float GetCurrentAnimatorTime(int layer) const;
    // shotAngle: degrees of the player seen from the enemy, positive to its right.
    void PlayDeathAnimation(float shotAngle, bool isZombie, Point::DeathSide availableSide);
    void OnHit(float shotAngle);

public:  // root motion
    [[nodiscard]] engine::Vector3 DeltaPosition() const noexcept { return dist; }
    [[nodiscard]] float Velocity2D() const;
    [[nodiscard]] float Velocity2D2() const;

public:  // template data
    engine::Ref<engine::Animator> animator;
    float walkSpeed = 0;
    float runSpeed = 0;
    float animationMultiplier = 0;      // world units per "Speed" unit, running
    float walkAnimationMultiplier = 0;  // world units per "Speed" unit, walking
    engine::Ref<NavPointEnemyController> enemyController;

public:                    // state
    engine::Vector3 dist;  // the animator's delta position at the last root-motion callback

private:
    float speed = 0;
    std::optional<float> pendingTimeScale;
};
