/*
 * Owns the kill-cam rig and switches the view between first person and the kill camera. Init
 * builds the rig ahead of time and leaves it inactive. StartKillCam changes the look, pins a
 * target to the hit body and starts the rig's sequence, or applies the shot directly when a part
 * is absent. ShowFppEnd brings the first-person view back and leads on to the post-game.
 * killCamRunning pairs the start sound event with one end event.
 */
#include "game/sequences/kill_cam_manager.h"

#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/graphics/camera.h"
#include "engine/render/shader.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/core/transform_extensions.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/scene_lut.h"
#include "game/fx/sound/sound_events.h"
#include "game/loading/asset_gpu_loader.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/resolver/bullet_helper.h"

namespace {
const StaticReset kReset{"KillCamManager", &KillCamManager::ResetForTesting};

constexpr float kFppEndEnemyTimeScale = 0.2f;
constexpr float kFppEndPostGameSeconds = 1.5f;
constexpr float kTooCloseQTESeconds = 0.5f;

[[nodiscard]] LUTSystem::SceneLUT* MissionLut() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    return mission != nullptr ? mission->sceneLUT.Get() : nullptr;
}

// The enemy is found through the mesh that the best hit recorded; a hit without a mesh, or a mesh
// without a controller, gives null and sends StartKillCam to its fallback.
[[nodiscard]] NavPointEnemyController* BestHitEnemy() {
    const DRCM* mesh = BulletHelper::bestHit.drcmObject.Get();
    return mesh != nullptr ? mesh->enemyController.Get() : nullptr;
}

void SwitchCamera(const engine::Ref<engine::Camera>& camera, bool enabled) {
    if (engine::Camera* found = camera.Get()) found->SetEnabled(enabled);
}
}  // namespace

void KillCamManager::OnConstruct() {
    instance = this;
}

void KillCamManager::OnActivated() {
    // Registered only while active, so ResetToDefault is not called through the handler on a
    // deactivated manager.
    ResetHandler::Register(*this);
}

void KillCamManager::OnDeactivated() {
    ResetHandler::Unregister(*this);
}

void KillCamManager::OnRemoved() {
    // Another manager may have replaced this one in OnConstruct, and its entry must stay.
    if (instance.Get() == this) instance = {};
}

void KillCamManager::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("ShowFppEnd", &KillCamManager::ShowFppEnd);
    // What the mission controller sends its kill-cam host by name.
    table.Add("Init", &KillCamManager::Init);
    table.Add("StartKillCam", &KillCamManager::StartKillCam);
    table.Add("TryDisableKillCam", &KillCamManager::TryDisableKillCam);
}

void KillCamManager::ResetToDefault() {
    tppKillCam = false;
    killCamRunning = false;
}

// --- set-up ---

void KillCamManager::Init() {
    StartRoutine(InitC());
}

engine::Routine KillCamManager::InitC() {
    if (killCameraTemplate == nullptr) {
        engine::LogError("KillCam: the level names no kill-cam rig");
        co_return;
    }
    engine::GameObject& rig = engine::Instantiate(*killCameraTemplate);
    killShotCameraGO = rig;
    // The preload gets the rig while it is still active and has one frame before the rig is
    // switched off below.
    AssetGPULoader::Instance().PreLoadObject(rig);
    co_await engine::NextFrame{};

    // Resolved again because the rig may have been destroyed during the frame just waited for; the
    // earlier reference must not be used past that point.
    engine::GameObject* made = killShotCameraGO.Get();
    if (made == nullptr) co_return;
    made->SetName("KillCam");
    if (FPSController* look = FPSController::instance.Get())
        made->transform().SetParent(&look->transform(), true);
    // After the parenting, so the rig sits exactly on the look controller. Without one it is reset
    // as a root object.
    TransformExtensions::ResetLocal(made->transform());
    made->SetActive(false);
    killCam = made->GetComponent<BaseKillCamSequence>();
    BaseKillCamSequence* sequence = killCam.Get();
    if (sequence == nullptr) {
        engine::LogError("KillCam: the kill-cam rig has no sequence");
        co_return;
    }
    // Runs on the deactivated rig, and InitC ends only when the sequence has finished its own
    // set-up.
    engine::Routine init = sequence->Init();
    co_await init;
}

// --- the kill shot ---

void KillCamManager::StartKillCam() {
    BaseKillCamSequence* sequence = killCam.Get();
    NavPointEnemyController* enemy = BestHitEnemy();
    // All three are checked before anything is switched, so the fallback never leaves the view
    // half changed.
    if (sequence == nullptr || killShotCameraGO.Get() == nullptr || enemy == nullptr) {
        ApplyShotWithoutKillCam();
        return;
    }
    SwitchToKillCamLook();
    if (HeroAim* hero = inGameHero.Get()) hero->ShowHero();
    engine::Transform& target = MakeBulletTarget();
    killShotCameraGO->SetActive(true);

    const EnemyAnimatorNew* animatorWrapper = enemy->enemyAnimator.Get();
    HeroAim* hero = inGameHero.Get();
    // Set before the sequence starts, so that an ending reached inside that call still finds a
    // running kill cam and raises its end event.
    killCamRunning = true;
    // Animator and gun preview are optional: an enemy without an animator or a level without a
    // hero passes null, and the sequence starts all the same.
    sequence->StartKillCam(*this, target,
                           animatorWrapper != nullptr ? animatorWrapper->animator.Get() : nullptr,
                           hero != nullptr ? hero->fakeGunPreview.Get() : nullptr, GetBulletType());
    SoundKillCamEvents::StartKillCamEvent.Fire();
}

