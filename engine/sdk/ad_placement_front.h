#pragma once
// What every placement object of the mobile ads SDK offers over its shared
// placement: the callbacks the formats have in common, the show, the loaded
// state and the tests' simulated callback. Callbacks come on the SDK's thread
// (mobile_ads.h).

#include <memory>
#include <utility>

#include "engine/sdk/ad_placement.h"

namespace engine {

class AdPlacementFront {
public:  // callbacks
    [[nodiscard]] SdkEvent<>& OnAdLoaded() noexcept { return placement->onLoaded; }
    [[nodiscard]] SdkEvent<const AdFailedToLoadEventArgs&>& OnAdFailedToLoad() noexcept {
        return placement->onFailedToLoad;
    }
    [[nodiscard]] SdkEvent<>& OnAdOpening() noexcept { return placement->onOpening; }
    [[nodiscard]] SdkEvent<>& OnAdClicked() noexcept { return placement->onClicked; }
    [[nodiscard]] SdkEvent<>& OnAdClosed() noexcept { return placement->onClosed; }

public:  // commands
    // Does nothing while nothing is loaded.
    void Show() { (void)placement->Show(); }
    // Tests: one callback on the SDK's thread as the SDK would raise it.
    void Simulate(AdCallback which, int delayFrames = 0) { placement->Simulate(which, delayFrames); }

public:  // queries
    [[nodiscard]] bool IsLoaded() const noexcept { return placement->IsLoaded(); }

protected:
    explicit AdPlacementFront(std::shared_ptr<AdPlacement> placement) : placement(std::move(placement)) {}

    std::shared_ptr<AdPlacement> placement;
};

}  // namespace engine
