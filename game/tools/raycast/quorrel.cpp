/*
 * Turns mouse and keyboard input into shots of the demo shooter and shows what they hit. Creation
 * fills the scene references and then settles which fire types are usable; the firing code relies
 * on those flags instead of testing the lists again. Each frame takes one snapshot of the
 * animator, gates the left button by it and passes a due shot to Fire, which picks the cast or the
 * bullet by fire type. Cast hits go through HandleHit, while the console and the time label are
 * optional and skipped when absent.
 */
#include "game/tools/raycast/quorrel.h"

#include <string_view>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/text.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drcs.h"
#include "game/tools/raycast/demo_weapon_steps.h"
#include "game/tools/raycast/drc_sticker.h"
#include "game/tools/raycast/drcd.h"
#include "game/tools/raycast/projectile.h"
#include "game/tools/raycast/ui_manager.h"

namespace {

constexpr std::string_view kFireState = "Fire";
constexpr int kBaseLayer = 0;
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kMiddleButton = 2;

void LogSetting(std::string_view what) {
    engine::LogError(std::string("[Quorrel] ") + std::string(what));
}

}  // namespace

void Quorrel::DeclareMethods(engine::MethodTable& table) const {
    // The base call keeps whatever the base declares in the table. Fire is added so that it can be
    // invoked by name, in which case the rate gates of ReadFireInput do not apply.
    DemoShooterBase::DeclareMethods(table);
    table.Add("Fire", &Quorrel::Fire);
}

void Quorrel::OnConstruct() {
    // A scene activates parents before children: the camera may not be active yet.
    cam = GetComponentInChildren<engine::Camera>(true);
    anim = GetComponent<engine::Animator>();
    settingMenu = engine::GameObject::Find("PanelSideMenu");
    crosshair = engine::GameObject::Find("Crosshair");
    dbgTime = engine::GameObject::Find("DebugTimeConsole");
    uiManager = engine::FindObjectOfType<UIManager>();
    // Has to come last: the check tests cam and anim, which are filled above.
    CheckSettings();
}

void Quorrel::CheckSettings() {
    // Everything starts as usable and is only switched off below, so a type can fail for several
    // reasons and each one is logged. With a single entry in fireRates the ray types pass while
    // the shotgun and the grenade go off; the bullet shares entry 0 with the ray types.
    rayTypesUsable = shotgunUsable = bulletUsable = grenadeUsable = stickersUsable = true;
    if (!cam) LogSetting("no camera on the shooter or its children: it cannot fire");
    if (!anim) LogSetting("no animator on the shooter: it cannot fire");
    const size_t rates = fireRates.size();
    if (rates <= kRayRateEntry) {
        rayTypesUsable = false;
        bulletUsable = false;
        LogSetting("fireRates has no entry 0: RayCast, RayCastAll and Projectile are off");
    }
    if (rates <= kShotgunRateEntry) {
        shotgunUsable = false;
        LogSetting("fireRates has no entry 1: Shotgun and ShotgunAll are off");
    }
    if (rates <= kGrenadeRateEntry) {
        grenadeUsable = false;
        LogSetting("fireRates has no entry 2: the grenade is off");
    }
    if (bulletProjectile == nullptr || !bulletPos) {
        bulletUsable = false;
        LogSetting("no bullet template or muzzle: Projectile is off");
    }
    if (grenadeProjectile == nullptr || !grenadePos) {
        grenadeUsable = false;
        LogSetting("no grenade template or muzzle: the grenade is off");
    }
    // The list is examined only if stickers are on when this runs. One missing template turns them
    // all off, because StickTo picks at random and does not test its pick.
    if (createStickObject) {
        for (const engine::Template* sticker : stickObjects)
            stickersUsable = stickersUsable && sticker != nullptr;
        if (stickObjects.empty() || !stickersUsable) {
            stickersUsable = false;
            LogSetting("stickObjects is empty or holds a missing template: no stickers");
        }
    }
}

