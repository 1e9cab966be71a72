/*
 * Runs the timed tap stage. StartPart picks the length and works out the zoom span; Iterate then
 * takes the timer up to 1 and applies sway, position and zoom on each frame, while FrameUpdate
 * keeps the marker, body and rig on the target. ButtonTap feeds the aim controller, whose progress
 * IsCompleted compares with the pass mark. OnPartEnded then reports the end or, in an unfinished
 * tutorial, asks the manager for a restart.
 */
#include "game/sequences/qte_tap_stage_manager.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/fx/sound/sound_events.h"
#include "game/player/look/my_shake.h"
#include "game/sequences/qte_aim_controller.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_configuration.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_manager.h"

namespace {
constexpr float kAimDamp = 0.05f;  // seconds
}  // namespace

void QTEPart1Manager::FrameUpdate() {
    const engine::Transform* node = target.Get();
    if (!node) return;
    const engine::Vector3 world = node->position();
    if (aimFollow) MoveAimMarker(qteGUI.Get(), GetCurrentCamera(), world, kAimDamp);
    TurnBody(heroAim.Get(), world);
    TurnRig(qteCams.Get(), world);
}

engine::Camera* QTEPart1Manager::GetCurrentCamera() const {
    const QTECamera* rig = qteCams.Get();
    return rig ? rig->qteEnviCam.Get() : nullptr;
}

void QTEPart1Manager::StartPart(std::function<void()> onEnd) {
    aimFollow = true;
    const QTEManager* manager = QTEManager::instance.Get();
    // With no manager the stage counts as winnable and gets its normal length.
    const bool winnable = !manager || manager->QtePossibleToWin();
    part1Time = winnable ? qteConfig->part1Time : qteConfig->notEnoughDmgPartTime;
    // The skips bring zoom of their own, so their sum comes off the curve's share. Going from 60
    // to 40 degrees with skips totalling -5 leaves -15 for the curve, and 60 - 15 - 5 is 40 again.
    prePartFovDelta = qteConfig->part1EndCamFov - qteConfig->prePartEndCamFov - GetSumSkipFov();
    qteConfig->part1CamPosMotion.Reset();
    CheckTutorial();
    SoundQTEEvents::OnPart1Started.Fire();
    BasicQTEPart::StartPart(std::move(onEnd));
}

engine::Routine QTEPart1Manager::Iterate() {
    const QTECamera* startRig = qteCams.Get();
    const engine::Vector3 startPosition = startRig ? startRig->GetPosition() : engine::Vector3::zero();
    while (true) {
        // Tested before the work, so the steps below see a timer under 1, and the frame that finds
        // it full writes the exact end values instead.
        if (timer >= 1) {
            SetEndValues();
            OnPartEnded();
            co_return;
        }
        const float tick = Tick();
        QTEConfiguration& config = *qteConfig;
        QTECamera* rig = qteCams.Get();
        // Sway grows in step with the timer: an end shake of 4 gives 2 at the halfway point.
        SetSway(engine::Mathf::Lerp(0, config.part1EndShake, timer));
        float value = 0;
        if (config.part1CamPosMotion.Tick(tick, value) && rig) {
            if (const engine::Transform* end = part1EndCamPos.Get()) {
                rig->SetPosition(engine::Vector3::Lerp(startPosition, end->position(), value));
            }
        }
        if (config.part1CamFov.Tick(tick, value) && rig) {
            rig->SetFov(config.prePartEndCamFov + value * prePartFovDelta + GetSkipFov(timer));
        }
        if (QTEAimController* aim = aimController.Get()) aim->ScaleTimer(timer);
        timer += tick / part1Time;
        co_await engine::NextFrame{};
    }
}

void QTEPart1Manager::SetSway(float speed) {
    if (MyShake* shake = camShake.Get()) shake->m_SwaySpeed = speed;
}

void QTEPart1Manager::OnPartEnded() {
    QTEAimController* aim = aimController.Get();
    if (aim) {
        // Iterate last passed a value below 1, so the full mark has to be set here.
        aim->ScaleTimer(1);
        aim->StopProgressAnim();
    }
    // Stopped ahead of the retry test, so the shake ends on both paths.
    SetSway(0);
    if (qteTutActive && !IsCompleted()) {
        RestartPart();  // the tutorial's retry; the sequence does not end
        return;
    }
    CallPartEnd();
}

void QTEPart1Manager::SetEndValues() {
    QTECamera* rig = qteCams.Get();
    if (!rig) return;
    if (const engine::Transform* end = part1EndCamPos.Get()) rig->SetPosition(end->position());
    // Adds the whole curve span, as if the curve stood at 1, whatever value it last gave.
    rig->SetFov(qteConfig->prePartEndCamFov + prePartFovDelta + GetSkipFov(timer));
}

bool QTEPart1Manager::IsCompleted() const {
    const QTEAimController* aim = aimController.Get();
    // Reaching the pass mark exactly is enough. Without an aim controller the stage counts as not
    // completed.
    return aim && aim->GetProgress() >= aim->passProgress;
}

void QTEPart1Manager::ButtonTap() {
    if (QTEAimController* aim = aimController.Get()) aim->AddProgress();
}

void QTEPart1Manager::RestartPart() {
    if (QTEManager* manager = QTEManager::instance.Get()) manager->RestartPart1();
}

float QTEPart1Manager::GetSumSkipFov() const {
    float sum = 0;
    for (const QTEConfiguration::FovSkip& skip : qteConfig->fovSkips) sum += skip.GetValue();
    return sum;
}

float QTEPart1Manager::GetSkipFov(float time) const {
    float sum = 0;
    for (const QTEConfiguration::FovSkip& skip : qteConfig->fovSkips) {
        // The start is compared with the 0 to 1 timer, so it is a fraction of the stage: a skip at
        // 0.4 adds nothing at 0.3 and joins in at 0.4 itself.
        if (skip.startTime <= time) sum += skip.GetSkipValue(time, part1Time);
    }
    return sum;
}
