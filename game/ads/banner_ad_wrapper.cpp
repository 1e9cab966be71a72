/*
 * Drives one SDK banner view and turns its callbacks into events queued for another thread. Create
 * builds the view and attaches the callbacks, Load requests an advert, and the callbacks settle
 * the flags in Shared before passing the matching event to QueueRaise. Destroy undoes Create but
 * keeps Shared, so the event references stay valid.
 */
#include "game/ads/banner_ad_wrapper.h"

#include <utility>

#include "game/ads/placement_callbacks.h"
#include "game/ads/placement_request.h"

using placement_detail::QueueRaise;

BannerAdWrapper::BannerAdWrapper()
    : shared(std::make_shared<Shared>()),
      LoadSuccessEvent(shared->LoadSuccessEvent),
      LoadFailEvent(shared->LoadFailEvent),
      ClosedEvent(shared->ClosedEvent) {}

BannerAdWrapper::~BannerAdWrapper() {
    // Detach dereferences placement, which holds a view only between Create and Destroy;
    // initialized marks that span.
    if (initialized) Detach();
}

void BannerAdWrapper::Create(const std::string& adUnitId, BannerSize size, BannerPosition pos,
                             std::shared_ptr<PendingActionQueue> queue) {
    if (initialized) return;
    shared->id = adUnitId;
    placement.emplace(adUnitId, engine::AdSize{static_cast<int>(size.width), static_cast<int>(size.height)},
                      static_cast<engine::AdPosition>(static_cast<int>(pos)));
    shared->queue = std::move(queue);
    // The id and queue are set before this, because a callback may need both as soon as it is
    // attached.
    Attach();
    initialized = true;
}

void BannerAdWrapper::Load() {
    if (!initialized || shared->isLoading || shared->isLoaded) return;
    shared->isLoading = true;
    placement->LoadAd(BuildPlacementRequest());
}

void BannerAdWrapper::SetVisibility(bool isVisible) {
    if (!initialized) return;
    if (isVisible) {
        placement->Show();
    } else {
        placement->Hide();
    }
    visible = isVisible;
}

void BannerAdWrapper::Destroy() {
    if (!initialized) return;
    // Handlers go first, so nothing the SDK raises during Hide or Destroy finds one of them.
    Detach();
    placement->Hide();
    placement->Destroy();
    placement.reset();
    initialized = false;
    visible = true;
    shared->isLoading = false;
    shared->isLoaded = false;
}

void BannerAdWrapper::Attach() {
    // The handlers hold Shared weakly, so they do not keep it alive after the wrapper is gone. The
    // raw address serves only as the key by which Detach removes them.
    const std::weak_ptr<Shared> weak = shared;
    const void* key = shared.get();
    placement->OnAdLoaded().Add(key, [weak] {
        if (auto s = weak.lock()) {
            s->isLoading = false;
            s->isLoaded = true;
            QueueRaise(s, &Shared::LoadSuccessEvent, s->id);
        }
    });
    placement->OnAdFailedToLoad().Add(key, [weak](const engine::AdFailedToLoadEventArgs& args) {
        if (auto s = weak.lock()) {
            // isLoaded stays false, so a later Load may try again.
            s->isLoading = false;
            QueueRaise(s, &Shared::LoadFailEvent, s->id, placement_detail::FailureText(args));
        }
    });
    placement->OnAdClosed().Add(key, [weak] {
        if (auto s = weak.lock()) QueueRaise(s, &Shared::ClosedEvent, s->id);
    });
}

void BannerAdWrapper::Detach() {
    const void* key = shared.get();
    placement->OnAdLoaded().Remove(key);
    placement->OnAdFailedToLoad().Remove(key);
    placement->OnAdClosed().Remove(key);
}
