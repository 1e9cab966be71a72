#pragma once
// The pre-part when the player was not zoomed in: the first-person and gun
// cameras fly along a Bezier path from the camera holder to the weapon's QTE
// start node while their field of view changes. A trigger of prePartEvents
// (scene data) switches the view to the QTE rig (SwitchCamera), shows the
// hero and blends the colour grading to the QTE look.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "game/enemy/bezier_curve_3d.h"
#include "game/sequences/basic_qte_part.h"
#include "game/ui/widgets/curve_anim.h"

namespace LUTSystem {
class SceneLUT;
}
class QTEAimController;

class QTEPrePartManager final : public BasicQTEPart {
public:
    // One path shape per weapon: the inner control points are pulled towards
    // bezierPoint by power1 and power2.
    struct BezierSetup {
        engine::Ref<engine::Transform> bezierPoint;
        float power1 = 0;
        float power2 = 0;
    };

    // The least camera-switch time the field-of-view blend divides by.
    static constexpr float kMinCameraSwitchTime = 0.01f;

public:  // engine callbacks
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // part
    void Setup(float part1SuccessValue, float dinoDropMod);
    void StartPart(std::function<void()> onEnd) override;
    [[nodiscard]] engine::Routine Iterate() override;
    void OnPartEnded() override;
    void ResetToDefault() override;

public:  // scene-bound and manager calls
    void SwitchCamera();
    void SetEndValues();
    void PrepareAimMarker();
    void StartAimAnim();
    [[nodiscard]] engine::Camera* GetCurrentCamera() const;

public:  // run-time references and state
    engine::Ref<engine::Transform> fpsControllerTr;
    engine::Ref<engine::Camera> gunCam;
    engine::Ref<engine::Camera> fpsCam;
    engine::Quaternion fpsCamStartRot;
    engine::Quaternion gunCamStartRot;
    engine::Quaternion playerStartRot;
    engine::Ref<engine::Transform> prePartCamEndTr;
    BezierCurve3D camBezier;  // in the player's local space
    bool heroFollow = false;
    bool usingQTECams = false;
    bool cameraFollow = false;
    float gunCamStartFov = 0;
    float fpsCamStartFov = 0;
    float playerStartAimAngle = 0;
    float cameraSwitchTime = 0;  // normalised pre-part time of the first trigger

public:  // scene data
    engine::Ref<LUTSystem::SceneLUT> sceneLut;
    CurveAnim prePartEvents;
    std::vector<BezierSetup> weaponBezierSetup;  // indexed by Weapon.qteCurveSetup
    engine::Ref<engine::Transform> fpsCamHolder;
    engine::Ref<HeroAim> heroAim;
    engine::Ref<QTECamera> qteCams;
    engine::Ref<QTEGui> qteGUI;
    engine::Ref<QTEAimController> aimController;
    engine::Ref<engine::Transform> debugTarget;  // not read

private:
    [[nodiscard]] const BezierSetup* CurrentSetup() const;
    void RefreshPath();
    void MoveCamera(engine::Camera& camera, float value);
};

// The curve through the four points, without its length table.
void SetBezierPoints(BezierCurve3D& curve, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                     engine::Vector3 p3) noexcept;
