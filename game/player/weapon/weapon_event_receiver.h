#pragma once
// The receiver of the gun animator's callbacks and animation events: the
// method names below are the contract with the gun models' content, and each
// forwards to the weapon.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class Weapon;

class WeaponEventReceiver final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // becomes the receiver of every state callback of the animator
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the animator's vocabulary
    void ZoomInProgress(float t);
    void ZoomOutProgress(float t);
    void ZoomInState();
    void ZoomOutState();
    void ZoomedState();
    void ZoomedOutState() {}
    void IdleState();
    void ShootState();
    void BoltState();
    void ReloadState();
    void ReloadStateExit();
    void ReceiverReloaded();
    void ReceiverZoomOutComplete() {}
    void ReceiverReadyToShoot() {}
    void ReceiverQTEReloadActive() {}
    void ReceiverQTEReloadDisable() {}

public:
    engine::Ref<Weapon> controller;
};
