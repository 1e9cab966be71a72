#pragma once
// What the zoomed pre-part and the preparation of a chained attacker share:
// the QTE rig, already showing, turns towards the new target and moves to the
// weapon's QTE start node while the player and the hero turn with it, on the
// configuration's new-QTE times.

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "game/sequences/basic_qte_part.h"
#include "game/ui/widgets/curve_anim.h"

class QTEAimController;

class QTETurnToTargetPart : public BasicQTEPart {
public:  // engine callbacks
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // part
    void Setup(float part1SuccessValue, float dinoDropMod);
    [[nodiscard]] engine::Routine Iterate() override;
    void ResetToDefault() override;

public:  // scene-bound calls
    void PrepareAimMarker();
    void StartAimAnim();

public:  // state
    engine::Ref<engine::Transform> fpsControllerTr;
    engine::Quaternion playerStartRot;
    engine::Ref<engine::Transform> prePartCamEndTr;
    bool heroFollow = false;
    bool usingQTECams = false;
    bool cameraFollow = false;
    float gunCamStartFov = 0;  // not read
    float fpsCamStartFov = 0;  // not read
    float playerStartAimAngle = 0;
    float prePartFovDelta = 0;   // not read
    float cameraSwitchTime = 0;  // not read

public:  // scene data
    CurveAnim prePartEvents;
    engine::Ref<engine::Transform> fpsCamHolder;  // not read
    engine::Ref<HeroAim> heroAim;
    engine::Ref<QTECamera> qteCams;
    engine::Ref<QTEGui> qteGUI;
    engine::Ref<QTEAimController> aimController;

protected:
    // The zoomed pre-part starts its rig at 30 degrees; the preparation keeps its own.
    [[nodiscard]] virtual bool StartsAtFixedFov() const noexcept = 0;
    // The start both share: target taken, aim marker placed, configuration reset.
    void BeginTurn();
};
