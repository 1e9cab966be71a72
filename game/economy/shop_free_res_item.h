#pragma once
// The free-resource card: gold, diamonds or energy for a rewarded video, or
// the offer wall. Its amounts follow the player's tier (FreeResourceAmounts),
// its stamp marks a video or offer-wall row, and its button follows the
// connection and whether a rewarded video is ready. The video is asked
// through ShowAdVideo, which the advertising service subscribes; without a
// subscriber a press only switches every video card's button off.

#include <functional>
#include <memory>

#include "engine/render/sprite.h"
#include "game/core/event_delegate.h"
#include "game/economy/shop_item.h"

class ShopFreeResItem final : public ShopItem {
public:  // the card's slots
    void SetupData(const ShopItemData& row) override;
    void OnActivated() override;
    void SetItemCost(const ShopItemData& row) override;
    void TryWatchMovie() override;
    void OnDeactivated() override;
    [[nodiscard]] std::string ToString() const override;

public:  // the events a video or offer-wall card follows
    enum class ButtonEvent {
        RefreshButton,        // the argument itself
        NetworkChanged,       // an offer-wall card: the new connectivity
        NetworkChangedVideo,  // a video card: a video is ready and online (the argument is not read)
        VideoStateChanged,    // the argument and a video is ready
        EnableBtn,            // online
        DisableBtn,           // off, as are RewardedVideoClosed and HideButton
    };
    // The button's state after the event.
    [[nodiscard]] static bool ButtonState(ButtonEvent event, bool argument, bool online,
                                          bool videoReady) noexcept;
    // Applies ButtonState to this card's button with the device's state now.
    void ChangeButton(ButtonEvent event, bool argument = false);

public:  // the video request
    // Raises ShowAdVideo with the reward callback when anyone listens; false,
    // and nothing happens, without a subscriber.
    static bool PlayRewardedVideo(const std::function<void()>& onRewardGranted);
    // Input gate, then PlayRewardedVideo with VideoRewardAdded.
    void PlayRewardedVideoDelayed();
    // Pays this card's row: its first reward id at its tier amount.
    void VideoRewardAdded();
    static inline EventExtensions::EventDelegate<std::function<void()>> ShowAdVideo;

    static void ResetForTesting() noexcept { ShowAdVideo.Clear(); }

public:  // set on the template
    std::shared_ptr<engine::Sprite> watchMovieStamp;
    std::shared_ptr<engine::Sprite> offerwallStamp;

private:
    void OnNetworkChanged(bool online);       // offer-wall cards
    void OnNetworkChangedVideo(bool online);  // video cards
    void HideButton();
    void Subscribe();
    void Unsubscribe();
    bool subscribedAs = false;  // a subscription of the current action is held
    Actions subscribedAction = Actions::TryBuyItem;
};
