/*
 * Mounts a scope model on the gun, switches its glass, and shifts the gun root to bring the barrel
 * to a point. SetScope fills the `scope` that ChangeScopeState works on, and MoveGunToPos stores
 * the position that ResetGunPos restores.
 */
#include "game/player/weapon/weapon_shoot_helper.h"

#include <string>

#include "engine/core/resources.h"

void WeaponShootHelper::SetScope(int scopeSlot, int scopeID) {
    // Emptied first, so a failed load or a slot outside the pivots leaves both references empty.
    currentScope = {};
    scope = {};
    const engine::Template* model =
        engine::Resources::LoadTemplate("Scope" + std::to_string(scopeID) + "/Scope");
    if (model == nullptr || scopeSlot < 0 || scopeSlot >= static_cast<int>(scopePivot.size())) return;
    engine::GameObject& mounted = engine::Instantiate(*model);
    if (engine::Transform* pivot = scopePivot[static_cast<size_t>(scopeSlot)].Get()) {
        mounted.transform().SetParent(pivot, false);
    }
    mounted.transform().SetLocalPosition(engine::Vector3::zero());
    mounted.transform().SetLocalEulerAngles({-90, 0, 0});
    mounted.transform().SetLocalScale(engine::Vector3::one());
    currentScope = &mounted;
    currentScopeID = scopeID;
    scope = mounted.GetComponent<Scope>();
}

void WeaponShootHelper::ChangeScopeState(bool state) {
    const Scope* mounted = scope.Get();
    if (mounted == nullptr) return;
    if (engine::GameObject* glass = mounted->fakeGlass.Get()) glass->SetActive(state);
}

void WeaponShootHelper::MoveGunToPos(engine::Vector3 cam) {
    engine::Transform* root = gunRoot.Get();
    const engine::Transform* barrel = gunBarrel.Get();
    if (root == nullptr || barrel == nullptr) return;
    // Each call overwrites basePos, so call ResetGunPos before moving the gun again.
    basePos = root->position();
    // The offset is measured at the barrel but applied to the root: barrel (0,1,2) and target
    // (0,3,2) move the root by (0,2,0).
    barrelRootTransform = cam - barrel->position();
    root->SetPosition(root->position() + barrelRootTransform);
}

void WeaponShootHelper::ResetGunPos() {
    if (engine::Transform* root = gunRoot.Get()) root->SetPosition(basePos);
}

void WeaponShootHelper::CalculateJamPos() {
    if (!reloadClip) return;
    reloadClipLenght = reloadClip->length();
    for (const engine::AnimationEvent& event : reloadClip->events()) {
        // The first matching event wins; without one, reloadJamMoment keeps its earlier value.
        if (event.functionName == "ReceiverQTEReloadDisable") {
            reloadJamMoment = event.time;
            return;
        }
    }
}
