/*
 * Swings the player, the hero and the rig from where they stand to a new target, each on its own
 * curve, under one preparation timer. BeginTurn has to run before the routine, since it saves the
 * starting rotation, hero angle and end node that Iterate blends between. As a rotation curve
 * completes, Iterate sets heroFollow or cameraFollow, and FrameUpdate takes over the tracking from
 * there. ResetToDefault drops both flags, so the next turn blends again.
 */
#include "game/sequences/qte_turn_to_target_part.h"

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "game/sequences/qte_aim_controller.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_configuration.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_world.h"

namespace {
constexpr float kZoomedStartFov = 30;  // degrees
}  // namespace

void QTETurnToTargetPart::DeclareMethods(engine::MethodTable& table) const {
    BasicQTEPart::DeclareMethods(table);
    table.Add("PrepareAimMarker", &QTETurnToTargetPart::PrepareAimMarker);
    table.Add("StartAimAnim", &QTETurnToTargetPart::StartAimAnim);
}

void QTETurnToTargetPart::Setup(float part1SuccessValue, float dinoDropMod) {
    if (QTEAimController* aim = aimController.Get()) aim->Setup(part1SuccessValue, dinoDropMod);
}

void QTETurnToTargetPart::FrameUpdate() {
    engine::Transform* node = ResolveTarget();
    if (!node) return;
    const engine::Vector3 world = node->position();
    QTECamera* rig = qteCams.Get();
    if (aimFollow) MoveAimMarker(qteGUI.Get(), rig ? rig->qteEnviCam.Get() : nullptr, world, 0);
    // Body and rig wait for their flags, so that this direct turn does not fight the blend still
    // running in Iterate.
    if (heroFollow) TurnBody(heroAim.Get(), world);
    if (cameraFollow) TurnRig(rig, world);
}

void QTETurnToTargetPart::BeginTurn() {
    aimFollow = true;
    fpsControllerTr = QTEWorld::PlayerNode();
    const QTECamera* rig = qteCams.Get();
    if (const engine::Transform* node = ResolveTarget(); node && rig) {
        // Puts the marker straight on the target; otherwise it would stay at its old place until
        // FrameUpdate first moved it.
        if (QTEGui* gui = qteGUI.Get())
            gui->ForceAimPosition(GuiPointOf(rig->qteEnviCam.Get(), node->position()));
    }
    playerStartRot = QTEWorld::PlayerRotation();
    prePartCamEndTr = QTEWorld::QTEStartNode();
    playerStartAimAngle = QTEWorld::HeroAngle(heroAim.Get());
    // A completed flag left over from an earlier turn would make Iterate switch to following at
    // once.
    qteConfig->Reset();
}

engine::Routine QTETurnToTargetPart::Iterate() {
    QTECamera* startRig = qteCams.Get();
    engine::Camera* mainCam = startRig ? startRig->qteMainCam.Get() : nullptr;
    // Set before the start value is read, so the zoom blend begins at the fixed angle; a part that
    // returns false blends from the camera's current one.
    if (mainCam && StartsAtFixedFov()) mainCam->fieldOfView = kZoomedStartFov;
    const float startFov = mainCam ? mainCam->fieldOfView : kZoomedStartFov;
    const engine::Vector3 startPosition = startRig ? startRig->GetPosition() : engine::Vector3::zero();
    while (true) {
        if (timer >= 1) {
            OnPartEnded();
            co_return;
        }
        const float tick = Tick();
        QTEConfiguration& config = *qteConfig;
        QTECamera* rig = qteCams.Get();
        const engine::Transform* node = ResolveTarget();
        float value = 0;
        prePartEvents.Tick(tick, value);
        // Dividing by the rotation time makes the curve run in fractions: a tick of 0.1 against a
        // time of 0.5 moves it by 0.2. The camera curves share newQTECamTime, while the zoom and
        // the events get the plain tick.
        if (config.newQTEPlayerRotation.Tick(tick / config.newQTERotationTime, value) && node) {
            QTEWorld::RotatePlayer(playerStartRot, node->position(), value);
            QTEWorld::AimHero(heroAim.Get(), playerStartAimAngle, node->position(), value);
        }
        // Outside the block above, so following begins even if the target was missing on the
        // completing frame.
        if (config.newQTEPlayerRotation.completed) heroFollow = true;
        if (config.newQTECamMotion.Tick(tick / config.newQTECamTime, value) && rig) {
            if (const engine::Transform* end = prePartCamEndTr.Get()) {
                rig->SetPosition(engine::Vector3::Lerp(startPosition, end->position(), value));
            }
        }
        if (config.newQTECamRotation.Tick(tick / config.newQTECamTime, value) && rig && node &&
            rig->IsActiveInScene()) {
            // The rotation passed in is the rig's present one, not a saved start as in the
            // player's turn, so each step builds on the last. It comes after the move, so the rig
            // looks from its new position.
            LookAt(rig->transform(), node->position(), rig->transform().rotation(), value);
        }
        if (config.newQTECamRotation.completed) cameraFollow = true;
        if (config.prePartFov.Tick(tick, value) && rig) {
            rig->SetFov(engine::Mathf::Lerp(startFov, config.prePartEndCamFov, value));
        }
        // This timer alone ends the part, however far the curves have got.
        timer += tick / config.newQTEPreparationTime;
        co_await engine::NextFrame{};
    }
}

void QTETurnToTargetPart::ResetToDefault() {
    BasicQTEPart::ResetToDefault();
    heroFollow = cameraFollow = usingQTECams = false;
}

void QTETurnToTargetPart::PrepareAimMarker() {
    if (QTEAimController* aim = aimController.Get()) aim->Reset();
}

void QTETurnToTargetPart::StartAimAnim() {
    if (QTEAimController* aim = aimController.Get()) aim->StartProgressAnimation();
}
