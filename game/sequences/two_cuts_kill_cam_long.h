#pragma once
// The game's kill-cam sequence, in two cuts: a camera rides behind the bullet
// to the target on frame time (the Global timeline stands still), then the
// third-person death camera beside the target watches the hit land and the
// target die.

#include "engine/animation/animation.h"
#include "engine/core/resources.h"
#include "game/sequences/base_kill_cam_sequence.h"
#include "game/sequences/dino_camera_look.h"
#include "game/ui/widgets/curve_anim.h"

class NavPointEnemyController;

class TwoCutsKillCamLong final : public BaseKillCamSequence {
public:
    struct TwoCutsLongConfig {
        CurveAnim firstPartCurve;  // speed as a fraction of maxSpeed
        CurveAnim slowDownCurve;   // kept with the rig; the flight does not read it
        float slowDownDistance = 0;
        float hitDistance = 0;  // the stop distance at full speed
        const engine::Template* part2Camera = nullptr;
        float part2raycastDistance = 0;
        float part2CamAngle = 0;  // degrees aside of the line to the player
    };
    enum class BulletSpeedType { Start = 0, Fly = 1, End = 2, SlowDown = 3 };

    // Speeds at and above this keep the whole stop distance; at 40 % of it and
    // below, 40 % of it.
    static constexpr float kFullStopSpeed = 147;
    static constexpr float kMinStopFactor = 0.4f;

public:  // the sequence
    engine::Routine Init() override;
    void StartKillCam(KillCamManager& killCamManager, engine::Transform& target,
                      engine::Animator* hitEnemyAnimator, GunPreview* gun, BulletType bulletType) override;
    engine::Routine MoveBullet() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:                  // scene data
    float maxSpeed = 1;  // units per second at curve value 1
    TwoCutsLongConfig config;
    engine::Ref<engine::Transform> camHolder;
    engine::Ref<engine::Animation> killCamAnimation;

public:  // state
    bool moveBullet = false;
    BulletSpeedType speedType = BulletSpeedType::Start;
    float currentSpeed = 0;  // curve value, a fraction of maxSpeed
    float flightSeconds = 0;
    engine::Ref<engine::GameObject> dinoCameraGO;
    engine::Ref<DinoCameraLook> dinoCameraLook;

private:
    [[nodiscard]] float StopDistance() const noexcept;
    void StepFlight(float& distance, float dt);
    void ShowDinoCamera();
    void ShowTppEnd();
    // P, the point the death camera looks at; none when it cannot be placed.
    [[nodiscard]] engine::Transform* PlaceDeathCamera(const NavPointEnemyController* enemy);
    void AimDeathCamera(engine::Transform& point);
    void ChooseDeathCameraSide(engine::Transform& camera);
    void KillDino();
};
