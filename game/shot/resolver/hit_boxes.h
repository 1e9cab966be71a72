#pragma once
// The mission's hit zone table. Only the zone record the hit meshes copy
// their modifiers and gold from, so far.

#include "game/shot/hit_box_type.h"

class HitBoxes {
public:
    // One zone's damage factor and bonus gold, with the zombie columns.
    struct HitBox {
        [[nodiscard]] float GetModifier(bool isZombie) const noexcept {
            return isZombie ? zombieDamageModifier : damageModifier;
        }
        [[nodiscard]] int GetGoldBonus(bool isZombie) const noexcept { return isZombie ? zombieBonusGold : bonusGold; }

        HitBoxType type = HitBoxType::Any;
        float damageModifier = 0;
        int bonusGold = 0;
        float zombieDamageModifier = 0;
        int zombieBonusGold = 0;
    };
};
