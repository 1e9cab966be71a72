/*
 * Prepares a kill shot's bullet and starts its flight, leaving the path itself to the derived
 * class. StartKillCam stores the shot's participants, builds a hidden model under the bullet
 * object, places that object at the muzzle and starts the MoveBullet routine. The rig's data later
 * calls the show and stop methods by name. The references are checked before use, so a missing gun
 * or model drops its own visuals while the sequence carries on.
 */
#include "game/sequences/base_kill_cam_sequence.h"

#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "game/core/transform_extensions.h"
#include "game/sequences/kill_cam_manager.h"

const char* BaseKillCamSequence::BulletModelName(BulletType type) noexcept {
    switch (type) {
        case BulletType::CrystalBullet:
            return "CrystalBullet";
        case BulletType::UnderwaterBullet:
            return "UnderwaterBullet";
        case BulletType::CrystalBulletUnderwater:
            return "CrystalBulletUnderwater";
        case BulletType::NormalBullet:
            // Normal bullets share the final return with any value outside the enum, so the result
            // is never null.
            break;
    }
    return "NormalBullet";
}

void BaseKillCamSequence::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // These strings are what the rig's data calls, so renaming one here means changing the data
    // too.
    table.Add("ShowBullet", &BaseKillCamSequence::ShowBullet);
    table.Add("ShowMuzzle", &BaseKillCamSequence::ShowMuzzle);
    table.Add("StopKillCamParticles", &BaseKillCamSequence::StopKillCamParticles);
}

void BaseKillCamSequence::FrameUpdate() {
    if (engine::Transform* model = modelHolder.Get())
        model->Rotate(engine::Vector3::forward(), bulletRotateSpeed * engine::Time::deltaTime());
}

engine::Routine BaseKillCamSequence::Init() {
    co_return;
}

void BaseKillCamSequence::StartKillCam(KillCamManager& killCamManager, engine::Transform& target,
                                       engine::Animator* hitEnemyAnimator, GunPreview* gun,
                                       BulletType bulletType) {
    // The fields are filled before anything else runs: LaunchBullet reads fakeGun, and the first
    // step of MoveBullet already runs inside this call.
    enemyAnimator = hitEnemyAnimator;
    manager = killCamManager;
    bulletTarget = target;
    fakeGun = gun;
    MakeBulletModel(bulletType);
    LaunchBullet(target);
    StartRoutine(MoveBullet());
}

void BaseKillCamSequence::MakeBulletModel(BulletType bulletType) {
    // Cleared first, so that a failed load does not leave the previous shot's model to be spun or
    // shown.
    modelHolder = {};
    const char* name = BulletModelName(bulletType);
    const engine::Template* model = engine::Resources::LoadTemplate(name);
    engine::GameObject* holder = bullet.Get();
    if (model == nullptr || holder == nullptr) {
        // The flight goes on with an invisible bullet: the shot still lands.
        engine::LogError(std::string("KillCam: the bullet model \"") + name +
                         "\" is missing from the content");
        return;
    }
    engine::GameObject& made = engine::Instantiate(*model, holder->transform());
    TransformExtensions::ResetAll(made.transform());
    modelHolder = made.transform();
    made.SetActive(false);  // hidden until the rig's data calls ShowBullet
}

void BaseKillCamSequence::LaunchBullet(engine::Transform& target) {
    engine::GameObject* holder = bullet.Get();
    if (holder == nullptr) return;
    engine::Transform& flying = holder->transform();
    holder->SetName("Bullet");
    const GunPreview* gun = fakeGun.Get();
    engine::Transform* muzzle = gun != nullptr ? gun->barrelEnd.Get() : nullptr;
    // Parenting to the muzzle is a way to position the bullet: a zero local position then puts it
    // exactly there. Without a muzzle the rig takes that role.
    flying.SetParent(muzzle != nullptr ? muzzle : &transform(), true);
    flying.SetLocalPosition(engine::Vector3::zero());
    flying.LookAt(target);
    const engine::Vector3 away = (flying.position() - target.position()).normalized();
    // away points from the target to the bullet, so subtracting it moves the bullet 0.1 forward.
    // With the bullet at z = 0 and the target at z = 10, away is -1 and the bullet ends at z =
    // 0.1.
    flying.SetPosition(flying.position() - away * 0.1f);
    // Back under the rig with its world pose kept, so the gun's movement no longer carries the
    // bullet.
    flying.SetParent(&transform(), true);
}

void BaseKillCamSequence::ShowBullet() {
    if (engine::Transform* model = modelHolder.Get()) model->gameObject().SetActive(true);
}

void BaseKillCamSequence::ShowMuzzle() {
    if (GunPreview* gun = fakeGun.Get()) gun->PlayKillCamMuzzle();
}

void BaseKillCamSequence::StopKillCamParticles() {
    if (GunPreview* gun = fakeGun.Get()) gun->StopKillCamParticles();
}
