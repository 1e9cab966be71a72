#pragma once
// The free-resource card's rules that do not need its scene: whether its
// button is on after each event it follows, and the rewarded-video request
// through ShowAdVideo, which the advertising service subscribes.

#include <functional>

#include "game/core/event_delegate.h"

class ShopFreeResItem {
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

public:  // the video request
    // Raises ShowAdVideo with the reward callback when anyone listens; false,
    // and nothing happens, without a subscriber.
    static bool PlayRewardedVideo(const std::function<void()>& onRewardGranted);
    static inline EventExtensions::EventDelegate<std::function<void()>> ShowAdVideo;

    static void ResetForTesting() noexcept { ShowAdVideo.Clear(); }

    ShopFreeResItem() = delete;
};
