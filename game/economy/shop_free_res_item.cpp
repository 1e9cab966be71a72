#include "game/economy/shop_free_res_item.h"

#include "game/ads/rewarded_video_sources.h"
#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"ShopFreeResItem", &ShopFreeResItem::ResetForTesting};
const RewardedVideoSource kVideoSource{"ShopFreeResItem", ShopFreeResItem::ShowAdVideo};
}  // namespace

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
    return false;
}

bool ShopFreeResItem::PlayRewardedVideo(const std::function<void()>& onRewardGranted) {
    if (!ShowAdVideo) return false;
    ShowAdVideo.Fire(onRewardGranted);
    return true;
}
