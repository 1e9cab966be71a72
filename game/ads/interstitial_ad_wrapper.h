#pragma once
// One interstitial placement between the advert SDK and the main thread. The
// SDK calls back on its own thread; the wrapper records the loading state in
// an atomic flag there and queues only the raising of its events, which the
// back end runs in its per-frame drain.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/interstitial_ad.h"
#include "engine/sdk/sdk_event.h"
#include "game/ads/blocking_queue.h"

class InterstitialAdWrapper final {
    struct Shared {
        engine::SdkEvent<const std::string&> AdLoadSuccessEvent;
        engine::SdkEvent<const std::string&, const std::string&> AdLoadFailEvent;
        engine::SdkEvent<const std::string&> AdWillPlayEvent;
        engine::SdkEvent<const std::string&> AdClosedEvent;
        std::atomic<bool> isLoading = false;
        std::string id;  // set before the callbacks are attached, then read only
        std::shared_ptr<PendingActionQueue> queue;
    };
    // What the SDK's callbacks and the queued actions reach. Declared before the
    // event references into it, which are bound from it.
    std::shared_ptr<Shared> shared;

public:  // lifecycle
    InterstitialAdWrapper();
    ~InterstitialAdWrapper();
    InterstitialAdWrapper(const InterstitialAdWrapper&) = delete;
    InterstitialAdWrapper& operator=(const InterstitialAdWrapper&) = delete;

public:  // events, raised on the main thread by the drain
    engine::SdkEvent<const std::string&>& AdLoadSuccessEvent;
    engine::SdkEvent<const std::string&, const std::string&>& AdLoadFailEvent;  // id, error text
    engine::SdkEvent<const std::string&>& AdWillPlayEvent;
    engine::SdkEvent<const std::string&>& AdClosedEvent;

public:  // commands, main thread
    // Nothing when already created.
    void Create(const std::string& adUnitId, std::shared_ptr<PendingActionQueue> queue);
    // Nothing while uncreated, loading or loaded.
    void Load();
    [[nodiscard]] bool TryShow();
    // A new SDK interstitial for the same unit; the wrapper's subscribers stay.
    void Recreate();

public:  // queries
    [[nodiscard]] bool IsInitialized() const noexcept { return initialized; }
    [[nodiscard]] bool IsLoading() const noexcept { return initialized && shared->isLoading; }
    [[nodiscard]] bool IsLoaded() const noexcept { return initialized && placement->IsLoaded(); }

private:
    void Attach();
    void Detach();

    std::optional<engine::InterstitialAd> placement;
    bool initialized = false;
};
