/*
 * Fills a free-resource shop card and keeps its button in step with connectivity and
 * rewarded-video availability. Activation fills the card from its table row first, because that
 * step stores the action which Subscribe then reads to choose the events to follow. Those events
 * all end in ChangeButton, which combines the event with the device's present state. A press on a
 * video card schedules the video request behind the input gate and then raises the shared refresh
 * event, so the buttons of all subscribed video cards go off together. Deactivation drops the
 * subscriptions, whose handlers point at the card.
 */
#include "game/economy/shop_free_res_item.h"

#include "engine/core/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ads_listener.h"
#include "game/ads/rewarded_video_sources.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/static_reset.h"
#include "game/data/string_manager.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_contents.h"
#include "game/economy/shop_item_helper.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/widgets/basic_button.h"

namespace {

using Vexmo::Connectivity::Internal::ConnectivityBase;

const StaticReset kReset{"ShopFreeResItem", &ShopFreeResItem::ResetForTesting};
// ShowAdVideo is an inline static defined in the header above, so it is initialised before this
// object that takes it.
const RewardedVideoSource kVideoSource{"ShopFreeResItem", ShopFreeResItem::ShowAdVideo};

// With no ad manager yet, the answer is simply that no video is ready.
[[nodiscard]] bool VideoReady() {
    const AdManager* adverts = AdManager::Instance();
    return adverts != nullptr && adverts->IsRewardedVideoReady();
}

}  // namespace

// Depends on its parameters alone, so each rule can be checked without a device. For example,
// VideoStateChanged with argument true and videoReady false gives false, while EnableBtn with
// online true gives true even when videoReady is false.
bool ShopFreeResItem::ButtonState(ButtonEvent event, bool argument, bool online, bool videoReady) noexcept {
    switch (event) {
        case ButtonEvent::RefreshButton:
        case ButtonEvent::NetworkChanged:
            return argument;
        case ButtonEvent::NetworkChangedVideo:
            return videoReady && online;
        case ButtonEvent::VideoStateChanged:
            return argument && videoReady;
        case ButtonEvent::EnableBtn:
            return online;
        case ButtonEvent::DisableBtn:
            return false;
    }
    // Reached only by a value outside the enumerators; the button then stays off.
    return false;
}

// Connectivity and video readiness are read afresh on each call, so a handler passes only what its
// event told it.
void ShopFreeResItem::ChangeButton(ButtonEvent event, bool argument) {
    SetButtonState(ButtonState(event, argument, Device::IsConnected(), VideoReady()));
}

bool ShopFreeResItem::PlayRewardedVideo(const std::function<void()>& onRewardGranted) {
    // The return value tells whether the request was raised, not whether a video played or a
    // reward was paid.
    if (!ShowAdVideo) return false;
    ShowAdVideo.Fire(onRewardGranted);
    return true;
}

// ---- the card's slots ----

std::string ShopFreeResItem::ToString() const {
    return "[FREE SHOP ITEM HELPER] " + FullPath();
}

// The amount is the tier's, asked each time (the base reads it so); the
// shared row is never written.
void ShopFreeResItem::SetupData(const ShopItemData& row) {
    // The base fills name, quantity and sign; the stamp and the image are added on top.
    ShopItem::SetupData(row);
    if (ShopItemHelper* helper = shopItemHelper.Get()) {
        if (row.shopItemCostCurrencyID == ShopItemCosts::kWatchMovie)
            helper->SetAdditionalSprites({watchMovieStamp});
        if (row.shopItemCostCurrencyID == ShopItemCosts::kOfferwall)
            helper->SetAdditionalSprites({offerwallStamp});
    }
    // Stands outside the helper check because SetItemImage makes its own.
    SetItemImage(row);
}

void ShopFreeResItem::SetItemCost(const ShopItemData& row) {
    // Comes before the helper check, since it also stores the action that Subscribe and BuyItem
    // depend on.
    ApplyCost(ShopItemCosts::For(row));
    ShopItemHelper* helper = shopItemHelper.Get();
    if (helper == nullptr) return;
    const std::string_view currency = row.shopItemCostCurrencyID;
    if (currency == ShopItemCosts::kWatchMovie) {
        helper->SetItemCostTextData("button_watch_video");
    } else if (currency != ShopItemCosts::kRealMoney && currency != ShopItemCosts::kOfferwall) {
        // Real-money and offer-wall rows keep the label ApplyCost has just set; any other currency
        // except the video one gets its formatted amount with an icon instead.
        helper->SetItemCostWithIcon(
            "shop_item_cost",
            {IntExtensions::ToStringCurrency(static_cast<int>(row.shopItemCost), Global::numberFormat)});
    }
}

