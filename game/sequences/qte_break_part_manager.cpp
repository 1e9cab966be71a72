/*
 * Plays the timed transition after the tap bar: it fills and resizes the bar, slows time, zooms
 * and moves the camera and blends the colour look. StartPart prepares the look and puts the enemy
 * into its QTEPart2 state before handing over to the base class. Iterate then drives each effect
 * by its own configured curve until timer reaches 1, restores the QTE look and reports the end.
 */
#include "game/sequences/qte_break_part_manager.h"

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "game/core/time_manager.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/scene_lut.h"
#include "game/sequences/qte_aim_controller.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_configuration.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_manager.h"
#include "game/sequences/qte_world.h"

using LUTSystem::LutAnimTypes;

void QTEBreakPartManager::FrameUpdate() {
    FollowStep(qteGUI.Get(), qteCams.Get(), heroAim.Get());
}

void QTEBreakPartManager::StartPart(std::function<void()> onEnd) {
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) lut->PrepareLut(LutAnimTypes::QTEPart1Success);
    aimFollow = true;
    if (NavPointEnemyController* enemy = enemyController.Get()) {
        enemy->ChangeEnemyState(NavPointEnemyController::EnemyState::QTEPart2);
    }
    BasicQTEPart::StartPart(std::move(onEnd));
}

engine::Routine QTEBreakPartManager::Iterate() {
    // The starting values are taken once, before the loop, because the loop overwrites the same
    // settings; reading them each frame would compound the changes.
    const QTECamera* startRig = qteCams.Get();
    const engine::Camera* mainCam = startRig ? startRig->qteMainCam.Get() : nullptr;
    const float fov = mainCam ? mainCam->fieldOfView : 0.0f;
    const float length = qteConfig->breakPartTime;
    const QTEAimController* startAim = aimController.Get();
    const float p0 = startAim ? startAim->GetProgress() : 0.0f;
    // The share of the bar still empty, so that the fill ends at 1 from any start. With p0 at 0.8,
    // a curve value of 0.5 shows 0.9.
    const float r = 1 - p0;
    const QTEGui* startGui = qteGUI.Get();
    const float s0 = startGui ? startGui->GetProgressBarSize() : 0.0f;
    const engine::Transform* startNode = QTEWorld::QTEStartNode();
    const engine::Vector3 c0 = startNode ? startNode->position() : engine::Vector3::zero();
    while (timer < 1) {
        const float d = Tick();
        QTEConfiguration& config = *qteConfig;
        // References are looked up again each frame, as their objects may go away during the wait;
        // a missing one skips only its own effects.
        QTEGui* gui = qteGUI.Get();
        QTECamera* rig = qteCams.Get();
        const QTEManager* manager = QTEManager::instance.Get();
        float v = 0;
        // The success look is blended in only when the QTE can be won; with no manager it counts
        // as winnable.
        if (!manager || manager->QtePossibleToWin()) {
            if (LUTSystem::SceneLUT* lut = sceneLut.Get())
                lut->SetBlendTime(LutAnimTypes::QTEPart1Success, timer);
        }
        // Every curve writes its value to the shared v, which is valid only right after its own
        // Tick returned true.
        if (config.breakPartProgressBarFill.Tick(d, v) && gui) {
            gui->SetProgress(p0 + r * v);
            gui->SetSuccesssZoneAlpha(1 - v);
        }
        if (config.breakPartTimeSlow.Tick(d, v)) {
            // Time runs from full speed at v = 0 to a standstill at v = 1, under this part's own
            // timeline entry.
            TimeManager::Instance()->SetTimeScale(TimeManager::Timelines::QTEPart2,
                                                  engine::Mathf::Lerp(1, 0, v));
        }
        if (config.breakPartProgressBarSize.Tick(d, v) && gui) {
            // Interpolates from the starting size: with s0 at 100 and an end factor of 1.5, v =
            // 0.5 gives 125.
            gui->SetProgressBarSize(engine::Mathf::Lerp(s0, s0 * config.breakPartProgressBarEndSize, v));
        }
        if (config.breakPartAimSize.Tick(d, v) && gui) gui->SetAimSize(v);
        if (config.breakPartFov.Tick(d, v) && rig) rig->SetFov(fov + config.breakPartFovZoomAmount * v);
        if (config.part1CamPosMotion.Tick(d, v) && rig) {
            if (const engine::Transform* end = part1EndCamPos.Get()) {
                rig->SetPosition(engine::Vector3::Lerp(c0, end->position(), v));
            }
        }
        // The timer counts a fraction of the part, not seconds: with a length of 2 s, a step of
        // 0.02 s adds 0.01.
        timer += d / length;
        co_await engine::NextFrame{};
    }
    // The normal QTE look is back in place before the part reports its end.
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) {
        lut->PrepareLut(LutAnimTypes::QTE);
        lut->ChangeCurrentLut(LutAnimTypes::QTE);
        lut->EndBlendAnimCurrent(0);
    }
    OnPartEnded();
}

void QTEBreakPartManager::OnPartEnded() {
    CallPartEnd();
}
