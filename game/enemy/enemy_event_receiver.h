#pragma once
// The enemy model's animation events, as far as the camera shakes hear them:
// the death shake when a fall lands.

#include "engine/core/component.h"
#include "game/core/event_delegate.h"

class EnemyEventReceiver : public engine::Component {
public:
    static inline EventExtensions::EventDelegate<> ShakeDeathEvent;
    static void ResetForTesting() noexcept { ShakeDeathEvent.Clear(); }
};