void ShopFreeResItem::OnActivated() {
    JoinLanguageRegistry();
    // Before Init the card has no row of its own, so it joins only the language registry and
    // subscribes to nothing.
    if (!initialized) return;
    FlowManager::RegisterItem(*this);
    SetupItem();
    // Must follow SetupItem, which sets action through SetItemCost; subscribing earlier would go
    // by the previous action.
    Subscribe();
}

void ShopFreeResItem::OnDeactivated() {
    ShopItem::OnDeactivated();
    Unsubscribe();
}

// An offer-wall card keeps its button until the first connectivity change.
void ShopFreeResItem::Subscribe() {
    // Init activates the card and the engine may do so again, so an earlier subscription is
    // dropped first and no handler is held twice.
    Unsubscribe();
    // Kept apart from action because a language change runs SetupItem again and may set action
    // anew, while Unsubscribe has to undo what was really added.
    subscribedAction = action;
    if (action == Actions::OfferwallAction) {
        ConnectivityBase::onNetworkStateChangeEvent.Add(*this, &ShopFreeResItem::OnNetworkChanged);
        subscribedAs = true;
    } else if (action == Actions::TryWatchMovie) {
        ConnectivityBase::onNetworkStateChangeEvent.Add(*this, &ShopFreeResItem::OnNetworkChangedVideo);
        ChangeButton(ButtonEvent::RefreshButton, Device::IsConnected());
        ShopFreeResContent::onRefresh.Add(*this, &ShopFreeResItem::HideButton);
        // The two lambdas are registered under this as their key, which is how Unsubscribe removes
        // them.
        AdsListener::onRewardedVideoReceivedEvent.Add(this, [this] { ChangeButton(ButtonEvent::EnableBtn); });
        AdsListener::onRewardedVideoDismissedEvent.Add(this,
                                                       [this] { ChangeButton(ButtonEvent::DisableBtn); });
        subscribedAs = true;
        // This call decides the state the card starts with: online but without a ready video, the
        // button ends up off.
        ChangeButton(ButtonEvent::RefreshButton, VideoReady() && Device::IsConnected());
    }
}

void ShopFreeResItem::Unsubscribe() {
    // A card whose action is TryBuyItem never sets the flag, so there is nothing to remove for it.
    if (!subscribedAs) return;
    subscribedAs = false;
    if (subscribedAction == Actions::OfferwallAction) {
        ConnectivityBase::onNetworkStateChangeEvent.Remove(*this, &ShopFreeResItem::OnNetworkChanged);
    } else if (subscribedAction == Actions::TryWatchMovie) {
        ConnectivityBase::onNetworkStateChangeEvent.Remove(*this, &ShopFreeResItem::OnNetworkChangedVideo);
        ShopFreeResContent::onRefresh.Remove(*this, &ShopFreeResItem::HideButton);
        AdsListener::onRewardedVideoReceivedEvent.Remove(this);
        AdsListener::onRewardedVideoDismissedEvent.Remove(this);
    }
}

void ShopFreeResItem::OnNetworkChanged(bool online) {
    ChangeButton(ButtonEvent::NetworkChanged, online);
}

void ShopFreeResItem::OnNetworkChangedVideo(bool online) {
    ChangeButton(ButtonEvent::NetworkChangedVideo, online);
}

void ShopFreeResItem::HideButton() {
    ChangeButton(ButtonEvent::DisableBtn);
}

void ShopFreeResItem::TryWatchMovie() {
    // Only schedules the request, so the buttons are already off when the video is asked for half
    // a second later.
    PlayRewardedVideoDelayed();
    ShopFreeResContent::onRefresh.Fire();
}

// The reward is the row's, paid even when the card is gone by the time the
// advertising service grants it (a page change during the video).
void ShopFreeResItem::PlayRewardedVideoDelayed() {
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    // Both lambdas hold the shared row and not the card, so the row stays alive until the
    // callbacks are released and nothing here touches a destroyed card.
    RunAfterInputGate([row] { PlayRewardedVideo([row] { FreeResourceAmounts::PayVideoReward(*row); }); });
}

void ShopFreeResItem::VideoRewardAdded() {
    if (const std::shared_ptr<ShopItemData> row = Row()) FreeResourceAmounts::PayVideoReward(*row);
}
