/*
 * Runs one SDK interstitial through create, load, show and replacement. Load sets isLoading and
 * either load callback clears it; whether an advert is ready is asked of the SDK object, not
 * stored. Callbacks reach the wrapper's state only through Shared, which outlasts each placement
 * and so carries the id, queue and subscribers across Recreate.
 */
#include "game/ads/interstitial_ad_wrapper.h"

#include <utility>

#include "game/ads/placement_callbacks.h"
#include "game/ads/placement_request.h"

using placement_detail::QueueRaise;

InterstitialAdWrapper::InterstitialAdWrapper()
    : shared(std::make_shared<Shared>()),
      AdLoadSuccessEvent(shared->AdLoadSuccessEvent),
      AdLoadFailEvent(shared->AdLoadFailEvent),
      AdWillPlayEvent(shared->AdWillPlayEvent),
      AdClosedEvent(shared->AdClosedEvent) {}

InterstitialAdWrapper::~InterstitialAdWrapper() {
    if (initialized) Detach();
}

void InterstitialAdWrapper::Create(const std::string& adUnitId, std::shared_ptr<PendingActionQueue> queue) {
    if (initialized) return;
    shared->id = adUnitId;
    placement.emplace(adUnitId);
    shared->queue = std::move(queue);
    Attach();
    initialized = true;
}

void InterstitialAdWrapper::Load() {
    if (!initialized || shared->isLoading || placement->IsLoaded()) return;
    shared->isLoading = true;
    placement->LoadAd(BuildPlacementRequest());
}

bool InterstitialAdWrapper::TryShow() {
    // IsLoaded is also false before Create, so the empty placement is not dereferenced.
    if (!IsLoaded()) return false;
    placement->Show();
    return true;
}

void InterstitialAdWrapper::Recreate() {
    if (!initialized) return;
    // This must precede the reset, since Detach works on the live placement.
    Detach();
    placement->Destroy();
    placement.reset();
    // Create returns at once while this flag is set, so it is cleared before the call below.
    initialized = false;
    // The old placement's handlers are gone and can no longer clear the flag; left set, it would
    // make Load return early on the new placement.
    shared->isLoading = false;
    Create(shared->id, shared->queue);
}

// The callbacks run on the SDK's thread: a flag and a queued raise, no more.
void InterstitialAdWrapper::Attach() {
    // A handler locks this for its own duration, so Shared cannot vanish while its flag is written
    // and the raise is queued.
    const std::weak_ptr<Shared> weak = shared;
    const void* key = shared.get();
    placement->OnAdLoaded().Add(key, [weak] {
        if (auto s = weak.lock()) {
            s->isLoading = false;
            QueueRaise(s, &Shared::AdLoadSuccessEvent, s->id);
        }
    });
    placement->OnAdFailedToLoad().Add(key, [weak](const engine::AdFailedToLoadEventArgs& args) {
        if (auto s = weak.lock()) {
            s->isLoading = false;
            QueueRaise(s, &Shared::AdLoadFailEvent, s->id, placement_detail::FailureText(args));
        }
    });
    placement->OnAdOpening().Add(key, [weak] {
        if (auto s = weak.lock()) QueueRaise(s, &Shared::AdWillPlayEvent, s->id);
    });
    placement->OnAdClosed().Add(key, [weak] {
        if (auto s = weak.lock()) QueueRaise(s, &Shared::AdClosedEvent, s->id);
    });
}

void InterstitialAdWrapper::Detach() {
    const void* key = shared.get();
    placement->OnAdLoaded().Remove(key);
    placement->OnAdFailedToLoad().Remove(key);
    placement->OnAdOpening().Remove(key);
    placement->OnAdClosed().Remove(key);
}
