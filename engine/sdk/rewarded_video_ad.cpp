/*
 * Backs one process-wide object with a shared placement that can be replaced.
 */
#include "engine/sdk/rewarded_video_ad.h"

namespace engine {

RewardBasedVideoAd::RewardBasedVideoAd()
    : AdPlacementFront(std::make_shared<AdPlacement>(AdFormat::RewardedVideo, "")) {}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void RewardBasedVideoAd::ResetForTesting() {
    // Only the placement is swapped, so references to the object itself stay valid.
    Instance().placement = std::make_shared<AdPlacement>(AdFormat::RewardedVideo, "");
}

}  // namespace engine
