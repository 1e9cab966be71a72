#pragma once
// The in-mission items' events that the enemies listen to.

#include "game/core/event_delegate.h"
#include "game/mission/game_status_holder.h"

class ItemsActivateHelper final {
public:
    ItemsActivateHelper() = delete;

    // The player used a stun grenade.
    static inline EventExtensions::EventDelegate<> onStunGrenadeUse;
    // The silent-shot buff is used up. Stand-in: the buff's flag is cleared.
    static void DisableSilentShotBuff() noexcept { GameStatusHolder::silentShotActive = false; }
};
