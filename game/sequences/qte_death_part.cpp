/*
 * Plays out a lost QTE in two stages on one timer. StartPart picks the opening look, spawns the
 * particles and starts hiding the ring; Iterate then advances the curves frame by frame. Once the
 * fail-look curve has run out, SwitchCamera hands the view to the death camera, and the death look
 * and the return to normal speed follow. At the end OnPartEnded rewinds this part's own curves and
 * reports that the part is over.
 */
#include "game/sequences/qte_death_part.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "game/core/time_manager.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/effects/particles_timer.h"
#include "game/fx/scene_lut.h"
#include "game/mission/spawn_controller.h"
#include "game/sequences/qte_aim_controller.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_configuration.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_world.h"

namespace {
using Timelines = TimeManager::Timelines;
}  // namespace

void QTEDeathPart::DeclareMethods(engine::MethodTable& table) const {
    BasicQTEPart::DeclareMethods(table);
    table.Add("DestroyQTEDino", &QTEDeathPart::DestroyQTEDino);
}

void QTEDeathPart::FrameUpdate() {
    FollowStep(qteGUI.Get(), qteCams.Get(), heroAim.Get());
}

// A shot fired too quickly or with too little damage opens in the part-2 look, the other two
// endings in the fail look. The return after the switch also covers a number outside the enum.
LUTSystem::LutAnimTypes QTEDeathPart::StartLook(EndType type) noexcept {
    switch (type) {
        case EndType::ShotToQuickly:
        case EndType::NotEnoughDamage:
            return LUTSystem::LutAnimTypes::QTEPart2SuccessQteCam;
        case EndType::Part1Fail:
        case EndType::ShotToLate:
            break;
    }
    return LUTSystem::LutAnimTypes::QTEFailQteCam;
}

// SetEndType has to come first: endType picks the opening look here and is read again by Iterate
// and SwitchCamera. The hide routine is started on the GUI component, so the GUI's StopAllRoutines
// can end it.
void QTEDeathPart::StartPart(std::function<void()> onEnd) {
    currentLutType = StartLook(endType);
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) {
        lut->PrepareLut(currentLutType);
        lut->ChangeCurrentLut(currentLutType);
    }
    engine::GameObject* spawned = QTEWorld::SpawnQTEParticles(heroAim.Get());
    particles = spawned;
    particlesTimer = spawned ? spawned->GetComponent<ParticlesTimer>() : nullptr;
    aimFollow = true;
    switchedCamera = false;
    if (QTEGui* gui = qteGUI.Get()) gui->StartRoutine(gui->HideGUIC());
    BasicQTEPart::StartPart(std::move(onEnd));
}

