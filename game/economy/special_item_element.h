#pragma once
// The card of one usable item on the items page (and in an energy-page slot
// of the usable-item group): name, description, price and owned count, bought
// for whole diamonds through the checked spend. Without enough diamonds it
// offers the smallest diamond pack that covers the cost, or a rewarded
// video for free diamonds, after which the buy popup opens again.

#include <functional>

#include "game/core/event_delegate.h"
#include "game/economy/shop_item.h"

class SpecialItemElement final : public ShopItem {
public:  // the enumeration kept with the card; item numbers are reward id - 4
    enum class UsableItems { CrystalBullet = 0, StunGrenade = 1, PowerRecharger = 2 };

public:  // the card's slots
    [[nodiscard]] std::string ToString() const override;
    void SetupData(const ShopItemData& row) override;
    void OnActivated() override;
    void SetItemCost(const ShopItemData& row) override;
    void TryBuyItem() override;
    void RefreshText() override;

public:  // texts
    void SetDescription();
    void UpdateHaveAmount();

public:  // buying
    // Opens the buy popup for a row paid in a currency; nothing otherwise.
    void ShowItemBuyPopup();
    // Takes the cost and adds the item; refused when the diamonds do not cover it.
    bool ItemBought();
    void ShowItemIAPPopup();
    void PlayRewardedVideoDelayed();
    // Pays the free diamonds, then opens the buy popup when they now suffice.
    void VideoRewardAdded();
    void AddItem(bool isGifted);

public:              // set on the page
    int number = 0;  // item number 0..2
    bool isLocked = false;
    static inline EventExtensions::EventDelegate<std::function<void()>> ShowAdVideo;
    static void ResetForTesting() noexcept { ShowAdVideo.Clear(); }

    static constexpr int kBuyPopupLayout = 3;
    static constexpr int kIAPPopupLayout = 4;
    static constexpr int kStunGrenadeRow = 1;
    static constexpr float kAddItemSoundDelay = 0.6f;
};
