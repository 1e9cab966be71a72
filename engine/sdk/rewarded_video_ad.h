#pragma once
// The SDK's single, process-wide rewarded-video object. Loads name their ad
// unit. Callbacks come on the SDK's thread (mobile_ads.h); the reward and the
// close are separate callbacks whose order and timing the show script sets.

#include <memory>
#include <string>

#include "engine/sdk/ad_placement_front.h"

namespace engine {

class RewardBasedVideoAd final : public AdPlacementFront {
public:  // the one object
    [[nodiscard]] static RewardBasedVideoAd& Instance();
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

public:  // callbacks
    [[nodiscard]] SdkEvent<const Reward&>& OnAdRewarded() noexcept { return placement->onRewarded; }

public:  // commands
    void LoadAd(const AdRequest& request, const std::string& adUnitId) { placement->Load(request, adUnitId); }

public:  // queries
    // The unit of the last load.
    [[nodiscard]] const std::string& AdUnitId() const noexcept { return placement->AdUnitId(); }

public:  // tests
    // A fresh object state: no handlers, nothing loaded. Callbacks of the old one still under way reach only
    // it.
    static void ResetForTesting();

private:
    RewardBasedVideoAd();
};

}  // namespace engine
