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
//
// It is also the store's façade (shop_controller_store.cpp): starting the
// store, buying, what each delivered product grants, the prices of buttons
// (shop_controller_prices.cpp) and the pack that covers a shortfall.
//
// Who starts the store: the start-up after the content load when the device
// is online (an offline start waits for the first connection instead), the
// menu scene when it is made and the mission set-up. A start that fails (no
// network, no store) leaves the store closed: prices fall back to the table,
// a purchase ends silently, and the next of those calls tries again.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/core/event_delegate.h"
#include "game/economy/iap_data.h"
#include "game/economy/shop_item_data.h"
#include "game/economy/special_offer.h"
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

public:  // the store
    // Starts the store unless it is open. Each caller may call it again.
    static void Init();
    // The connectivity event's handler of an offline start: starts the store
    // at the first change that reports a connection, and only then stops listening.
    static void LateInit(bool isNetActive);
    // Input off for 0.5 s, then the store's purchase of the product's current
    // variant. A flow registers its PurchaseCompleted handler first.
    static void Purchase(std::string_view id);
    // Apple platforms only: the store delivers the owned products again.
    static void Restore();
    static void onTransactionsRestored(bool /*success*/) noexcept {}

public:  // deliveries
    // Grants the delivered product of this variant (nothing for one outside
    // the catalogue), raises PurchaseCompleted once and clears it, and saves
    // at once. A delivery that is not new applies only what cannot be paid
    // twice: unlimited energy and an offer's gun.
    static void ItemPurchased(std::string_view variantId, bool isNewPurchase);
    // The grant alone, a change of the record that saves nothing (the store's
    // listener writes it with the delivery's transaction id in one save);
    // false for a variant outside the catalogue.
    static bool GrantPurchase(std::string_view variantId, bool isNewPurchase);
    // PurchaseCompleted raised once and cleared.
    static void RaisePurchaseCompleted();
    // The offer's items in order, guns skipped.
    static void AddRewardsFromSpecialOffer(const SpecialOffer& offer);
    // The gun page at that group's first level, once no UI animation runs.
    static void GoToWeaponPage(int gunGroup);
    // The catalogue record one of whose variants is this id; none outside it.
    [[nodiscard]] static const IAPData* FindRecordOfVariant(std::string_view variantId);

public:  // prices
    // The current variant's id; empty when the catalogue has no such product.
    [[nodiscard]] static std::string GetVariantID(std::string_view id);
    // The store's localised price text, or the fallback while the store has no such product.
    [[nodiscard]] static std::string GetItemPrice(std::string_view id, std::string_view fallback);
    // The same with a table price: the store's text, or the table's written "0.00".
    [[nodiscard]] static std::string GetItemPrice(std::string_view id, float tablePrice);
    [[nodiscard]] static float GetItemPriceFloat(std::string_view id, float fallback);
    // The price rounded to cents (halves to even), written "{0:C}" in the
    // store's currency of the product (the device's own when the store has none).
    [[nodiscard]] static std::string GetLocalizedPriceCurrency(std::string_view id, float price);
    // "{0:C}" of the price in the given ISO currency, with the device's digits and layout.
    [[nodiscard]] static std::string GetFormatedPrice(double price, std::string_view currencyCode);
    // A table price as the buttons show it when the store has none: "0.99",
    // whatever the device's decimal mark.
    [[nodiscard]] static std::string FallbackPriceText(float price);
    // "shop_item_cost_gold" (currency "3"), "shop_item_cost_diamonds" ("1"),
    // else "shop_item_cost", with the amount grouped ("1 500").
    [[nodiscard]] static std::string GetCostText(std::string_view currencyId, int amount);

public:  // the pack that covers a shortfall
    // The smallest gold (currencyId 3) or diamond (1) pack whose amount covers
    // the missing amount plus "RemainingDiamondsAfterIAP"; equal amounts take
    // the lower place. None when no pack covers it, or for another currency:
    // the caller then shows its not-enough popup.
    [[nodiscard]] static std::shared_ptr<ShopItemData> GetBestPurchase(int currencyId, int price);

public:  // events
    // Raised once after the next delivery, then cleared; a cancelled or failed
    // purchase clears it too. A flow empties it, adds its handler and buys.
    static inline EventExtensions::EventDelegate<> PurchaseCompleted;
    static inline EventExtensions::EventDelegate<> ReadyEvent;       // the store opened
    static inline EventExtensions::EventDelegate<> InitFailedEvent;  // a start of the store failed
    static inline EventExtensions::EventDelegate<> PurchaseCancelledEvent;

public:  // the menu's seam
    // Set by the menu scene: opens the gun page on a group at level 1 with
    // the back action to the main page. None: the page is not reachable.
    static inline std::function<void(int gunGroup)> weaponPageOpener;

public:                                  // state
    static inline bool isReady = false;  // the store is open
    static inline bool initialized =
        false;  // the store answered a start, either way; the start-up waits for it
    static inline bool isWaitingForEvent = false;
    static inline bool addToBalance = false;

    static void ResetForTesting() noexcept;

    ShopController() = delete;

private:
    static engine::Routine Buy(std::string id);
};
