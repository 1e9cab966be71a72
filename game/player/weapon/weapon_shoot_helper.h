#pragma once
// The gun model's mounting points: the scope pivots, one per scope size, and
// the scope mounted on one of them.

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/player/weapon/scope.h"

class WeaponShootHelper final : public engine::Component {
public:
    // Mounts the model "Scope<id>/Scope" on pivot `scopeSlot`; one that does not
    // load leaves no scope.
    void SetScope(int scopeSlot, int scopeID);
    void ChangeScopeState(bool state);  // shows or hides the mounted glass

public:
    std::array<engine::Ref<engine::Transform>, 4> scopePivot;
    engine::Ref<engine::GameObject> currentScope;
    engine::Ref<Scope> scope;
    int currentScopeID = 0;
};
