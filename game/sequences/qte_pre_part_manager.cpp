/*
 * Flies the player's cameras to the QTE view and hands over to the QTE rig on the way. StartPart
 * records the starting view, then Iterate rebuilds the path each frame and advances the curves of
 * qteConfig, which move the cameras, turn the player and hero and change the fields of view.
 * SwitchCamera swaps the game cameras for the rig and sets the flags by which FrameUpdate keeps
 * the aim marker and rig on the target. When timer reaches 1, the rig gets its end values and the
 * callback given to StartPart leads on.
 */
#include "game/sequences/qte_pre_part_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "game/fx/scene_lut.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_aim_controller.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_configuration.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_manager.h"
#include "game/sequences/qte_world.h"
#include "game/ui/tutorial/tutorial_manager.h"

// Turns the control points into the coefficients of a*t^3 + b*t^2 + c*t + p0. On one axis, points
// 0, 0, 3, 3 give c = 0, b = 9, a = -6: the curve is at 1.5 for t = 0.5 and at 3 for t = 1.
void SetBezierPoints(BezierCurve3D& curve, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                     engine::Vector3 p3) noexcept {
    curve.p0 = p0;
    curve.c = (p1 - p0) * 3;
    curve.b = (p2 - p1) * 3 - curve.c;
    curve.a = p3 - p0 - curve.c - curve.b;
}

void QTEPrePartManager::DeclareMethods(engine::MethodTable& table) const {
    BasicQTEPart::DeclareMethods(table);
    table.Add("SwitchCamera", &QTEPrePartManager::SwitchCamera);
    table.Add("PrepareAimMarker", &QTEPrePartManager::PrepareAimMarker);
    table.Add("StartAimAnim", &QTEPrePartManager::StartAimAnim);
}

void QTEPrePartManager::Setup(float part1SuccessValue, float dinoDropMod) {
    if (QTEAimController* aim = aimController.Get()) aim->Setup(part1SuccessValue, dinoDropMod);
}

void QTEPrePartManager::FrameUpdate() {
    engine::Transform* node = ResolveTarget();
    if (!node || !qteConfig) return;
    const engine::Vector3 world = node->position();
    if (aimFollow) MoveAimMarker(qteGUI.Get(), GetCurrentCamera(), world, qteConfig->aimFollowDamp);
    if (heroFollow) TurnBody(heroAim.Get(), world);
    if (cameraFollow) TurnRig(qteCams.Get(), world);
}

// The aim marker is placed through this camera, so it must be the one that shows the view; after
// the switch a missing rig gives null, not the first-person camera.
engine::Camera* QTEPrePartManager::GetCurrentCamera() const {
    if (usingQTECams) {
        const QTECamera* rig = qteCams.Get();
        return rig ? rig->qteEnviCam.Get() : nullptr;
    }
    return fpsCam.Get();
}

// The start values are read before any camera moves, because Iterate blends from them for the
// whole part. The base StartPart comes last, once they are all in place.
void QTEPrePartManager::StartPart(std::function<void()> onEnd) {
    fpsControllerTr = QTEWorld::PlayerNode();
    gunCam = CameraHolder::gunCamera.Get();
    fpsCam = CameraHolder::GetFPSCam();
    if (const engine::Camera* gun = gunCam.Get()) {
        gunCamStartFov = gun->fieldOfView;
        gunCamStartRot = gun->transform().rotation();
    }
    if (const engine::Camera* fps = fpsCam.Get()) {
        fpsCamStartFov = fps->fieldOfView;
        fpsCamStartRot = fps->transform().rotation();
    }
    playerStartRot = QTEWorld::PlayerRotation();
    prePartCamEndTr = QTEWorld::QTEStartNode();
    playerStartAimAngle = QTEWorld::HeroAngle(heroAim.Get());
    // The field-of-view blend divides by the switch time: a missing trigger or
    // one at 0 would divide by zero.
    const float eventTime = prePartEvents.triggers.empty() ? 0.0f : prePartEvents.GetEventTime(0);
    cameraSwitchTime = std::max(eventTime * qteConfig->prePartTime, kMinCameraSwitchTime);
    qteConfig->Reset();
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) lut->PrepareLut(LUTSystem::LutAnimTypes::QTE);
    const QTEManager* manager = QTEManager::instance.Get();
    // The tutorial moves on only from its untriggered step and not on a QTE the player cannot win,
    // so such a QTE leaves the step for a later one.
    if (!TutorialManager::IsAllDone() && TutorialManager::qteStep == QTETutStep::NotTrigerred &&
        (!manager || manager->QtePossibleToWin())) {
        TutorialManager::ChangeQTEStep(QTETutStep::TapPhase);
    }
    CheckTutorial();
    BasicQTEPart::StartPart(std::move(onEnd));
}

