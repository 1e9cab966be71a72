#pragma once
// The gun model's two magazines: the one that does not fit the mission
// (the normal one under water, the water one elsewhere) is removed.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class WeaponMagazines final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;

public:  // set on the model
    engine::Ref<engine::GameObject> Normal;
    engine::Ref<engine::GameObject> Water;
};
