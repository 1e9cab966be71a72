/*
 * Plays the part of the ads SDK for one placement, with scripted answers in place of real adverts.
 * Load and Show record the call, ask ads_detail for the script, and post the resulting callbacks
 * through Dispatch. Run later receives each one on the SDK's thread, updates the loaded flag and
 * raises the matching event. Destroy is final: calls after it are still recorded, but callbacks no
 * longer reach listeners.
 */
#include "engine/sdk/ad_placement.h"

#include <utility>

#include "engine/sdk/mobile_ads.h"

namespace engine {

std::string_view AdFormatName(AdFormat format) noexcept {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::RewardedVideo:
            return "RewardedVideo";
        case AdFormat::Banner:
            return "Banner";
    }
    // Reached only by a value outside the enumerators.
    return "Interstitial";
}

AdPlacement::AdPlacement(AdFormat format, std::string adUnitId)
    : format(format), adUnitId(std::move(adUnitId)) {}

void AdPlacement::Note(std::string operation) const {
    ads_detail::Record({std::string(AdFormatName(format)), adUnitId, std::move(operation), std::nullopt});
}

void AdPlacement::Load(const AdRequest& request, const std::string& unitId) {
    // Set before recording, because the record, the fill lookup and the later show script all use
    // the new unit.
    adUnitId = unitId;
    ads_detail::Record({std::string(AdFormatName(format)), adUnitId, "LoadAd", request});
    if (isDestroyed) return;
    const AdFill fill = ads_detail::NextFill(adUnitId);
    switch (fill.answer) {
        case AdFill::Answer::Loaded:
            Dispatch({AdCallback::Loaded, {}, {}}, fill.delayFrames);
            break;
        case AdFill::Answer::FailedToLoad:
            Dispatch({AdCallback::FailedToLoad, {fill.errorCode, fill.message}, {}}, fill.delayFrames);
            break;
        case AdFill::Answer::Nothing:
            break;
    }
}

bool AdPlacement::Show() {
    Note("Show");
    if (isDestroyed) return false;
    // A banner needs no loaded advert here; showing it just sets the flag and posts no callbacks.
    if (format == AdFormat::Banner) {
        isShown = true;
        return true;
    }
    // A full-screen advert is shown once; the next show needs a new load.
    if (!isLoaded.exchange(false)) return false;
    ShowScripted();
    return true;
}

void AdPlacement::ShowScripted() {
    const AdShow show = ads_detail::ShowFor(adUnitId);
    Dispatch({AdCallback::Opening, {}, {}}, 0);
    if (show.isClicked) Dispatch({AdCallback::Clicked, {}, {}}, 0);
    // Posted in this order, so equal delays keep reward before close.
    if (format == AdFormat::RewardedVideo && show.rewardAfterFrames) {
        Dispatch({AdCallback::Rewarded, {}, show.reward}, *show.rewardAfterFrames);
    }
    // Without a close delay in the script, Closed is never posted.
    if (show.closeAfterFrames) Dispatch({AdCallback::Closed, {}, {}}, *show.closeAfterFrames);
}

void AdPlacement::Hide() {
    Note("Hide");
    if (!isDestroyed) isShown = false;
}

void AdPlacement::Destroy() {
    Note("Destroy");
    isDestroyed = true;
    isLoaded = false;
    isShown = false;
}

void AdPlacement::Simulate(AdCallback which, int delayFrames) {
    Callback callback{which, {}, {}};
    if (which == AdCallback::FailedToLoad) {
        callback.failure = {static_cast<int>(AdErrorCode::InternalError), AdErrorMessage(0)};
    }
    if (which == AdCallback::Rewarded) callback.reward = ads_detail::ShowFor(adUnitId).reward;
    Dispatch(std::move(callback), delayFrames);
}

void AdPlacement::Dispatch(Callback callback, int delayFrames) {
    // The lambda owns a reference, so the placement outlives its handles until the callback has
    // run. shared_from_this throws unless a shared_ptr already owns the placement.
    ads_detail::RunOnSdkThread(
        [self = shared_from_this(), callback = std::move(callback)] { self->Run(callback); }, delayFrames);
}

void AdPlacement::Run(const Callback& callback) {
    // A destroyed placement's listener is gone: the SDK tells it nothing more.
    if (isDestroyed) return;
    switch (callback.which) {
        case AdCallback::Loaded:
            // Set before raising, so a listener that asks IsLoaded or calls Show sees the advert.
            isLoaded = true;
            onLoaded.Raise();
            break;
        case AdCallback::FailedToLoad:
            isLoaded = false;
            onFailedToLoad.Raise(callback.failure);
            break;
        case AdCallback::Opening:
            onOpening.Raise();
            break;
        case AdCallback::Clicked:
            onClicked.Raise();
            break;
        case AdCallback::Rewarded:
            onRewarded.Raise(callback.reward);
            break;
        case AdCallback::Closed:
            onClosed.Raise();
            break;
    }
}

}  // namespace engine
