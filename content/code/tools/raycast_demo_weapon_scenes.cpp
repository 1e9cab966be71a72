/*
 * Builds two playable weapon scenes and registers each under its name. Both builders run the same
 * course: the ray-cast registry first, then a player whose eye camera hangs below it, then the
 * weapon and its fields, and the targets last. The registry has to come before the weapon
 * component, which is added to a live object. The simple weapon is given effects, sounds and a
 * message name, the advanced one a camera, fire intervals and two launch points that hang from the
 * eye.
 */
#include "content/code/tools/raycast_demo_weapon_scenes.h"

#include "content/code/content_registration.h"
#include "content/code/tools/raycast_demo_scene.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/physics/character_controller.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/weapon/muzzle_flash_animate.h"
#include "game/tools/raycast/drcd.h"
#include "game/tools/raycast/ray_cast_advanced.h"
#include "game/tools/raycast/simple_weapon.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kEyeHeight = 1.6f;  // as the demo shooter's, so both look at the targets' middles
constexpr int kIgnoreRaycastLayer = 2;

// Parents without keeping the world pose, so `localPosition` counts from the parent: a muzzle at y
// -0.2 under the eye at 1.6 sits 1.4 above the player's origin.
GameObject& Child(GameObject& parent, const char* name, Vector3 localPosition = Vector3::zero()) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// The player body and its eye, the main camera the rays leave from.
GameObject& Eye(GameObject& player) {
    // Child does not pass the layer on, so an object below the player that must share it needs its
    // own SetLayer.
    player.SetLayer(kIgnoreRaycastLayer);
    player.AddComponent<engine::CharacterController>();
    GameObject& eye = Child(player, "Main Camera", {0, kEyeHeight, 0});
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    eye.AddComponent<DrawRay>();
    return eye;
}

void BuildSimpleWeaponDemo() {
    BuildRayCastDemoRegistry();
    GameObject& player = GameObject::Create("Player");
    Eye(player);
    auto& weapon = player.AddComponent<SimpleWeapon>();
    weapon.surfaceHitPS = engine::Resources::LoadTemplate(kDemoHitTemplate);
    weapon.bloodPS = engine::Resources::LoadTemplate(kDemoBloodTemplate);
    // Has to be the very name the demo targets answer, hence the shared constant instead of a
    // literal.
    weapon.enemyDamageFunction = kSimpleWeaponDamageMessage;
    weapon.quorrelSFx = engine::Resources::LoadAsset<engine::AudioClip>(kDemoAutogunClip);
    weapon.shotgunSFx = engine::Resources::LoadAsset<engine::AudioClip>(kDemoShotgunClip);
    BuildRayCastDemoTargets();
}

void BuildAdvancedWeaponDemo() {
    BuildRayCastDemoRegistry();
    GameObject& player = GameObject::Create("Player");
    GameObject& eye = Eye(player);
    // The muzzle answers the weapon's "MuzzleShow" broadcast with its flash.
    GameObject& muzzle = Child(eye, "Muzzle", {0.2f, -0.2f, 0.8f});
    muzzle.AddComponent<engine::MeshRenderer>().SetEnabled(false);
    muzzle.AddComponent<MuzzleFlashAnimate>();
    GameObject& bulletPos = Child(eye, "BulletPos", {0.2f, -0.2f, 0.9f});
    bulletPos.AddComponent<DrawSphereDistance>();
    GameObject& grenadePos = Child(eye, "GrenadePos", {-0.2f, -0.2f, 0.9f});
    grenadePos.AddComponent<DrawSphereDistance>();

    auto& weapon = player.AddComponent<RayCastAdvanced>();
    weapon.cam = eye.GetComponent<engine::Camera>();
    weapon.fireRates = {0.1f, 0.5f, 2};  // seconds: the ray types and the bullet, the shotguns, grenades
    weapon.groupsIDs = {"default"};
    // Both launch points are children of the eye, so shots follow the camera's turning. The
    // bullet's lies 0.1 ahead of the muzzle, the grenade's mirrors it on the left.
    ArmDemoProjectiles(weapon, bulletPos.transform(), grenadePos.transform());
    BuildRayCastDemoTargets();
}

void RegisterDemoWeaponScenes() {
    engine::SceneManager::RegisterScene(kSimpleWeaponDemoScene, BuildSimpleWeaponDemo);
    engine::SceneManager::RegisterScene(kAdvancedWeaponDemoScene, BuildAdvancedWeaponDemo);
}

}  // namespace

// Nothing in this file has external linkage, so this object is the only way its scenes become
// reachable.
static const ContentRegistration kDemoWeaponScenes{"tools-raycast-weapons", &RegisterDemoWeaponScenes};

}  // namespace content
