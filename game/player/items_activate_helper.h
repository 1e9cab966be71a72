#pragma once
// What using one of the three boost items does: the power recharger refills
// the infravision battery, the stun grenade flashes the screen and stuns the
// mission's enemies, the crystal bullet makes the next shot silent and
// stronger. The in-mission item button spends the item and then calls
// UseItem. Also the in-mission items' event that the enemies listen to.

#include <string_view>

#include "game/core/event_delegate.h"
#include "game/mission/game_status_holder.h"

class ItemsActivateHelper final {
public:
    ItemsActivateHelper() = delete;

    // Item numbers of the saved counts and of UseItem.
    static constexpr int kPowerRecharger = 0;
    static constexpr int kStunGrenade = 1;
    static constexpr int kCrystalBullet = 2;

public:  // using an item
    // Counts a spent boost for any number; 0, 1 and 2 also take effect and
    // advance their bounty. isRechargerTutUsage: this use completes the
    // power-recharger lesson, so the boost lesson is left alone.
    static void UseItem(int no, bool isRechargerTutUsage);
    // Completes a boost lesson never started, or moves a shown one on to the items page.
    static void TryCompleteBoostTut(bool isRechargerTutUsage, std::string_view usedBoost);
    static void UseStunGrenade();
    static void UseSilentShotBuff();
    // The buff is spent (a shot) or the mission resets.
    static void DisableSilentShotBuff();

public:  // queries
    // The boost's name in analytics texts, by the item's meaning; "" for an unknown number.
    [[nodiscard]] static std::string_view UsableItemName(int no) noexcept;

public:
    // The player used a stun grenade.
    static inline EventExtensions::EventDelegate<> onStunGrenadeUse;
};
