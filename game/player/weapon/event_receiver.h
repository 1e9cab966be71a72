#pragma once
// The receiver of the gun model's shot animation events: the shot effect and
// the gun's own ending of a mission. The method names are the contract with
// the gun models' content.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class Weapon;

class EventReceiver final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the animation events' vocabulary
    void ShowShootEfect(float f);
    void ReceiverKillPlayer();  // the mission ends as lost, at once
    void ShootMoment() {}
    void ResetHitEvent() {}

public:
    engine::Ref<Weapon> controller;
};
