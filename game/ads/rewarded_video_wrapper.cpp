/*
 * Bridges the SDK's shared rewarded video to queued events. Create hooks callbacks that hold only
 * a weak pointer to the shared state; load and open results go straight to the queue, while reward
 * and close only set atomic flags. TryShow arms the wait and FrameUpdate polls those flags, so
 * Create must come first and FrameUpdate must keep running after a show.
 */
#include "game/ads/rewarded_video_wrapper.h"

#include <utility>

#include "game/ads/placement_callbacks.h"
#include "game/ads/placement_request.h"

using placement_detail::QueueRaise;

namespace {
engine::RewardBasedVideoAd& Sdk() {
    return engine::RewardBasedVideoAd::Instance();
}
}  // namespace

RewardedVideoWrapper::RewardedVideoWrapper()
    : shared(std::make_shared<Shared>()),
      AdLoadSuccessEvent(shared->AdLoadSuccessEvent),
      AdLoadFailEvent(shared->AdLoadFailEvent),
      AdWillPlayEvent(shared->AdWillPlayEvent),
      AdClosedEvent(shared->AdClosedEvent) {}

// A replaced wrapper leaves the SDK's shared object: its callbacks would
// otherwise count the next owner's shows as well.
RewardedVideoWrapper::~RewardedVideoWrapper() {
    if (initialized) Detach();
}

void RewardedVideoWrapper::Create(const std::string& adUnitId, std::shared_ptr<PendingActionQueue> queue) {
    if (initialized) return;
    // The callbacks read id and queue, so both are filled in before Attach makes them reachable.
    shared->id = adUnitId;
    shared->queue = std::move(queue);
    Attach();
    initialized = true;
}

bool RewardedVideoWrapper::IsLoaded() const noexcept {
    return initialized && Sdk().IsLoaded();
}

void RewardedVideoWrapper::Load() {
    if (!initialized || shared->isLoading || Sdk().IsLoaded()) return;
    // Set before LoadAd, so a callback that arrives during the call can clear it and is not
    // overwritten.
    shared->isLoading = true;
    Sdk().LoadAd(BuildPlacementRequest(), shared->id);
}

bool RewardedVideoWrapper::TryShow() {
    if (!IsLoaded()) return false;
    // Flags of the previous show are cleared before Show, since clearing them afterwards could
    // erase a callback of this one.
    shared->receivedRewardEvent = false;
    shared->receivedClosedEvent = false;
    shared->hasRewarded = false;
    waitingForEvents = true;
    waitedFrames = 0;
    Sdk().Show();
    return true;
}

void RewardedVideoWrapper::FrameUpdate() {
    if (!waitingForEvents) return;
    const bool closed = shared->receivedClosedEvent;
    const bool rewarded = shared->receivedRewardEvent;
    if (!closed && !rewarded) return;
    ++waitedFrames;
    // Both callbacks report at once. With only one, counted frames 1 to 6 return here and the 7th
    // reports, so a close without a reward ends as false.
    if (!(closed && rewarded) && waitedFrames <= FramesToWaitForEvents) return;
    waitingForEvents = false;
    QueueRaise(shared, &Shared::AdClosedEvent, shared->id, shared->hasRewarded.load());
}

std::string RewardedVideoWrapper::GetDebugInfo() const {
    return "Waited: " + std::to_string(waitedFrames) + "/" + std::to_string(FramesToWaitForEvents);
}

void RewardedVideoWrapper::Attach() {
    const std::weak_ptr<Shared> weak = shared;
    // The address of the shared state is the key under which Detach later removes all five
    // callbacks.
    const void* key = shared.get();
    Sdk().OnAdLoaded().Add(key, [weak] {
        if (auto s = weak.lock()) {
            s->isLoading = false;
            QueueRaise(s, &Shared::AdLoadSuccessEvent, s->id);
        }
    });
    Sdk().OnAdFailedToLoad().Add(key, [weak](const engine::AdFailedToLoadEventArgs& args) {
        if (auto s = weak.lock()) {
            s->isLoading = false;
            QueueRaise(s, &Shared::AdLoadFailEvent, s->id, placement_detail::FailureText(args));
        }
    });
    Sdk().OnAdOpening().Add(key, [weak] {
        if (auto s = weak.lock()) QueueRaise(s, &Shared::AdWillPlayEvent, s->id);
    });
    Sdk().OnAdClosed().Add(key, [weak] {
        if (auto s = weak.lock()) s->receivedClosedEvent = true;
    });
    Sdk().OnAdRewarded().Add(key, [weak](const engine::Reward&) {
        if (auto s = weak.lock()) {
            // The result is stored before the flag that announces it, so FrameUpdate never sees
            // the flag without the reward.
            s->hasRewarded = true;
            s->receivedRewardEvent = true;
        }
    });
}

void RewardedVideoWrapper::Detach() {
    const void* key = shared.get();
    Sdk().OnAdLoaded().Remove(key);
    Sdk().OnAdFailedToLoad().Remove(key);
    Sdk().OnAdOpening().Remove(key);
    Sdk().OnAdClosed().Remove(key);
    Sdk().OnAdRewarded().Remove(key);
}
