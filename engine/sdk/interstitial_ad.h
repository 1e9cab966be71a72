#pragma once
// An interstitial placement of the mobile ads SDK, for one ad unit. Copies
// share the placement. Callbacks come on the SDK's thread (mobile_ads.h); an
// interstitial is loaded until it is shown, then needs a new load.

#include <memory>
#include <string>

#include "engine/sdk/ad_placement.h"

namespace engine {

class InterstitialAd {
public:  // lifecycle
    explicit InterstitialAd(std::string adUnitId);

public:  // callbacks
    [[nodiscard]] SdkEvent<>& OnAdLoaded() noexcept { return placement->onLoaded; }
    [[nodiscard]] SdkEvent<const AdFailedToLoadEventArgs&>& OnAdFailedToLoad() noexcept {
        return placement->onFailedToLoad;
    }
    [[nodiscard]] SdkEvent<>& OnAdOpening() noexcept { return placement->onOpening; }
    [[nodiscard]] SdkEvent<>& OnAdClicked() noexcept { return placement->onClicked; }
    [[nodiscard]] SdkEvent<>& OnAdClosed() noexcept { return placement->onClosed; }

public:  // commands
    void LoadAd(const AdRequest& request) { placement->Load(request, placement->AdUnitId()); }
    // Does nothing while nothing is loaded.
    void Show() { (void)placement->Show(); }
    // After it, the placement ignores every call and raises nothing more.
    void Destroy() { placement->Destroy(); }
    // Tests: one callback on the SDK's thread as the SDK would raise it.
    void Simulate(AdCallback which, int delayFrames = 0) { placement->Simulate(which, delayFrames); }

public:  // queries
    [[nodiscard]] bool IsLoaded() const noexcept { return placement->IsLoaded(); }
    [[nodiscard]] const std::string& AdUnitId() const noexcept { return placement->AdUnitId(); }

private:
    std::shared_ptr<AdPlacement> placement;
};

}  // namespace engine
