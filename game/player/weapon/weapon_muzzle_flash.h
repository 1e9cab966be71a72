#pragma once
// The gun model's muzzle flash holder: it names the bullet the flash belongs
// to and does nothing itself.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class BulletController;

class WeaponMuzzleFlash final : public engine::Component {
public:  // scene data
    engine::Ref<BulletController> bullet;
};
