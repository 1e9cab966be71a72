/*
 * Plays the closing stretch of a won sequence as one frame-by-frame routine. StartPart puts the
 * enemy into its death state, spawns the particles and picks the first grading before the base
 * part starts. Iterate then hands Glide a length, and Glide drives the time scale, camera, grading
 * and particle curves until the timer reaches 1. SwitchCamera undoes the setup part way through
 * and guards itself with switchedCamera, which StartPart has to clear for each run.
 */
#include "game/sequences/qte_success_part.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "game/core/time_manager.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/effects/particles_timer.h"
#include "game/fx/scene_lut.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_aim_controller.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_configuration.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_manager.h"
#include "game/sequences/qte_world.h"

namespace {
using Timelines = TimeManager::Timelines;
}  // namespace

void QTESuccessPart::DeclareMethods(engine::MethodTable& table) const {
    BasicQTEPart::DeclareMethods(table);
    // The string is the name that scene data calls by, so it has to survive a rename of the
    // method.
    table.Add("SwitchCamera", &QTESuccessPart::SwitchCamera);
    table.Add("DestroyQTEDino", &QTESuccessPart::DestroyQTEDino);
}

void QTESuccessPart::FrameUpdate() {
    FollowStep(qteGUI.Get(), qteCams.Get(), heroAim.Get());
}

void QTESuccessPart::StartPart(std::function<void()> onEnd) {
    currentLutType = LUTSystem::LutAnimTypes::QTEPart2SuccessQteCam;
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) {
        lut->PrepareLut(currentLutType);
        lut->ChangeCurrentLut(currentLutType);
    }
    if (NavPointEnemyController* enemy = enemyController.Get()) {
        enemy->ChangeEnemyState(NavPointEnemyController::EnemyState::Death);
    }
    aimFollow = true;
    if (QTEGui* gui = qteGUI.Get()) gui->StartRoutine(gui->HideGUIC());
    engine::GameObject* spawned = QTEWorld::SpawnQTEParticles(heroAim.Get());
    particles = spawned;
    // With no spawned object the timer reference is null, and Glide then skips the particle step.
    particlesTimer = spawned ? spawned->GetComponent<ParticlesTimer>() : nullptr;
    switchedCamera = false;
    // The base call comes last, so whatever it sets going finds this run's flags, particles and
    // grading already in place.
    BasicQTEPart::StartPart(std::move(onEnd));
}

engine::Routine QTESuccessPart::Iterate() {
    return Glide(qteConfig->successPartTime, false);
}

// The timer grows by d / length, so with a length of 2 and steps of 0.5 each frame adds 0.25.
// successAnim is ticked with the same fraction and stretches with the length, while the other
// curves get the plain step and keep their own pace.
engine::Routine QTESuccessPart::Glide(float length, bool chained) {
    const NavPointEnemyController* startEnemy = enemyController.Get();
    // Time scale and camera position are read once, as fixed starting points for the blends below;
    // reading them again each frame would make every step build on the last.
    const float s0 = startEnemy ? startEnemy->GetTimeScale(Timelines::QTEDeath) : 1.0f;
    const QTECamera* startRig = qteCams.Get();
    const engine::Vector3 c0 = startRig ? startRig->GetPosition() : engine::Vector3::zero();
    while (timer < 1) {
        const float d = Tick();
        TimeManager& time = *TimeManager::Instance();
        float value = 0;
        successAnim.Tick(d / length, value);  // its triggers fire here
        if (successLutAnim.Tick(d, value)) {
            if (LUTSystem::SceneLUT* lut = sceneLut.Get()) lut->SetBlendTime(currentLutType, value);
        }
        if (particlesTimeAnim.Tick(d, value)) {
            if (ParticlesTimer* p = particlesTimer.Get()) p->SetTime(value);
        }
        if (qteTimeAnim.Tick(d, value)) {
            if (chained) {
                time.SetTimeScale(Timelines::QTEDeath, value);
            } else {
                // The death timeline climbs from its starting scale to 1: from 0.2, a curve value
                // of 0.5 gives 0.6. The Enemy timeline takes the curve value as it is. A chained
                // run writes the value straight to QTEDeath and leaves Enemy alone.
                time.SetTimeScale(Timelines::QTEDeath, engine::Mathf::Lerp(s0, 1, value));
                time.SetTimeScale(Timelines::Enemy, value);
            }
        }
        if (qteConfig->successPartCamPosMotion.Tick(d, value)) {
            // The rig is looked up again on each frame, because it may have gone while the routine
            // was suspended.
            if (QTECamera* rig = qteCams.Get()) {
                if (const engine::Transform* end = successEndCamPos.Get()) {
                    rig->SetPosition(engine::Vector3::Lerp(c0, end->position(), value));
                }
            }
        }
        timer += d / length;
        co_await engine::NextFrame{};
    }
    // A trigger that the curve's steps jumped over would leave the QTE camera
    // on with no way back to the game.
    if (!chained && !switchedCamera) {
        engine::LogError(
            "[QTESuccessPart] no successAnim trigger switched the camera back; switching at the end");
        SwitchCamera();
    }
    OnPartEnded();
}

