/*
 * Runs the kill shot from the bullet's flight to the target's death. Init makes the death camera
 * ahead of time and leaves it inactive, and StartKillCam sets up the camera that rides with the
 * bullet. MoveBullet then advances the flight once a frame until StepFlight clears moveBullet. The
 * step that ends the flight at the target also restores the Global timeline and cuts to
 * ShowTppEnd, which places and aims the death camera and schedules KillDino. KillDino announces
 * the end, applies the hit and destroys this object.
 */
#include "game/sequences/two_cuts_kill_cam_long.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/time_manager.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/scene_lut.h"
#include "game/loading/asset_gpu_loader.h"
#include "game/mission/mission_initializer.h"
#include "game/player/look/player_move_controller.h"
#include "game/sequences/kill_cam_manager.h"
#include "game/sequences/kill_cam_tuning.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/resolver/bullet_helper.h"
#include "game/shot/resolver/hit_boxes.h"

namespace {
using Timelines = TimeManager::Timelines;
constexpr float kDegToRad = 0.017453292f;
constexpr float kKillDelaySeconds = 0.01f;
constexpr float kDyingEnemyTimeScale = 0.4f;
constexpr int kDeathCameraRayMask = 1;  // colliders of layer 0 only

void SetTimeScale(Timelines timeline, float scale) {
    if (TimeManager* time = TimeManager::Instance()) time->SetTimeScale(timeline, scale);
}

void SetNormalLut() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    if (LUTSystem::SceneLUT* lut = mission != nullptr ? mission->sceneLUT.Get() : nullptr)
        lut->SetNormalLut();
}

// Read from the shared best hit at each call. The result is null when the hit has no mesh object
// or that mesh has no enemy, so callers must handle both.
[[nodiscard]] NavPointEnemyController* BestHitEnemy() {
    const DRCM* mesh = BulletHelper::bestHit.drcmObject.Get();
    return mesh != nullptr ? mesh->enemyController.Get() : nullptr;
}
}  // namespace

void TwoCutsKillCamLong::DeclareMethods(engine::MethodTable& table) const {
    BaseKillCamSequence::DeclareMethods(table);
    // The name has to stay equal to the string ShowTppEnd passes to Invoke, which refers to the
    // method by name only.
    table.Add("KillDino", &TwoCutsKillCamLong::KillDino);
}

engine::Routine TwoCutsKillCamLong::Init() {
    if (config.part2Camera == nullptr) {
        engine::LogError("KillCam: the kill-cam rig names no death camera");
        co_return;
    }
    engine::GameObject& camera = engine::Instantiate(*config.part2Camera);
    dinoCameraGO = camera;
    AssetGPULoader::Instance().PreLoadObject(camera);
    co_await engine::NextFrame{};
    // Read again through the reference after the wait, because the camera may have been destroyed
    // during that frame. It stays active for the frame after the preload and is switched off only
    // now.
    if (engine::GameObject* made = dinoCameraGO.Get()) {
        dinoCameraLook = made->GetComponent<DinoCameraLook>();
        made->SetActive(false);
    }
}

void TwoCutsKillCamLong::StartKillCam(KillCamManager& killCamManager, engine::Transform& target,
                                      engine::Animator* hitEnemyAnimator, GunPreview* gun,
                                      BulletType bulletType) {
    BaseKillCamSequence::StartKillCam(killCamManager, target, hitEnemyAnimator, gun, bulletType);
    engine::GameObject* flying = bullet.Get();
    if (engine::Transform* holder = camHolder.Get(); holder != nullptr && flying != nullptr)
        holder->SetParent(&flying->transform(), true);
    if (engine::Animation* animation = killCamAnimation.Get()) animation->Play();
    if (SimpleLookAt* look = bulletLookAt.Get()) {
        // An invisible bullet (no model) is still followed.
        engine::Transform* followed = modelHolder.Get();
        if (followed == nullptr && flying != nullptr) followed = &flying->transform();
        look->SetTarget(followed);
        // The target has to be set first, since InstantLookAt returns without turning when there
        // is none.
        look->InstantLookAt();
    }
    if (engine::Camera* camera = killCamCamera.Get()) camera->SetEnabled(true);
}

