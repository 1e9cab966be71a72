#pragma once
// The controller of swimming enemies in underwater missions. It walks the
// same route points and turn curves as a walking enemy but swims them in
// three dimensions at a constant world speed (action speed × speed
// modificator × time scale), pitching towards where it swims. After the
// mission's first shot its speed is boosted and fades back to the alert
// speed; a stunned swimmer runs at a quarter of its time scale; its attack
// aims 1.5 above the player; and it does not fall when it dies but glides on,
// slowing, then sinks to the sea floor.

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "game/enemy/nav_point_enemy_controller.h"

class UnderwaterNavPointEnemyController final : public NavPointEnemyController {
public:
    // The shape of the death glide, template data of each swimmer.
    struct DeathMoveParameters {
        std::shared_ptr<engine::AnimationClip> leftDead;   // its length sets the glide time
        std::shared_ptr<engine::AnimationClip> rightDead;  // not used
        engine::AnimationCurve slowDownCurve;              // glide speed factor over the glide time
        engine::AnimationCurve downAccelearionCurve;       // sink speed factor over the sink ramp
        float downMaxSpeed = 1;                            // world units per second
        float endSlowDownMultiplier = 0.285f;              // glide time = leftDead length × this
        float startGoDownMultiplier = 0.65f;               // the sink starts at this fraction of the glide
        float downAccelerateTime = 1;                      // seconds of the sink ramp
        float slowDownAngle = 15;                          // downward tilt of the glide, degrees
    };

    static constexpr float kApproachHeight = 1.5f;  // above the player's position
    static constexpr float kMaxTimeToQTE = 20;      // seconds
    static constexpr float kFloorClearance = 0.5f;  // world units under the death probes

public:  // engine callbacks
    void OnConstruct() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the kind's rules
    [[nodiscard]] EnemyType Type() const override { return EnemyType::Underwater; }
    [[nodiscard]] bool UseGravity() const override { return false; }
    [[nodiscard]] float TimeToQTE() override;
    [[nodiscard]] float GetTimeScale() const override;
    [[nodiscard]] float GetSpeed() const override;
    [[nodiscard]] float GetSpeedModificator() const override;
    void StartLogic() override;
    void Reset() override;
    [[nodiscard]] Point* GetNextPoint(Point* point, const Point* bannedPoint) const override;
    engine::Routine MoveForward() override;
    engine::Routine Turning() override;
    engine::Routine MoveToPlayer(BezierCurve3D bezier) override;
    void ResetMoveToPlayer(float distance, float animTime) override;
    void QTEDeath(HitBoxType hitType) override;
    void Death(HitBoxType hitType) override;
    void Attack() override;
    void StartAlertRoute() override;

public:  // commands
    // The stun of an underwater freelance mission.
    void Stun();
    // Ramps the animator's playback rate to 5; named by animator state behaviours.
    void NormalSpeedAnimation();

public:  // the death glide (underwater_death_glide.cpp)
    // True while the body is clear of the floor under both death probes.
    [[nodiscard]] bool DinstanceToTerrain();
    // The heading tilted down by `angle` degrees.
    [[nodiscard]] engine::Vector3 GetDirection(float angle) const;

protected:  // routines
    engine::Routine MoveToPlayerAfterReset(engine::Vector3 direction, float distance);
    engine::Routine DeathMove();
    engine::Routine SlowDownDeath();

private:
    // The first speed query after the mission's first shot alerts the swimmer.
    void NoticeShot();
    // World units of one physics step along legs and turns, and of the approach.
    [[nodiscard]] float SwimStep() const;
    [[nodiscard]] float ApproachStep() const;
    [[nodiscard]] engine::Vector3 ApproachTarget() const;
    // Starts the attack once inside the QTE distance; tried once per approach.
    void AttackCheck(bool& qteStarted);

public:                         // template data and state, in the record's order
    float speedMultiplier = 1;  // not used
    int layer_mask = 0;         // "Terrain", for the death probes
    float speedBoostTime = 0;   // seconds the boost lasts after the shot
    float fadeSpeed = 0.25f;    // per second; also the overlap of the two fades
    float maxAnimationSpeed = 3;
    engine::Ref<engine::GameObject> bubblesParticle;
    int attackStateHash = 0;
    DeathMoveParameters deathMoveParameters;
    float currentDistanceToPlayer = 0;
    engine::Vector3 frontEdge;
    engine::Vector3 backEdge;
    engine::Vector3 frontEdgeTerrain;
    engine::Vector3 backEdgeTerrain;
};
