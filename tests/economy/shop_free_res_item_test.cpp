// The free-resource card's button after each event it follows, by
// connectivity and video readiness, and the video request with and without
// the advertising service listening.

#include "game/economy/shop_free_res_item.h"

#include <gtest/gtest.h>

namespace {

using Event = ShopFreeResItem::ButtonEvent;

TEST(ShopFreeResItem, TheButtonFollowsConnectivityAndVideoReadiness) {
    struct Case {
        Event event;
        bool argument;
        bool online;
        bool videoReady;
        bool on;
    };
    const Case cases[] = {
        {Event::RefreshButton, true, false, false, true},
        {Event::RefreshButton, false, true, true, false},
        {Event::NetworkChanged, true, true, false, true},  // the offer wall needs no video
        {Event::NetworkChanged, false, true, true, false},
        {Event::NetworkChangedVideo, false, true, true, true},   // the argument is not read
        {Event::NetworkChangedVideo, true, true, false, false},  // back online without a video: stays off
        {Event::NetworkChangedVideo, true, false, true, false},
        {Event::VideoStateChanged, true, false, true, true},
        {Event::VideoStateChanged, true, true, false, false},
        {Event::VideoStateChanged, false, true, true, false},
        {Event::EnableBtn, false, true, false, true},
        {Event::EnableBtn, true, false, true, false},
        {Event::DisableBtn, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.event) << " arg " << c.argument << " online "
                                        << c.online << " video " << c.videoReady);
        EXPECT_EQ(ShopFreeResItem::ButtonState(c.event, c.argument, c.online, c.videoReady), c.on);
    }
}

TEST(ShopFreeResItem, AVideoIsRequestedOnlyWhenTheAdvertsListen) {
    ShopFreeResItem::ResetForTesting();
    int rewards = 0;
    EXPECT_FALSE(ShopFreeResItem::PlayRewardedVideo([&rewards] { ++rewards; }));
    EXPECT_EQ(rewards, 0);

    // A fake advert service that grants at once.
    ShopFreeResItem::ShowAdVideo.Add(rewards, [](const std::function<void()>& granted) { granted(); });
    EXPECT_TRUE(ShopFreeResItem::PlayRewardedVideo([&rewards] { ++rewards; }));
    EXPECT_EQ(rewards, 1);
    ShopFreeResItem::ResetForTesting();
}

}  // namespace
