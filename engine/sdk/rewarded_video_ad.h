#pragma once
// The SDK's single, process-wide rewarded-video object. Loads name their ad
// unit. Callbacks come on the SDK's thread (mobile_ads.h); the reward and the
// close are separate callbacks whose order and timing the show script sets.

#include <memory>
#include <string>

#include "engine/sdk/ad_placement.h"

namespace engine {

class RewardBasedVideoAd {
public:  // the one object
    [[nodiscard]] static RewardBasedVideoAd& Instance();
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

public:  // callbacks
    [[nodiscard]] SdkEvent<>& OnAdLoaded() noexcept { return placement->onLoaded; }
    [[nodiscard]] SdkEvent<const AdFailedToLoadEventArgs&>& OnAdFailedToLoad() noexcept {
        return placement->onFailedToLoad;
    }
    [[nodiscard]] SdkEvent<>& OnAdOpening() noexcept { return placement->onOpening; }
    [[nodiscard]] SdkEvent<>& OnAdClicked() noexcept { return placement->onClicked; }
    [[nodiscard]] SdkEvent<const Reward&>& OnAdRewarded() noexcept { return placement->onRewarded; }
    [[nodiscard]] SdkEvent<>& OnAdClosed() noexcept { return placement->onClosed; }

public:  // commands
    void LoadAd(const AdRequest& request, const std::string& adUnitId) { placement->Load(request, adUnitId); }
    // Does nothing while nothing is loaded.
    void Show() { (void)placement->Show(); }
    // Tests: one callback on the SDK's thread as the SDK would raise it.
    void Simulate(AdCallback which, int delayFrames = 0) { placement->Simulate(which, delayFrames); }

public:  // queries
    [[nodiscard]] bool IsLoaded() const noexcept { return placement->IsLoaded(); }
    // The unit of the last load.
    [[nodiscard]] const std::string& AdUnitId() const noexcept { return placement->AdUnitId(); }

public:  // tests
    // A fresh object state: no handlers, nothing loaded. Callbacks of the old one still under way reach only
    // it.
    static void ResetForTesting();

private:
    RewardBasedVideoAd();
    std::shared_ptr<AdPlacement> placement;
};

}  // namespace engine
