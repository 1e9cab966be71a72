/*
 * Stores a slot's position and mirrors it onto the debug transform.
 */
#include "game/enemy/attack_slot.h"

void AttackSlot::SetSlotPosition(engine::Vector3 value) {
    position = value;
    if (engine::Transform* shown = debugObj.Get()) shown->SetPosition(value);
}
