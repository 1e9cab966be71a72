#pragma once
// The energy page's two cards: the refill, which fills the energy to the
// maximum for diamonds at a price proportional to the missing energy, and
// unlimited energy, sold in the store. The refill price is the integer part
// of the full-refill cost times the missing share of the maximum; the same
// number is shown and charged.
//
// A refill press opens the confirmation popup when the diamonds cover the
// price, else the not-enough popup (a video for free diamonds, the diamond
// page, or the smallest diamond pack that covers the price). Both follow the
// energy while open: the price updates, a full energy closes them, and the
// not-enough popup turns into the confirmation once the diamonds suffice.
// A popup's listeners belong to the popup this card shows now: the close of
// a popup it replaced leaves them, and they leave once that popup is gone.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/core/event_delegate.h"
#include "game/economy/shop_item.h"

class PopupGenericController;
class StringIconLabel;

class ShopItemEnergy final : public ShopItem {
public:  // the card's slots
    ShopItemEnergy();
    void SetupData(const ShopItemData& row) override;
    void OnActivated() override;
    void SetItemCost(const ShopItemData& row) override;
    void TryBuyItem() override;
    void OnDeactivated() override;
    [[nodiscard]] std::string ToString() const override;

public:  // prices
    // (maximum - energy) / maximum within 0..1; 0 for a maximum below 1.
    [[nodiscard]] static float EnergyRefillAmount(int energy, int maximum) noexcept;
    // The integer part of fullCost * (maximum - energy) / maximum, worked in
    // double so that 50 for 7 of 10 missing is 35 and not 34.
    [[nodiscard]] static int RefillPrice(float fullCost, int energy, int maximum) noexcept;
    // The row's refill price for the player's energy now.
    [[nodiscard]] static int RefillPrice(const ShopItemData& row);

public:  // commands
    // Takes the row's refill price in diamonds and fills the energy to the
    // maximum, the top bar following. Refused (false, nothing changed) while
    // unlimited energy is on, at full energy, for a row not paid in a
    // currency, or when the diamonds do not cover the price: a second tap
    // on an open popup cannot take a price twice.
    static bool RefillEnergy(const ShopItemData& row);
    // The store delivery of unlimited energy: energy to the maximum, the top
    // bar's energy refreshed when it exists, unlimited energy saved, then
    // EnergyUnlimited::UnlimitedEvent for pages already open.
    static void SetEnergyToUnlimited();

public:  // the card's energy and popups
    // Every energy change while the refill card is active: the new price,
    // and the button on only while energy is missing.
    void EnergyChanged();
    // The unlimited card's button goes off once unlimited energy is on.
    void TryDisableBuyButton();
    void ShowItemBuyPopup();
    void ShowItemIAPPopup();
    void UpdatePopupText();
    void TryChangePopups();
    // The shown popup's energy listeners leave, unless another popup of this
    // card has replaced it meanwhile.
    void EnergyPopupClose();
    void PlayRewardedVideoDelayed();
    // Pays the free diamonds, then offers the refill when they now suffice.
    void VideoRewardAdded();
    // Whether the popup this card opened last is the one on screen.
    [[nodiscard]] bool IsPopupShown() const;

public:  // set by the page or the template
    std::shared_ptr<engine::Sprite> energyRefillItemSprite;
    float energyRefillAmount = 0;
    engine::Ref<StringIconLabel> popupEnergyLabel;
    bool unlimitedEnergy = false;
    int desctiptionID = -1;
    std::shared_ptr<ShopItemData> shopItem;  // the free diamonds, while the not-enough popup is open

    static constexpr std::string_view kUnlimitedEnergyProduct = "unlimitedEnergy";
    static constexpr int kBuyPopupLayout = 3;
    static constexpr int kIAPPopupLayout = 4;
    static constexpr int kFreeDiamondsRow = 1;
    static inline EventExtensions::EventDelegate<std::function<void()>> ShowAdVideo;
    static void ResetForTesting() noexcept { ShowAdVideo.Clear(); }

private:
    void RecomputeRefillAmount();
    void ShowPrice(const ShopItemData& row);
    void ListenToEnergy(bool changePopups);
    void ForgetPopup();
    engine::Ref<PopupGenericController> shownPopup;
    bool listensToEnergy = false;  // the shown popup's listeners
    bool followsEnergy = false;    // the refill card's own listener
};
