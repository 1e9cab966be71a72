#pragma once
// An interstitial placement of the mobile ads SDK, for one ad unit. Copies
// share the placement. Callbacks come on the SDK's thread (mobile_ads.h); an
// interstitial is loaded until it is shown, then needs a new load.

#include <memory>
#include <string>

#include "engine/sdk/ad_placement_front.h"

namespace engine {

class InterstitialAd final : public AdPlacementFront {
public:  // lifecycle
    explicit InterstitialAd(std::string adUnitId);

public:  // commands
    void LoadAd(const AdRequest& request) { placement->Load(request, placement->AdUnitId()); }
    // After it, the placement ignores every call and raises nothing more.
    void Destroy() { placement->Destroy(); }

public:  // queries
    [[nodiscard]] const std::string& AdUnitId() const noexcept { return placement->AdUnitId(); }
};

}  // namespace engine