// The camera and animator are looked at on each call, while the flags were settled by
// CheckSettings. A value outside the enum falls through to false.
bool Quorrel::CanFire(FireType type) const noexcept {
    if (!cam || !anim) return false;
    switch (type) {
        case FireType::RayCast:
        case FireType::RayCastAll:
            return rayTypesUsable;
        case FireType::Shotgun:
        case FireType::ShotgunAll:
            return shotgunUsable;
        case FireType::Projectile:
            return bulletUsable;
    }
    return false;
}

void Quorrel::FrameUpdate() {
    if (lockCursor) DemoCursor::LockAndHide();
    engine::Animator* animator = anim.Get();
    // Without an animator the rest of the frame is skipped, keys included. FollowCharacterSpeed
    // relies on this test and uses anim unchecked.
    if (animator == nullptr) return;
    // Taken once, before input is read, so the gate in ReadFireInput sees the state as it was
    // before a shot of this frame restarts it.
    animStateInfo = animator->GetCurrentAnimatorStateInfo(kBaseLayer);
    FollowCharacterSpeed();
    ReadFireInput();
    ReadKeys();
}

void Quorrel::FollowCharacterSpeed() {
    auto* character = GetComponent<engine::CharacterController>();
    // With no controller, or a disabled one, the speed parameter keeps its last value.
    if (character == nullptr || !character->enabled()) return;
    anim->SetFloat("speed", character->velocity().magnitude());
}

void Quorrel::ReadFireInput() {
    // The left button wins: while it is held, presses for zoom and grenade are not looked at.
    if (engine::Input::GetMouseButton(kLeftButton)) {
        // Types without their rate entry were switched off at creation, so the index is safe.
        if (IsShotgun(fireType)) {
            // normalizedTime is the played share of the current state, so after a restart an entry
            // of 0.5 lets the next shot go once half of the Fire state has passed.
            if (shotgunUsable && animStateInfo.normalizedTime >= fireRates[kShotgunRateEntry]) {
                RestartFireAnimation();
                if (engine::AudioSource* source = shotgunSource.Get()) {
                    // Each blast starts its sound anew, unlike the automatic sound below, which is
                    // left running from shot to shot.
                    source->Stop();
                    source->Play();
                }
                Fire();
            }
        } else if (rayTypesUsable && animStateInfo.normalizedTime >= fireRates[kRayRateEntry]) {
            // The bullet takes this branch too, with the rate entry and the sound of the ray
            // types.
            RestartFireAnimation();
            if (engine::AudioSource* source = autogunSource.Get();
                source != nullptr && !source->isPlaying()) {
                source->Play();
            }
            Fire();
        }
    } else if (engine::Input::GetMouseButtonDown(kRightButton)) {
        StartRoutine(ZOOM());
    } else if (engine::Input::GetMouseButtonDown(kMiddleButton)) {
        ThrowGrenade();
    }
    // Tested apart from the chain above, so the automatic sound ends on release whichever branch
    // ran in this frame.
    if (engine::Input::GetMouseButtonUp(kLeftButton)) {
        if (engine::AudioSource* source = autogunSource.Get(); source != nullptr && source->isPlaying()) {
            source->Stop();
        }
    }
}