void QTESuccessPart::OnPartEnded() {
    CallPartEnd();
}

// switchedCamera is left as it is, so HasSwitchedCamera still answers for the finished run until
// the next StartPart.
void QTESuccessPart::ResetToDefault() {
    BasicQTEPart::ResetToDefault();
    successAnim.Reset();
    successLutAnim.Reset();
    particlesTimeAnim.Reset();
    qteTimeAnim.Reset();
}

void QTESuccessPart::SwitchCamera() {
    // A curve trigger and the fallback in Glide can both arrive here; the flag lets the first
    // through, so the weapon and the game are not restored twice.
    if (switchedCamera) return;
    switchedCamera = true;
    aimFollow = false;
    if (QTECamera* rig = qteCams.Get()) rig->Disable();
    QTEWorld::HideHero(heroAim.Get());
    QTEWorld::RestoreWeaponAfterQTE(particles.Get(), true);
    if (QTEAimController* aim = aimController.Get()) aim->Reset();
    if (QTEGui* gui = qteGUI.Get()) gui->ResetGUI();
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) {
        lut->EndBlendAnimCurrent(0);
        // Glide reads this field on every step, so the rest of the grading curve now blends the
        // game camera's look.
        currentLutType = LUTSystem::LutAnimTypes::QTEPart2SuccessGameCam;
        lut->PrepareLut(currentLutType);
        lut->ChangeCurrentLut(currentLutType);
        lut->SetLutTexture();
    } else {
        currentLutType = LUTSystem::LutAnimTypes::QTEPart2SuccessGameCam;
    }
    // The manager gets the game back last, once the rig, hero, weapon, GUI and grading have been
    // dealt with.
    if (QTEManager* manager = QTEManager::instance.Get()) manager->RestoreIngame();
}

void QTESuccessPart::DestroyQTEDino() {
    if (NavPointEnemyController* enemy = enemyController.Get()) engine::Destroy(enemy->gameObject());
}

engine::Vector3 QTESuccessPart::GetCamTargetScreenPos(const engine::Transform& node) const {
    const engine::Camera* camera = GetCurrentCamera();
    return camera ? camera->WorldToScreenPoint(node.position()) : engine::Vector3::zero();
}

// Goes from the node's world position to the screen through the QTE camera, then back to a world
// point through the GUI camera. A missing GUI camera gives zero, but a missing QTE camera gives
// the GUI camera's point for screen zero.
engine::Vector3 QTESuccessPart::GetUICamPos(const engine::Transform& node) const {
    const engine::Camera* gui = CameraHolder::guiCamera.Get();
    return gui ? gui->ScreenToWorldPoint(GetCamTargetScreenPos(node)) : engine::Vector3::zero();
}

engine::Camera* QTESuccessPart::GetCurrentCamera() const {
    const QTECamera* rig = qteCams.Get();
    return rig ? rig->qteEnviCam.Get() : nullptr;
}