// A level without its rig, or a shot without a resolved enemy, must not leave
// the Global timeline frozen.
void KillCamManager::ApplyShotWithoutKillCam() {
    engine::LogError("KillCam: the kill camera cannot run; the shot is applied at once");
    // Time runs again before the shot is resolved.
    if (TimeManager* time = TimeManager::Instance()) time->SetTimeScale(TimeManager::Timelines::Global, 1);
    BulletHelper::QuickShot();
}

// Clears the first-person picture: kill-cam colours, no GUI, gun or close-distance camera, no zoom
// shader variant, and locked outlines on the enemies. ShowFppEnd switches the gun and
// close-distance cameras back on, but not the GUI camera.
void KillCamManager::SwitchToKillCamLook() {
    if (LUTSystem::SceneLUT* lut = MissionLut()) lut->SetKillCamLut();
    SwitchCamera(CameraHolder::guiCamera, false);
    if (const SpawnController* spawner = SpawnController::instance.Get()) {
        for (const engine::Ref<NavPointEnemyController>& entry : spawner->enemiesOnMap)
            if (NavPointEnemyController* onMap = entry.Get()) onMap->LockOutline();
    }
    SwitchCamera(CameraHolder::fpsCloseDistanceCamera, false);
    SwitchCamera(CameraHolder::gunCamera, false);
    engine::Shader::DisableKeyword("ZOOM_ON");
}

// The point follows the animated body: it hangs under the hit mesh.
engine::Transform& KillCamManager::MakeBulletTarget() {
    engine::GameObject& target = engine::GameObject::Create("BulletTarget");
    // Placed while the object has no parent, so the hit point is taken as a world position.
    target.transform().SetPosition(BulletHelper::bestHit.hitPoint);
    if (DRCM* mesh = BulletHelper::bestHit.drcmObject.Get())
        target.transform().SetParent(&mesh->transform(), true);
    return target.transform();
}

void KillCamManager::RaiseKillCamEnded() {
    // Makes repeated endings harmless: only the first one after a start fires the event, and an
    // ending without a start fires nothing.
    if (!killCamRunning) return;
    killCamRunning = false;
    SoundKillCamEvents::EndKillCamEvent.Fire();
}

// An active crystal bullet wins on land and under water. The underwater bullet needs both an
// underwater mission and a water-resistant gun; any other gun fires the normal one there. Without
// a mission the land rules apply.
BaseKillCamSequence::BulletType KillCamManager::GetBulletType() {
    using BulletType = BaseKillCamSequence::BulletType;
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    const bool crystal = GameStatusHolder::crystalBulletActive;
    if (mission != nullptr && mission->thisMission.IsUnderwater()) {
        if (crystal) return BulletType::CrystalBulletUnderwater;
        const Weapon* weapon = Weapon::instance.Get();
        if (weapon != nullptr && weapon->gun.waterRessistance) return BulletType::UnderwaterBullet;
        return BulletType::NormalBullet;
    }
    return crystal ? BulletType::CrystalBullet : BulletType::NormalBullet;
}

// --- endings ---

void KillCamManager::ShowFppEnd() {
    SwitchCamera(CameraHolder::gunCamera, true);
    if (Weapon* weapon = Weapon::instance.Get()) {
        // The weapon object is made active before its end view and put-down animation are asked
        // for.
        weapon->gameObject().SetActive(true);
        weapon->ShowFPSEnd();
        weapon->PlayPutDownAnim();
    }
    SwitchCamera(CameraHolder::fpsCloseDistanceCamera, true);
    if (Weapon* weapon = Weapon::instance.Get()) weapon->DisableBlur();
    if (HeroAim* hero = inGameHero.Get()) hero->HideHero();
    if (TimeManager* time = TimeManager::Instance())
        time->SetTimeScale(TimeManager::Timelines::Enemy, kFppEndEnemyTimeScale);
    // The rig goes off before the end event fires, and the post-game request comes last with its
    // delay of 1.5 seconds.
    TryDisableKillCam();
    RaiseKillCamEnded();
    GameController::SaveTryGoToPostGame(kFppEndPostGameSeconds);
}

// Only hides the rig, which stays loaded for the next shot. It does not touch killCamRunning, so
// calling it alone raises no end event.
void KillCamManager::TryDisableKillCam() {
    if (engine::GameObject* rig = killShotCameraGO.Get()) rig->SetActive(false);
}

// Ignores its argument and asks whether any hunter among the target or fake enemies is about to
// reach the QTE. 0.4 seconds left counts as too close, exactly 0.5 does not. Without a spawner
// nobody is too close.
bool KillCamManager::IsEnemyTooClose(const NavPointEnemyController* /*enemy*/) {
    const SpawnController* spawner = SpawnController::instance.Get();
    if (spawner == nullptr) return false;
    for (const auto* list : {&spawner->targetEnemies, &spawner->fakeEnemies}) {
        for (const engine::Ref<NavPointEnemyController>& entry : *list) {
            NavPointEnemyController* hunter = entry.Get();
            if (hunter == nullptr || hunter->stats.type != TypesOfEnemies::Hunter) continue;
            if (hunter->TimeToQTE() < kTooCloseQTESeconds) return true;
        }
    }
    return false;
}
