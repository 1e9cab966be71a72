#pragma once
// The controller of one enemy, on the enemy's root object. Only what the mesh
// ray cast reads of it so far: its skinned body hit mesh and its distance to
// the player, which the spawn controller orders the enemies by.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class DRCM;

class NavPointEnemyController : public engine::Component {
public:  // queries
    [[nodiscard]] DRCM* GetBodyHitBox() const noexcept { return bodyHitBox.Get(); }

public:
    engine::Ref<DRCM> bodyHitBox;
    float distanceToPlayer = 0;  // computed once, then kept by the enemy
};