void Quorrel::ReadKeys() {
    ReadSwitchKeys();
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) {
        if (engine::GameObject* menu = settingMenu.Get()) {
            if (auto* menuAnimator = menu->GetComponent<engine::Animator>()) {
                menuAnimator->SetBool("visible", !menuAnimator->GetBool("visible"));
            }
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) {
        DRCS::SetUseMT(!DRCS::UseMT());
        if (UIManager* console = uiManager.Get()) console->PrintMT();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

void Quorrel::RestartFireAnimation() {
    // No blend and a start offset of 0: the state begins again even if it is already playing,
    // which puts the progress that ReadFireInput waits for back to the start.
    if (engine::Animator* animator = anim.Get()) animator->CrossFade(kFireState, 0, kBaseLayer, 0);
}

void Quorrel::ThrowGrenade() {
    // Unlike the left button, the grenade waits in seconds of game time: with shootTime at 10 and
    // an entry of 2 it is refused up to and including 12. The flag is tested first because it
    // vouches for the entry being in the list.
    if (!grenadeUsable || engine::Time::time() <= shootTime + fireRates[kGrenadeRateEntry]) return;
    // The restart also holds back the left button, whose gate reads the progress of this state.
    RestartFireAnimation();
    LaunchGrenade();
}

void Quorrel::Fire() {
    // The message goes out before the check, so it is sent for an unusable type as well.
    gameObject().BroadcastMessage("MuzzleShow");
    if (!CanFire(fireType)) return;
    switch (fireType) {
        case FireType::RayCast:
            FireRayCast();
            break;
        case FireType::RayCastAll:
            FireRayCastAll();
            break;
        case FireType::Shotgun:
            FireShotgun(false);
            break;
        case FireType::ShotgunAll:
            FireShotgun(true);
            break;
        case FireType::Projectile:
            LaunchBullet();
            break;
    }
}

void Quorrel::FireRayCast() {
    // The clock is read again only after the hit is handled, so the time shown covers effects,
    // messages and console output besides the cast itself.
    const double start = engine::Time::realtimeSinceStartup();
    DRCHitInfoRef hit = std::make_shared<DRCHitInfo>();
    raycastdemo::RayCast(DRCRay::RayCastMainCam(), shootDistance, hit, passTroughWalls, Groups());
    // The recorded object decides whether this was a hit; the return value of the cast is not
    // used.
    const bool wasHit = hit && hit->hitObject;
    if (wasHit) {
        HandleHit(*hit, false);
        if (UIManager* console = uiManager.Get()) console->PrintHitsInformation(*hit);
    } else if (UIManager* console = uiManager.Get()) {
        console->ResetConsole();
    }
    ShowShotTime(start, wasHit);
}

void Quorrel::FireRayCastAll() {
    const double start = engine::Time::realtimeSinceStartup();
    // The list is a member so that its storage is reused between shots. A message handler reached
    // from HandleHit must not fire this weapon again, since that could clear the list while the
    // loop below walks it.
    hitsScratch.clear();
    if (!raycastdemo::RayCastAll(DRCRay::RayCastMainCam(), shootDistance, hitsScratch, passTroughWalls,
                                 Groups())) {
        if (UIManager* console = uiManager.Get()) console->ResetConsole();
    } else {
        // Nearest mesh hits first, the collider last.
        for (const DRCHitInfoRef& hit : hitsScratch) {
            if (hit) HandleHit(*hit, false);
        }
        if (UIManager* console = uiManager.Get()) console->PrintHitsInformation(hitsScratch);
    }
    ShowShotTime(start, true);
}

void Quorrel::FireShotgun(bool allHits) {
    const double start = engine::Time::realtimeSinceStartup();
    UIManager* console = uiManager.Get();
    if (console != nullptr) console->ResetHitsList();
    DRCHitInfoRef hit = std::make_shared<DRCHitInfo>();
    for (int pellet = 0; pellet < shotgunBulletsCount; ++pellet) {
        const DRCRay ray = ShotGunRay();
        if (!allHits) {
            // One record serves all pellets. Without the reset, a pellet that misses could be
            // counted with the hit of the one before it.
            hit->Clear();
            raycastdemo::RayCast(ray, shootDistance, hit, passTroughWalls, Groups());
            // A distance at or above kNotHitYet means that this pellet met nothing.
            if (!hit || hit->hitDistance >= kNotHitYet) continue;
            HandleHit(*hit, true);
            if (console != nullptr) console->UpdateHitList(*hit);
            continue;
        }
        hitsScratch.clear();
        raycastdemo::RayCastAll(ray, shootDistance, hitsScratch, passTroughWalls, Groups());
        for (const DRCHitInfoRef& each : hitsScratch) {
            if (!each || each->hitDistance >= kNotHitYet) continue;
            HandleHit(*each, true);
            if (console != nullptr) console->UpdateHitList(*each);
        }
    }
    // The labels and bone name are reset; the list of what the pellets hit stays.
    if (console != nullptr) console->ResetConsole();
    ShowShotTime(start, true);
}

void Quorrel::HandleHit(const DRCHitInfo& hit, bool pellet) {
    switch (hit.hitObjectType) {
        case ObjectType::SkinnedMesh:
            // Pellets only mark skinned meshes: they never wound or kill them.
            if (!pellet) {
                if (engine::GameObject* target = hit.hitObject.Get()) {
                    target->SendMessage("ApplyDamage", std::make_shared<DRCHitInfo>(hit));
                    // A head hit sends both messages, the damage first and Kill after it.
                    if (hit.drcTag == "head") target->SendMessage("Kill");
                }
                if (spawnBloodParticles) raycastdemo::SpawnCopy(bloodPS, hit.hitPoint);
            }
            if (createDebugSphere) DRCD::CreateSphere(hit.hitPoint, kDebugSphereScale, "HitPoint");
            if (changeObjectsColor) raycastdemo::PaintRandomColor(hit);
            StickTo(hit);
            // The target is looked up again because handlers of the messages above could have
            // changed the scene.
            if (engine::GameObject* target = hit.hitObject.Get()) {
                GetClosestBone(target->GetComponent<DRCMesh>(), hit.triangleIndex, hit.barycentricCoordinate);
            }
            break;
        case ObjectType::RigidMesh:
            if (engine::GameObject* target = hit.hitObject.Get()) {
                // The receiver gets its own copy: the nearest-hit shotgun clears and refills its
                // record for the next pellet, which would change the data under a receiver that
                // keeps it.
                target->SendMessage("ApplyDamage", std::make_shared<DRCHitInfo>(hit));
            }
            if (createDebugSphere) DRCD::CreateSphere(hit.hitPoint, kDebugSphereScale, "HitPoint");
            if (changeObjectsColor) raycastdemo::PaintRandomColor(hit);
            break;
        case ObjectType::Collider:
            raycastdemo::SpawnCopy(hitPS, hit.hitPoint);
            break;
    }
}

void Quorrel::StickTo(const DRCHitInfo& hit) {
    if (!createStickObject || !stickersUsable) return;
    // Only a DRCMesh that accepts stickers gets one; for another kind of object the cast gives
    // null and the hit is left without.
    auto* mesh = dynamic_cast<DRCMesh*>(hit.drcmObject.Get());
    if (mesh == nullptr || !mesh->CanStickObjectToMesh()) return;
    const engine::Template* source =
        stickObjects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(stickObjects.size())))];
    // Facing along the normal at once; Load then turns it to the camera's forward.
    engine::GameObject& copy =
        engine::Instantiate(*source, hit.hitPoint, engine::Quaternion::LookRotation(hit.hitNormal));
    if (auto* sticker = copy.GetComponent<DRCSticker>()) {
        // cam is not tested here because hits arrive only by way of Fire, which stops before the
        // cast when the camera is missing.
        sticker->Load(mesh, hit.triangleIndex, hit.barycentricCoordinate, cam->transform().forward());
    }
}