float TwoCutsKillCamLong::StopDistance() const noexcept {
    return config.hitDistance * engine::Mathf::Clamp(currentSpeed / kFullStopSpeed, kMinStopFactor, 1.0f);
}

engine::Routine TwoCutsKillCamLong::MoveBullet() {
    currentSpeed = 0;
    flightSeconds = 0;
    const engine::Transform* target = bulletTarget.Get();
    if (target == nullptr) co_return;
    // This first distance is taken from the sequence's own position. From the end of the first
    // step on, StepFlight measures it from the bullet.
    float distance = engine::Vector3::Distance(transform().position(), target->position());
    speedType = BulletSpeedType::Start;
    moveBullet = true;
    config.firstPartCurve.Reset();
    while (moveBullet) {
        // Frame time: the Global timeline stands at 0 during the flight.
        StepFlight(distance, engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
}

// The distance is carried from step to step: the value left by the previous step decides the phase
// and the stop, and the move at the end updates it for the next one.
void TwoCutsKillCamLong::StepFlight(float& distance, float dt) {
    engine::Transform* target = bulletTarget.Get();
    engine::GameObject* flying = bullet.Get();
    if (target == nullptr || flying == nullptr) {
        moveBullet = false;
        return;
    }
    // A curve that drops to 0 would leave the bullet standing short of its
    // stop with the game frozen: past the time-out the flight cuts to the hit.
    flightSeconds += dt;
    const bool timedOut = flightSeconds > KillCamTuning::kMaxFlightSeconds.Get();
    if (speedType == BulletSpeedType::Start) {
        // Tick stands first in the condition so that the speed is updated in each Start step,
        // whichever test ends the phase. The phase ends when Tick returns false, when the bullet
        // is nearer than slowDownDistance or on the time-out.
        if (!config.firstPartCurve.Tick(dt, currentSpeed) || distance < config.slowDownDistance || timedOut)
            speedType = BulletSpeedType::Fly;
    }
    // Not an else branch: the step that leaves Start also tests the stop distance, so a shot from
    // close range can reach the death cut on its first step.
    if (speedType == BulletSpeedType::Fly) {
        config.firstPartCurve.Tick(dt, currentSpeed);
        if (distance < StopDistance() || timedOut) {
            moveBullet = false;
            SetTimeScale(Timelines::Global, 1);
            ShowDinoCamera();
        }
    }
    // This also runs on the step that ended the flight, so the bullet makes one last move after
    // the death camera has been set up.
    engine::Transform& flyingTransform = flying->transform();
    const float step = currentSpeed * maxSpeed * dt;
    const engine::Vector3 direction = (target->position() - flyingTransform.position()).normalized();
    const engine::Vector3 move = direction * step;
    // The move is capped at the distance left, so a long frame cannot carry the bullet past the
    // target. With a speed of 0.5, a maxSpeed of 200 and a frame of 0.05 s the step is 5; with 2
    // units left the bullet moves only 2.
    flyingTransform.SetPosition(flyingTransform.position() +
                                direction * std::min(distance, move.magnitude()));
    distance = engine::Vector3::Distance(flyingTransform.position(), target->position());
}

void TwoCutsKillCamLong::ShowDinoCamera() {
    SetNormalLut();
    KillCamManager::tppKillCam = true;
    ShowTppEnd();
}

void TwoCutsKillCamLong::ShowTppEnd() {
    SetNormalLut();
    NavPointEnemyController* enemy = BestHitEnemy();
    // The camera is placed before the enemy enters its Death state, so the point is worked out
    // from the body's centre as it stood before that change. With no enemy the point is the
    // target's own position.
    engine::Transform* point = PlaceDeathCamera(enemy);
    if (enemy != nullptr) enemy->ChangeEnemyState(NavPointEnemyController::EnemyState::Death);
    SetTimeScale(Timelines::QTEDeath, 1);
    if (point != nullptr) AimDeathCamera(*point);
    SetTimeScale(Timelines::Enemy, kDyingEnemyTimeScale);
    // Scheduled and not called directly, because KillDino destroys this object while StepFlight
    // still has to move the bullet after this method returns.
    Invoke("KillDino", kKillDelaySeconds);
}

// The death camera stands free at a point P on the target's body, scaled out
// from its centre; P hangs under the bullet target and follows the body.
engine::Transform* TwoCutsKillCamLong::PlaceDeathCamera(const NavPointEnemyController* enemy) {
    engine::Transform* target = bulletTarget.Get();
    engine::GameObject* camera = dinoCameraGO.Get();
    if (target == nullptr || camera == nullptr) {
        engine::LogError("KillCam: the death camera cannot be placed");
        return nullptr;
    }
    engine::GameObject& point = engine::GameObject::Create("DeathCamPoint");
    point.transform().SetParent(target, false);
    const engine::Transform* centre = enemy != nullptr ? enemy->dinoCenter.Get() : nullptr;
    if (centre != nullptr) {
        // The offset from the centre to the target is scaled: with the centre at height 1, the
        // target at height 2 and a multiplier of 1.5, the point lies at height 2.5. A multiplier
        // of 1 gives the target's position, and a larger one moves the point outwards.
        point.transform().SetPosition(centre->position() + (target->position() - centre->position()) *
                                                               enemy->killCamScaleMultiplier);
    } else {
        point.transform().SetPosition(target->position());
    }

    camera->SetActive(true);
    engine::Animator* animator = enemyAnimator.Get();
    camera->transform().SetParent(animator != nullptr ? &animator->transform() : nullptr, true);
    camera->transform().SetPosition(point.transform().position());
    // Ends without a parent, so the body's later movement carries the point along but leaves the
    // camera where it is.
    camera->transform().SetParent(nullptr, true);
    return &point.transform();
}

// It keeps looking at P (which also starts the kill-cam shake), faces the
// player and then looks aside.
void TwoCutsKillCamLong::AimDeathCamera(engine::Transform& point) {
    engine::GameObject* camera = dinoCameraGO.Get();
    if (camera == nullptr) return;
    if (DinoCameraLook* look = dinoCameraLook.Get()) look->SetLookTarget(point);
    // Facing the player only sets the reference direction: ChooseDeathCameraSide reads forward and
    // right from this rotation, so it has to run afterwards. Without a player the camera's present
    // rotation serves as the reference.
    if (const PlayerMoveController* player = PlayerMoveController::instance.Get()) {
        if (const engine::Transform* playerTransform = player->tr.Get())
            camera->transform().LookAt(playerTransform->position());
    }
    ChooseDeathCameraSide(camera->transform());
}

// Looks aside at the configured angle; when something blocks the view on
// that side, the mirrored side, turning the other way.
void TwoCutsKillCamLong::ChooseDeathCameraSide(engine::Transform& camera) {
    const float a = config.part2CamAngle * kDegToRad;
    const engine::Vector3 forward = camera.forward();
    const engine::Vector3 right = camera.right();
    // Turns the forward direction by the angle within the camera's forward-right plane. At 30
    // degrees this is about 0.866 of forward plus 0.5 of right.
    const engine::Vector3 dir = (forward * std::cos(a) + right * std::sin(a)).normalized();
    const bool blocked =
        engine::Physics::Raycast(camera.position(), dir, config.part2raycastDistance, kDeathCameraRayMask);
    DinoCameraLook* look = dinoCameraLook.Get();
    if (blocked) {
        // The cosine is the same for both signs of the angle, so only the sideways share changes
        // sign, at 30 degrees from 0.5 to -0.5. One ray is cast in all, and this side is taken
        // without a test of its own.
        const engine::Vector3 mirrored = (forward * std::cos(a) + right * std::sin(-a)).normalized();
        camera.SetRotation(engine::Quaternion::LookRotation(mirrored));
        if (look != nullptr) look->clockwiseDirection = false;
    } else {
        camera.SetRotation(engine::Quaternion::LookRotation(dir));
        if (look != nullptr) look->clockwiseDirection = true;
    }
}

void TwoCutsKillCamLong::KillDino() {
    NavPointEnemyController* enemy = BestHitEnemy();
    // Listeners run before the hit is applied, so a handler must not expect the hit's effects yet.
    // The destruction comes last because it ends this sequence.
    KillCamManager::RaiseKillCamEnded();
    HitBoxes::Hit(BulletHelper::bestHit, enemy, true, false, BulletHelper::firstHit);
    engine::Destroy(gameObject());
}
