#pragma once
// The one path by which rewards, purchases and spends change a balance. While
// the menu's top bar is on screen the change goes through it, so that its
// counter counts towards the new balance; the top bar then makes the same
// PlayerData call within the same call. Without a top bar (a mission,
// loading) the change goes straight to PlayerData. Either way the stored
// balance is final when the call returns and a save is requested.
//
// A spend is a negative amount; the change calls neither negate nor bound
// one. TrySpendGold and TrySpendDiamonds are the spends that check first: a
// price the balance does not cover is refused and changes nothing, so a
// double tap on a buy button cannot drive a balance below 0.

#include <functional>

#include "game/core/event_delegate.h"
#include "game/economy/virtual_currency_controller.h"

class ShopController {
public:  // balance changes
    // animTime scales the top bar's count-up; it is not used without one.
    static void ChangeGoldBalance(int amount, float animTime, bool sendUsedData, bool addToBalance);
    static void ChangeDiamondBalance(int amount, bool sendUsedData, bool addToBalance);

public:  // checked spends; price is what is taken, at least 0
    // The stored balance covers the price (the top bar's shown number may lag).
    [[nodiscard]] static bool CanAfford(CurrencyEnum currency, int price);
    // Takes the price through the change path and answers true; when the
    // balance is short, or the price negative, logs the refusal and changes nothing.
    [[nodiscard]] static bool TrySpendGold(int price, float animTime, bool sendUsedData);
    [[nodiscard]] static bool TrySpendDiamonds(int price, bool sendUsedData);

public:  // the top bar's seam
    // Set by the menu's top bar while it exists and cleared when it goes; each
    // takes the whole change over, PlayerData call included.
    using GoldChange = std::function<void(int amount, float time, bool sendUserData, bool addToBalance)>;
    using DiamondsChange = std::function<void(int amount, bool sendUserData, bool addToBalance)>;
    static inline GoldChange topBarGoldChange;
    static inline DiamondsChange topBarDiamondsChange;

    // Raised after a store purchase; popups listen while they are open.
    static inline EventExtensions::EventDelegate<> PurchaseCompleted;

public:  // start-up
    // Starts the store; `initialized` is raised by no store state yet, so the
    // start-up's wait for it always runs out.
    static void Init();
    // The connectivity event's handler of an offline start: the store starts
    // once a connection comes back.
    static void LateInit(bool connected);
    static inline bool initialized = false;
    static inline bool storeStarted = false;

    static void ResetForTesting() noexcept;

    ShopController() = delete;
};
