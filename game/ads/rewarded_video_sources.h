#pragma once
// The screens that offer a rewarded video (the energy popups, the gun and
// items pages, the shop cards, the daily missions) each raise an event of
// their own with the step that pays the reward. Each screen registers its
// event here from its own file, so the advert manager listens to all of them
// without naming the screens:
//
//     static const RewardedVideoSource kVideo{"ShopFreeResItem", ShopFreeResItem::ShowAdVideo};

#include <functional>
#include <string_view>
#include <vector>

#include "game/core/event_delegate.h"

class RewardedVideoSources final {
public:
    using Event = EventExtensions::EventDelegate<std::function<void()>>;
    struct Entry {
        std::string_view name;
        Event* event;
    };

    static void Register(std::string_view name, Event& event);
    // In registration order.
    [[nodiscard]] static const std::vector<Entry>& All();

    RewardedVideoSources() = delete;
};

struct RewardedVideoSource {
    RewardedVideoSource(std::string_view name, RewardedVideoSources::Event& event) {
        RewardedVideoSources::Register(name, event);
    }
};
