/*
 * Replaces the mission's weapon over several frames and passes player input on to whichever weapon
 * is loaded. LoadGun clears the old weapon at once, finds a model, places it under the weapons
 * holder, feeds it the gun record, and finally lines up the hero and the cameras. The entry points
 * look the weapon up on each call, so input arriving during a load finds none and is dropped.
 * Zoom, ZoomGesture and Shoot share timeZoom, which spaces zooms apart from each other and from
 * shots.
 */
#include "game/player/weapon/gun_controller.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/routine_with_data.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/builtin_asset.h"
#include "game/mission/game_controller.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/crosshair.h"
#include "game/player/weapon/weapon_tuning.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/sequences/qte_manager.h"

namespace {
const StaticReset kReset{"GunController", &GunController::ResetForTesting};

constexpr std::string_view kLogTag = "[GunController] ";
constexpr double kZoomThrottleSeconds = 0.8;
constexpr int kDefaultGunGroup = 1;  // its model stands in for one that cannot be supplied

// These names must match the content: group 3 is looked up as "Weapon3Prefab" in "guns/gun3asset".
std::string ModelName(int group) {
    return "Weapon" + std::to_string(group) + "Prefab";
}
std::string BundleName(int group) {
    return "guns/gun" + std::to_string(group) + "asset";
}

}  // namespace

void GunController::OnConstruct() {
    ResetHandler::Register(*this);
}

void GunController::OnRemoved() {
    ResetHandler::Unregister(*this);
}

Weapon* GunController::LoadedWeapon() const noexcept {
    return Weapon::instance.Get();
}

int GunController::GetScopeNr(int upgradeLvl) noexcept {
    // Levels up to 3 give scope 0, 4 to 8 give 1, 9 to 13 give 2, and anything higher gives 3; no
    // level is rejected.
    if (upgradeLvl <= 3) return 0;
    if (upgradeLvl <= 8) return 1;
    if (upgradeLvl <= 13) return 2;
    return 3;
}

engine::Routine GunController::LoadGun(int gunID, ZoomKnob* zoomKnob) {
    const engine::Ref<ZoomKnob> knob = zoomKnob;  // the knob may go while the model loads
    if (Weapon* old = Weapon::instance.Get()) engine::Destroy(old->gameObject());
    // Cleared before the first wait, so nothing reaches the outgoing weapon while the new model
    // loads. If the load then fails, the mission stays without a weapon.
    CurrentGun = {};
    Weapon::instance = {};
    if (FPSController* look = fpsController.Get()) look->ResetToDefault();

    const Gun* record = GameDataHolder::guns.Find(gunID);
    if (record == nullptr) {
        engine::LogError(std::string(kLogTag) + "no gun record " + std::to_string(gunID));
        co_return;
    }
    // Being a copy, it also stays valid across the waits below, whatever happens to the table
    // meanwhile.
    const Gun gun = *record;  // the data of the gun asked for, whatever is equipped
    const engine::Template* model = nullptr;
    // Gun 4 tries group 4 and then group 1. Only the model is replaced: the weapon still gets gun
    // 4's own data.
    for (const int group : {gun.gunID, kDefaultGunGroup}) {
        RoutineWithData lookup(*this, Vexmo::AssetBundles::AssetBundleManager::GetAssetFromBundle(
                                          BundleName(group), ModelName(group), nullptr, nullptr, true));
        co_await lookup.routine;
        // The cast gives null for a missing asset and for one of another type, so both move on to
        // the next group.
        const auto* asset = dynamic_cast<const Vexmo::AssetBundles::BuiltinAsset*>(lookup.result().Get());
        model = asset != nullptr ? asset->templateAsset() : nullptr;
        if (model != nullptr) break;
        // A missing model would leave the HUD, input and items asking an absent weapon.
        engine::LogError(std::string(kLogTag) + "the gun model \"" + ModelName(group) +
                         "\" cannot be supplied");
    }
    if (model == nullptr) co_return;

    engine::GameObject& object = engine::Instantiate(*model);
    Weapon* weapon = object.GetComponent<Weapon>();
    if (weapon == nullptr) {
        engine::LogError(std::string(kLogTag) + "the gun model has no weapon");
        engine::Destroy(object);
        co_return;
    }
    CurrentGun = weapon;
    // Read while the object has no parent, so this is the model's authored position; it becomes
    // the offset inside the holder. After SetParent it would include the holder's own position.
    const engine::Vector3 placed = object.transform().position();
    object.SetName("WeaponPrefab");
    if (engine::Transform* holder = weaponsHolder.Get()) {
        object.transform().SetParent(holder, false);
        object.transform().SetLocalPosition(placed);
        object.transform().SetLocalEulerAngles({0, 90, 270});
        object.transform().SetLocalScale(engine::Vector3::one() * weapon->weaponScale);
    }
    if (WeaponShootHelper* helper = weapon->weaponShootHelper.Get())
        helper->SetScope(GetScopeNr(gun.upgradeLevel), gun.scopeID);
    weapon->LoadGunData(gun);
    weapon->Init(knob.Get(), this, fpsController.Get());
    // The hero's gun takes the weapons holder into its hands, so the view follows the aim's pitch.
    if (GameController* mission = GameController::instance.Get()) {
        engine::Routine hero = mission->InitHero(weaponsHolder.Get());
        co_await hero;
    }
    // The first-person cameras sit where the gun's own view camera does.
    const engine::Camera* gunView = CameraHolder::gunCamera.Get();
    // Has to follow InitHero, since moving the weapons holder into the hero's hands can move the
    // gun's view camera with it.
    if (engine::Transform* holder = fpsCamHolder.Get(); holder != nullptr && gunView != nullptr)
        holder->SetPosition(gunView->transform().position());
}

