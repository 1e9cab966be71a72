// The gun models, one per gun group: the weapon with its animator, the
// animator wrapper and the receiver of the animator's calls, and the
// post-game page's display model of each group.

#include <string>

#include "content/code/content_registration.h"
#include "content/code/player/weapon_animator_controller.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/player/weapon.h"
#include "game/player/weapon/weapon_animator.h"
#include "game/player/weapon/weapon_effects.h"
#include "game/player/weapon/weapon_event_receiver.h"

namespace content {
namespace {

constexpr int kGunGroups = 14;
constexpr float kShotSoundSeconds = 1.2f;
constexpr float kReloadSoundSeconds = 2.5f;  // the bolt sound is its tail
constexpr float kBoltSoundAt = 1.9f;
constexpr float kZoomSoundSeconds = 0.4f;

engine::AudioSource& Sound(engine::GameObject& root, const char* name, float seconds) {
    engine::GameObject& holder = engine::GameObject::Create(name);
    holder.transform().SetParent(&root.transform(), false);
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.SetClip(engine::AudioClip::Create(name, seconds));
    source.SetPlayOnAwake(false);
    return source;
}

void BuildGun(engine::GameObject& root) {
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(WeaponAnimatorController());
    auto& wrapper = root.AddComponent<WeaponAnimator>();
    wrapper.animator = &animator;
    auto& weapon = root.AddComponent<Weapon>();
    weapon.weaponAnimator = &wrapper;
    root.AddComponent<WeaponEventReceiver>().controller = &weapon;

    auto& effects = root.AddComponent<WeaponEffects>();
    weapon.weaponEffects = &effects;
    effects.shootAS = &Sound(root, "ShootSound", kShotSoundSeconds);
    effects.reloadAS = &Sound(root, "ReloadSound", kReloadSoundSeconds);
    effects.zoomAS = &Sound(root, "ZoomSound", kZoomSoundSeconds);
    weapon.boltActionSoundSample = kBoltSoundAt;
}

void BuildDisplayGun(engine::GameObject& root) { engine::GameObject::Create("Model").transform().SetParent(&root.transform()); }

void RegisterWeaponTemplates() {
    for (int gunID = 1; gunID <= kGunGroups; ++gunID) {
        const std::string number = std::to_string(gunID);
        engine::Resources::RegisterTemplate("Weapon" + number + "Prefab", &BuildGun);
        engine::Resources::RegisterTemplate("PostGameWeapon" + number, &BuildDisplayGun);
    }
}

}  // namespace

static const ContentRegistration kWeaponTemplates{"weapon", &RegisterWeaponTemplates};

}  // namespace content
