/*
 * Drives a rewarded-video button from two flags, one set by the screen and one by the advert
 * manager's event. Whichever flag changes, Refresh then switches the component on or off.
 */
#include "game/tools/ads/instant_video_example.h"

#include "game/tools/ads/ad_manager_example.h"
#include "game/tools/ads/gui_grid.h"

namespace Vexmo::Ads::Example {

void InstantVideoExample::OnConstruct() {
    if (const AdManagerExample* manager = AdManagerExample::Instance())
        rewardedAdReady = manager->IsRewardedVideoReady();
    // The event tells only of later arrivals, so a video that was ready before is picked up by the
    // query above.
    AdManagerExample::RewardedVideoReceivedEvent.Add(*this, &InstantVideoExample::RewardedVideoReceived);
    Refresh();
}

void InstantVideoExample::OnRemoved() {
    AdManagerExample::RewardedVideoReceivedEvent.Remove(*this, &InstantVideoExample::RewardedVideoReceived);
}

void InstantVideoExample::SetCanShow(bool value) {
    canShow = value;
    Refresh();
}

void InstantVideoExample::Refresh() {
    SetEnabled(canShow && rewardedAdReady);
}

void InstantVideoExample::RewardedVideoReceived() {
    rewardedAdReady = true;
    Refresh();
}

void InstantVideoExample::DrawImmediateGui() {
    if (!GUIGrid::Button(0, 0, "Show\nrewarded\nvideo")) return;
    // Cleared before the show call, so that a video received during that call is not overwritten
    // afterwards.
    rewardedAdReady = false;
    Refresh();
    if (AdManagerExample* manager = AdManagerExample::Instance()) manager->ShowRewardedVideo();
}

}  // namespace Vexmo::Ads::Example
