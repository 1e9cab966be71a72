#pragma once
// The shop-visit counter, stored under "totalShopPrefs" (default 0), and the
// two purchase hooks, which do nothing: no event leaves the device.

#include <string_view>

#include "game/services/stored_counter.h"

class FacebookEvent {
public:
    static constexpr std::string_view totalShopPrefs = "totalShopPrefs";
    static constexpr StoredCounter kShopEntry{"shopEntry", totalShopPrefs};

    [[nodiscard]] static int shopEntry() { return kShopEntry.Get(); }
    static void SetShopEntry(int value) { kShopEntry.Set(value); }
    // A visit of the shop page: the count goes up by one and is stored at once.
    static void totalShopEntries() { kShopEntry.Increase(); }

    static void ItemClickedEvent(std::string_view /*purchaseId*/) {}
    static void InitiatedCheckout(std::string_view /*id*/) {}

    FacebookEvent() = delete;
};
