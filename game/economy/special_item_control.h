#pragma once
// The in-mission button of one usable item: the owned count it shows, its
// active highlight, whether it may be used now, the use with its one-second
// lock, and buying one for diamonds (and using it at once) when none is left:
// a tap with none owned opens the buy-and-use popup, or the store popup of
// the smallest diamond pack that covers the cost, whose delivery reopens the
// buy-and-use popup.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/core/reset_handler.h"
#include "game/ui/widgets/alpha_pulse.h"

class ShopItemData;

class SpecialItemControl final : public engine::Component, public IReset {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void ResetToDefault() override;  // mission restart: unlocked at once
    // "TryUseItem", which the HUD button's press calls by name.
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    // The label shows the owned count.
    void UpdateAmount();
    // Fades the active highlight out.
    void DisableAnim();
    // The crystal bullet unless one is loaded; the stun grenade outside its
    // lock; the power recharger outside its lock while the infravision
    // battery is not full; nothing else.
    [[nodiscard]] bool CanUse() const;
    // The tap: nothing unless CanUse; with an item owned, UseItem; with none,
    // the HUD's top bar, the in-game controls off and a buying popup.
    void TryUseItem();
    // Spends one, and locks the grenade and the recharger for lockTime
    // seconds of the global timeline before the item takes effect.
    void UseItem();
    // Buy one for the row's diamonds through the checked spend, then show the
    // count (BuyItem) or use it (BuyAndUseItem). Refused (false, nothing
    // changed) when the diamonds do not cover the cost or the row is missing.
    bool BuyItem();
    bool BuyAndUseItem();
    // The buying popups; nothing for a row not paid in a currency, and the
    // store popup nothing when no diamond pack covers the cost.
    void CreateBuyAndUsePopup();
    void CreateIAPPopup();

public:  // queries
    // The item's row of the special shop items; none when the table lacks it.
    [[nodiscard]] const ShopItemData* Row() const;

public:                  // set up with the scene object
    int itemNo = 0;      // 0 power recharger, 1 stun grenade, 2 crystal bullet
    int shopItemID = 0;  // the row key in the special shop items
    engine::Ref<engine::Text> amountLabel;
    engine::Ref<AlphaPulse> activeAnim;

public:                                      // state
    bool canUse = true;                      // false during the lock after a use
    static constexpr float lockTime = 1.0f;  // seconds of the global timeline
    static constexpr int kBuyAndUseLayout = 11;
    static constexpr int kIAPLayout = 15;

private:
    [[nodiscard]] bool TryPay();
    static void ClosePopup();
    engine::Routine UnlockAfterUse();
};
