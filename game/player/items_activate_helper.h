#pragma once
// The in-mission items' events that the enemies listen to.

#include "game/core/event_delegate.h"

class ItemsActivateHelper final {
public:
    ItemsActivateHelper() = delete;

    // The player used a stun grenade.
    static inline EventExtensions::EventDelegate<> onStunGrenadeUse;
};