const QTEPrePartManager::BezierSetup* QTEPrePartManager::CurrentSetup() const {
    const int index = QTEWorld::QTECurveSetup();
    if (index < 0 || index >= static_cast<int>(weaponBezierSetup.size())) return nullptr;
    return &weaponBezierSetup[static_cast<size_t>(index)];
}

// The path in the player's local space, from the camera holder to the QTE start node.
void QTEPrePartManager::RefreshPath() {
    const engine::Transform* player = fpsControllerTr.Get();
    const engine::Transform* start = fpsCamHolder.Get();
    const engine::Transform* end = prePartCamEndTr.Get();
    // With a node missing, the curve of the last successful refresh stays in use.
    if (!player || !start || !end) return;
    const BezierSetup* shape = CurrentSetup();
    const engine::Transform* bend = shape ? shape->bezierPoint.Get() : nullptr;
    const engine::Vector3 p0 = start->position();
    const engine::Vector3 p3 = end->position();
    // A power of 0 leaves the control point on its end of the path and 1 puts it on the bend. On
    // one axis, p0 = 0, a bend at 10 and power1 = 0.3 give p1 = 3. With no bend the path is
    // straight.
    const engine::Vector3 p1 = bend ? engine::Vector3::Lerp(p0, bend->position(), shape->power1) : p0;
    const engine::Vector3 p2 = bend ? engine::Vector3::Lerp(p3, bend->position(), shape->power2) : p3;
    SetBezierPoints(camBezier, player->InverseTransformPoint(p0), player->InverseTransformPoint(p1),
                    player->InverseTransformPoint(p2), player->InverseTransformPoint(p3));
}

void QTEPrePartManager::MoveCamera(engine::Camera& camera, float value) {
    const engine::Transform* player = fpsControllerTr.Get();
    if (!player) return;
    // The path is kept in local space, so it turns with the player, whom Iterate may have rotated
    // since RefreshPath ran this frame.
    camera.transform().SetPosition(player->TransformPoint(camBezier.GetPoint(value)));
    if (const engine::Transform* node = ResolveTarget()) {
        LookAt(camera.transform(), node->position(), camera.transform().rotation(), value);
    }
}