void Quorrel::GetClosestBone(DRCMesh* skinnedObject, int triangleIndex,
                             engine::Vector3 barycentricCoordinate) {
    if (skinnedObject == nullptr) return;
    engine::Transform* bone = nullptr;
    // When no bone is found nothing is printed, so this call leaves the console's bone name as it
    // was.
    if (!skinnedObject->GetClosestBone(triangleIndex, barycentricCoordinate, bone) || bone == nullptr) return;
    if (UIManager* console = uiManager.Get()) console->PrintClosestBoneName(bone->name());
}

void Quorrel::ShowShotTime(double startSeconds, bool hit) const {
    engine::GameObject* label = dbgTime.Get();
    if (label == nullptr) return;
    auto* text = label->GetComponent<engine::Text>();
    if (text == nullptr) return;
    // Subtracted as doubles and narrowed afterwards. After 10000 seconds of running, neighbouring
    // floats lie about 0.001 apart, so a shot of 0.0002 seconds would be lost if the clock values
    // were narrowed first.
    const auto elapsed = static_cast<float>(engine::Time::realtimeSinceStartup() - startSeconds);
    text->text = (hit ? std::string() : std::string("No hit:")) + engine::ToString(elapsed);
}

void Quorrel::FireTypeSwitched() {
    if (engine::GameObject* cross = crosshair.Get()) cross->SetActive(fireType != FireType::Projectile);
}
