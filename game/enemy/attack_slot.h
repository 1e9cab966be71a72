#pragma once
// A place beside an attack point where a queued predator may wait its turn.
// Scene data only: no flow of the game reads or writes it. The debug object
// shows the slot where it is.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class AttackSlot final : public engine::Component {
public:
    [[nodiscard]] engine::Vector3 slotPosition() const noexcept { return position; }
    // Also moves the debug object there.
    void SetSlotPosition(engine::Vector3 value);

public:  // scene data
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    int enemyQueued = 0;
    engine::Ref<engine::Transform> debugObj;

private:
    engine::Vector3 position;
};