engine::Routine QTEPrePartManager::Iterate() {
    if (!CurrentSetup()) {
        engine::LogError("[QTEPrePartManager] no weaponBezierSetup entry for the weapon's qteCurveSetup " +
                         std::to_string(QTEWorld::QTECurveSetup()) + "; the camera flies straight");
    }
    while (true) {
        if (timer >= 1) {
            // The last tick need not land exactly on the end of the curves, so the rig is put
            // there before the callback starts what follows.
            SetEndValues();
            OnPartEnded();
            co_return;
        }
        const float tick = Tick();
        RefreshPath();
        float value = 0;
        // Ticked for its triggers; the value it writes is not used, as each block below acts only
        // when its own Tick returns true.
        prePartEvents.Tick(tick, value);
        QTECamera* rig = qteCams.Get();
        if (qteConfig->prePartNearClipPlane.Tick(tick, value) && rig) rig->SetNearClip(value);
        const engine::Transform* node = ResolveTarget();
        if (qteConfig->prePartPlayerRotation.Tick(tick, value) && node) {
            QTEWorld::RotatePlayer(playerStartRot, node->position(), value);
            QTEWorld::AimHero(heroAim.Get(), playerStartAimAngle, node->position(), value);
        }
        // From here FrameUpdate turns the hero to the target; earlier it would compete with the
        // blended turn above.
        if (qteConfig->prePartPlayerRotation.completed) heroFollow = true;
        if (qteConfig->fpsCamMotion.Tick(tick, value)) {
            if (engine::Camera* fps = fpsCam.Get()) {
                MoveCamera(*fps, value);
                // The rig takes its rotation from the first-person camera and its position from
                // the gun camera, the same pairing SwitchCamera uses.
                if (rig) rig->SetRotation(fps->transform().rotation());
            }
        }
        if (qteConfig->gunCamMotion.Tick(tick, value)) {
            if (engine::Camera* gun = gunCam.Get()) {
                MoveCamera(*gun, value);
                if (rig) rig->SetPosition(gun->transform().position());
            }
        }
        if (qteConfig->prePartFov.Tick(tick, value)) {
            const float toSwitch = value / cameraSwitchTime;
            if (engine::Camera* gun = gunCam.Get()) {
                gun->fieldOfView =
                    engine::Mathf::Lerp(gunCamStartFov, qteConfig->prePartCamSwitchFov, toSwitch);
            }
            CameraHolder::SetFPSCamFov(
                engine::Mathf::Lerp(fpsCamStartFov, qteConfig->prePartCamSwitchFov, toSwitch));
            if (rig)
                rig->SetFov(
                    engine::Mathf::Lerp(qteConfig->prePartCamSwitchFov, qteConfig->prePartEndCamFov, value));
        }
        if (LUTSystem::SceneLUT* lut = sceneLut.Get()) lut->SetBlendAmount(timer);
        // With prePartTime = 2, a tick of 0.02 adds 0.01, so the part lasts about 100 such frames
        // and ends at the check on the next one.
        timer += tick / qteConfig->prePartTime;
        co_await engine::NextFrame{};
    }
}

void QTEPrePartManager::OnPartEnded() {
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) lut->EndBlendAnimCurrent(0);
    prePartEvents.Reset();
    // Kept last, since the callback may start the next part: the events are already reset by then.
    CallPartEnd();
}

void QTEPrePartManager::ResetToDefault() {
    BasicQTEPart::ResetToDefault();
    if (QTECamera* rig = qteCams.Get()) rig->Disable();
    cameraFollow = heroFollow = usingQTECams = false;
}

void QTEPrePartManager::SwitchCamera() {
    usingQTECams = aimFollow = cameraFollow = true;
    QTECamera* rig = qteCams.Get();
    // The rig takes over the pose of the flying cameras before they are hidden, so the view does
    // not jump.
    if (rig) {
        rig->Enable();
        if (const engine::Camera* gun = gunCam.Get()) rig->SetPosition(gun->transform().position());
        if (const engine::Camera* fps = fpsCam.Get()) rig->SetRotation(fps->transform().rotation());
    }
    QTEWorld::HideGameCameras();
    QTEWorld::SetWeaponVisible(false);
    QTEWorld::ShowHero(heroAim.Get());
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) lut->ChangeCurrentLut(LUTSystem::LutAnimTypes::QTE);
}

void QTEPrePartManager::SetEndValues() {
    if (!qteConfig) return;
    // Looks up both nodes again and rebuilds the path, so the end position is current and does not
    // depend on StartPart having run.
    fpsControllerTr = QTEWorld::PlayerNode();
    prePartCamEndTr = QTEWorld::QTEStartNode();
    RefreshPath();
    QTECamera* rig = qteCams.Get();
    if (!rig) return;
    rig->SetNearClip(qteConfig->prePartNearClipPlane.GetValue(1));
    if (const engine::Transform* player = fpsControllerTr.Get()) {
        rig->SetPosition(player->TransformPoint(camBezier.GetPoint(1)));
    }
    rig->SetFov(qteConfig->prePartEndCamFov);
}

void QTEPrePartManager::PrepareAimMarker() {
    if (QTEAimController* aim = aimController.Get()) aim->Reset();
}

void QTEPrePartManager::StartAimAnim() {
    if (QTEAimController* aim = aimController.Get()) aim->StartProgressAnimation();
}
