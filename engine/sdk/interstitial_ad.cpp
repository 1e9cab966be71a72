/*
 * Builds an interstitial placement for one ad unit and notes its creation.
 */
#include "engine/sdk/interstitial_ad.h"

namespace engine {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : AdPlacementFront(std::make_shared<AdPlacement>(AdFormat::Interstitial, std::move(adUnitId))) {
    placement->Note("Create");
}

}  // namespace engine
