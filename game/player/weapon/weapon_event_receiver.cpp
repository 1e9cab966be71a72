/*
 * Passes the gun animator's callbacks and animation events on to the Weapon in `controller`. On
 * activation it writes itself into the animator's WeaponBehaviour objects, which then report zoom
 * progress by direct call and reach the state methods by name through the method table. Without a
 * controller the forwarding methods do nothing.
 */
#include "game/player/weapon/weapon_event_receiver.h"

#include "engine/animation/animator.h"
#include "game/player/weapon.h"
#include "game/player/weapon/weapon_animator.h"
#include "game/player/weapon/weapon_behaviour.h"

// The animator is reached through the weapon and its wrapper, so both must be set before
// activation. If a link is missing nothing is bound here, and a WeaponBehaviour without a receiver
// searches for one on its next enter or exit.
void WeaponEventReceiver::OnActivated() {
    const Weapon* weapon = controller.Get();
    const WeaponAnimator* wrapper = weapon != nullptr ? weapon->weaponAnimator.Get() : nullptr;
    const engine::Animator* animator = wrapper != nullptr ? wrapper->animator.Get() : nullptr;
    if (animator == nullptr) return;
    // Replaces any receiver a behaviour already holds, so the last one activated for an animator
    // wins.
    for (WeaponBehaviour* behaviour : animator->GetBehaviours<WeaponBehaviour>()) behaviour->receiver = this;
}

void WeaponEventReceiver::DeclareMethods(engine::MethodTable& table) const {
    // Keeps the base component's declared methods in the table besides the names below.
    engine::Component::DeclareMethods(table);
    // The strings are what WeaponBehaviour's actionEnter and actionExit are matched against. A C++
    // method can be renamed freely, but a changed string no longer matches content that uses it.
    table.Add("ZoomInProgress", &WeaponEventReceiver::ZoomInProgress);
    table.Add("ZoomOutProgress", &WeaponEventReceiver::ZoomOutProgress);
    table.Add("ZoomInState", &WeaponEventReceiver::ZoomInState);
    table.Add("ZoomOutState", &WeaponEventReceiver::ZoomOutState);
    table.Add("ZoomedState", &WeaponEventReceiver::ZoomedState);
    table.Add("ZoomedOutState", &WeaponEventReceiver::ZoomedOutState);
    table.Add("IdleState", &WeaponEventReceiver::IdleState);
    table.Add("ShootState", &WeaponEventReceiver::ShootState);
    table.Add("BoltState", &WeaponEventReceiver::BoltState);
    table.Add("ReloadState", &WeaponEventReceiver::ReloadState);
    table.Add("ReloadStateExit", &WeaponEventReceiver::ReloadStateExit);
    table.Add("ReceiverReloaded", &WeaponEventReceiver::ReceiverReloaded);
    // Methods with empty bodies are listed as well, so that a call by these names still finds a
    // target.
    table.Add("ReceiverZoomOutComplete", &WeaponEventReceiver::ReceiverZoomOutComplete);
    table.Add("ReceiverReadyToShoot", &WeaponEventReceiver::ReceiverReadyToShoot);
    table.Add("ReceiverQTEReloadActive", &WeaponEventReceiver::ReceiverQTEReloadActive);
    table.Add("ReceiverQTEReloadDisable", &WeaponEventReceiver::ReceiverQTEReloadDisable);
}

// The flag gives ZoomProgress its direction, true for scoping in and false for scoping out. The
// time is handed on as it comes, without clamping.
void WeaponEventReceiver::ZoomInProgress(float t) {
    if (Weapon* weapon = controller.Get()) weapon->ZoomProgress(t, true);
}

void WeaponEventReceiver::ZoomOutProgress(float t) {
    if (Weapon* weapon = controller.Get()) weapon->ZoomProgress(t, false);
}

void WeaponEventReceiver::ZoomInState() {
    if (Weapon* weapon = controller.Get()) weapon->GunViewPlayZoomIn();
}

void WeaponEventReceiver::ZoomOutState() {
    if (Weapon* weapon = controller.Get()) weapon->GunViewPlayZoomOut();
}

void WeaponEventReceiver::ZoomedState() {
    if (Weapon* weapon = controller.Get()) weapon->ZoomedState();
}

void WeaponEventReceiver::IdleState() {
    if (Weapon* weapon = controller.Get()) weapon->IdleState();
}

void WeaponEventReceiver::ShootState() {
    // Sets the weapon's state directly, where the neighbouring methods call a handler on the
    // weapon.
    if (Weapon* weapon = controller.Get()) weapon->weaponState(Weapon::WeaponState::Shot);
}

void WeaponEventReceiver::BoltState() {
    if (Weapon* weapon = controller.Get()) weapon->BoltState();
}

void WeaponEventReceiver::ReloadState() {
    if (Weapon* weapon = controller.Get()) weapon->ReloadState();
}

void WeaponEventReceiver::ReloadStateExit() {
    if (Weapon* weapon = controller.Get()) weapon->ReloadStateExit();
}

void WeaponEventReceiver::ReceiverReloaded() {
    if (Weapon* weapon = controller.Get()) weapon->ReloadComplete();
}