engine::Routine QTEDeathPart::Iterate() {
    const float length = qteConfig->deathTime;
    // Read once before the loop, because the loop overwrites this scale; a fresh read each frame
    // would start the ramp from an already raised value. With q at 0.2, QTEPart1 climbs from 0.2
    // to 1 and Enemy from 0.1 to 1.
    const float q = TimeManager::Instance()->GetTimeScale(Timelines::QTEPart1);
    const float n = q * 0.5f;  // the Enemy ramp starts from half the QTE scale
    const engine::Transform* startNode = QTEWorld::QTEStartNode();
    const engine::Vector3 c0 = startNode ? startNode->position() : engine::Vector3::zero();
    bool deathBlendEnded = false;
    // The timer is the elapsed share of deathTime, which must be above 0. Curves still running
    // when it reaches 1 are cut off, so failLutAnim has to finish earlier for the camera switch to
    // happen.
    while (timer < 1) {
        const float d = Tick();
        TimeManager& time = *TimeManager::Instance();
        LUTSystem::SceneLUT* lut = sceneLut.Get();
        float value = 0;
        // The value is not used; the curve is advanced for the triggers it carries.
        deathAnim.Tick(d, value);
        // One chain, so a frame either blends the fail look, switches the camera or runs the death
        // stage. The switch takes a frame of its own, and the death look and the time ramp start
        // on the next one.
        if (failLutAnim.Tick(d, value)) {
            if (lut) lut->SetBlendTime(LUTSystem::LutAnimTypes::QTEFailQteCam, value);
        } else if (!switchedCamera) {
            SwitchCamera();
        } else {
            if (deathLutAnim.Tick(d, value)) {
                if (lut) lut->SetBlendTime(LUTSystem::LutAnimTypes::QTEFailDeathCam, value);
            } else if (!deathBlendEnded) {
                // Keeps the finished blend from being ended again on the remaining frames.
                deathBlendEnded = true;
                if (lut) lut->EndBlendAnimCurrent(0);
            }
            if (qteTimeAnim.Tick(d, value)) {
                time.SetTimeScale(Timelines::QTEPart1, engine::Mathf::Lerp(q, 1, value));
                time.SetTimeScale(Timelines::Enemy, engine::Mathf::Lerp(n, 1, value));
            }
        }
        // This curve keeps ticking after the camera switch, but the rig ignores positions once it
        // is disabled.
        if (qteConfig->part1CamPosMotion.Tick(d, value)) {
            if (QTECamera* rig = qteCams.Get()) {
                if (const engine::Transform* end = part1EndCamPos.Get()) {
                    rig->SetPosition(engine::Vector3::Lerp(c0, end->position(), value));
                }
            }
        }
        // The end type is tested first, so after a late shot the particle curve is not even
        // advanced.
        if (endType != EndType::ShotToLate && particlesTimeAnim.Tick(d, value)) {
            if (ParticlesTimer* p = particlesTimer.Get()) p->SetTime(value);
        }
        timer += d / length;
        co_await engine::NextFrame{};
    }
    OnPartEnded();
}

// The curves keep their progress, so they are rewound for the next lost QTE, and before
// CallPartEnd, so that the callback already finds them reset.
void QTEDeathPart::OnPartEnded() {
    deathAnim.Reset();
    failLutAnim.Reset();
    deathLutAnim.Reset();
    qteTimeAnim.Reset();
    particlesTimeAnim.Reset();
    CallPartEnd();
}

void QTEDeathPart::SwitchCamera() {
    switchedCamera = true;
    aimFollow = false;
    if (QTECamera* rig = qteCams.Get()) rig->Disable();
    ShowDeathCam();
    QTEWorld::SetWeaponVisible(true);
    QTEWorld::HideHero(heroAim.Get());
    if (QTEAimController* aim = aimController.Get()) aim->Reset();
    if (QTEGui* gui = qteGUI.Get()) gui->ResetGUI();
    if (endType != EndType::ShotToLate) QTEWorld::RestoreWeaponAfterQTE(particles.Get(), false);
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) {
        // The running blend is closed before the death look is prepared and made current.
        lut->EndBlendAnimCurrent(0);
        lut->PrepareLut(LUTSystem::LutAnimTypes::QTEFailDeathCam);
        lut->ChangeCurrentLut(LUTSystem::LutAnimTypes::QTEFailDeathCam);
    }
    if (engine::Animation* animation = deathAnimation.Get()) {
        // At 1.3 times the speed, a clip of 2.6 s would be over in 2 s.
        if (engine::AnimationState* clip = animation->State(kDeathClip)) clip->SetSpeed(kDeathClipSpeed);
        animation->Play();
    }
}

void QTEDeathPart::DestroyQTEDino() {
    const SpawnController* spawn = SpawnController::instance.Get();
    if (!spawn) return;
    // A copy: destroyed enemies leave the spawn lists.
    const auto enemies = spawn->enemiesOnMap;
    for (const auto& ref : enemies) {
        if (NavPointEnemyController* enemy = ref.Get()) engine::Destroy(enemy->gameObject());
    }
}

void QTEDeathPart::ShowDeathCam() {
    if (engine::Camera* camera = deathCamera.Get()) camera->gameObject().SetActive(true);
}

void QTEDeathPart::HideDeathCam() {
    if (engine::Camera* camera = deathCamera.Get()) camera->gameObject().SetActive(false);
}