engine::Vector3 GunController::GetShootPosition(const engine::Camera& shootCam, ZoomStatus zoomStatus) const {
    if (Crosshair* aim = crosshair.Get()) return aim->GetShootPosition(shootCam, zoomStatus);
    return shootCam.ViewportToScreenPoint({0.5f, 0.5f, 0});
}

void GunController::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("Zoom", &GunController::Zoom);
    table.Add("Reload", &GunController::Reload);
    table.Add("Shoot", &GunController::Shoot);
}

void GunController::Zoom() {
    const double now = engine::Time::realtimeSinceStartup();
    if (now - timeZoom < kZoomThrottleSeconds) return;
    // Stamped before the weapon is checked, so a press that finds zoom disabled still uses up the
    // interval, while one refused by the throttle does not extend it. After a zoom at 10.0 s, a
    // press at 10.5 is dropped and one at 10.9 passes.
    timeZoom = now;
    Weapon* weapon = LoadedWeapon();
    if (weapon != nullptr && ZoomEnabled && !weapon->queuedZoom) weapon->Zoom();
}

void GunController::ZoomGesture() {
    const float now = static_cast<float>(engine::Time::time());
    // With a window of 0.3 s, taps at 5.0 and 5.2 zoom. A third at 5.4 pairs with the second, but
    // at normal time speed the throttle in Zoom stops it.
    if (now - lastTapTime < WeaponTuning::kZoomGestureTime.Get()) Zoom();
    lastTapTime = now;
}

void GunController::Reload() {
    if (Weapon* weapon = LoadedWeapon()) weapon->Reload();
}

void GunController::Shoot() {
    Weapon* weapon = LoadedWeapon();
    if (weapon == nullptr || QTEManager::IsActive()) return;
    weapon->TryShoot();
    // Blocks zooming for the throttle interval after the trigger is pulled, whether or not
    // TryShoot fired.
    timeZoom = engine::Time::realtimeSinceStartup();
}

bool GunController::ZoomWithJoystick(float value) {
    joystickZoom = value;
    Weapon* weapon = LoadedWeapon();
    // With no weapon the stick counts as blocked, though its value has already been stored.
    return weapon == nullptr || weapon->ZoomWithJoystick(value);
}

void GunController::ZoomAdjust(float value) {
    if (Weapon* weapon = LoadedWeapon()) weapon->ZoomDelta(value);
}
