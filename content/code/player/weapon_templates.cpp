// The gun models, one per gun group: the weapon with its animator, the
// animator wrapper and the receiver of the animator's calls, and the
// post-game page's display model of each group.

#include <string>

#include "content/code/content_registration.h"
#include "content/code/player/weapon_animator_controller.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/player/weapon.h"
#include "game/player/weapon/weapon_animator.h"
#include "game/player/weapon/weapon_event_receiver.h"

namespace content {
namespace {

constexpr int kGunGroups = 14;

void BuildGun(engine::GameObject& root) {
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(WeaponAnimatorController());
    auto& wrapper = root.AddComponent<WeaponAnimator>();
    wrapper.animator = &animator;
    auto& weapon = root.AddComponent<Weapon>();
    weapon.weaponAnimator = &wrapper;
    root.AddComponent<WeaponEventReceiver>().controller = &weapon;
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
