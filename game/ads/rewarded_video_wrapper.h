#pragma once
// The SDK's process-wide rewarded video between its thread and the main
// thread. The SDK reports the reward and the close as two callbacks, in
// either order and frames apart; the wrapper's per-frame step merges them on
// the main thread into one close report that says whether the reward came.

#include <atomic>
#include <memory>
#include <string>

#include "engine/sdk/rewarded_video_ad.h"
#include "engine/sdk/sdk_event.h"
#include "game/ads/blocking_queue.h"

class RewardedVideoWrapper final {
    struct Shared {
        engine::SdkEvent<const std::string&> AdLoadSuccessEvent;
        engine::SdkEvent<const std::string&, const std::string&> AdLoadFailEvent;
        engine::SdkEvent<const std::string&> AdWillPlayEvent;
        engine::SdkEvent<const std::string&, bool> AdClosedEvent;  // id, rewarded
        std::atomic<bool> isLoading = false;
        std::atomic<bool> hasRewarded = false;
        std::atomic<bool> receivedRewardEvent = false;
        std::atomic<bool> receivedClosedEvent = false;
        std::string id;  // set before the callbacks are attached, then read only
        std::shared_ptr<PendingActionQueue> queue;
    };
    // Declared before the event references, which are bound from it.
    std::shared_ptr<Shared> shared;

public:
    // A show that got only one of its two callbacks reports after this many counted frames.
    static constexpr int FramesToWaitForEvents = 6;

public:  // lifecycle
    RewardedVideoWrapper();
    ~RewardedVideoWrapper();
    RewardedVideoWrapper(const RewardedVideoWrapper&) = delete;
    RewardedVideoWrapper& operator=(const RewardedVideoWrapper&) = delete;

public:  // events, raised on the main thread by the drain
    engine::SdkEvent<const std::string&>& AdLoadSuccessEvent;
    engine::SdkEvent<const std::string&, const std::string&>& AdLoadFailEvent;
    engine::SdkEvent<const std::string&>& AdWillPlayEvent;
    engine::SdkEvent<const std::string&, bool>& AdClosedEvent;

public:  // commands, main thread
    void Create(const std::string& adUnitId, std::shared_ptr<PendingActionQueue> queue);
    void Load();
    [[nodiscard]] bool TryShow();
    // The merge; the back end runs it after each drain.
    void FrameUpdate();

public:  // queries
    [[nodiscard]] bool IsInitialized() const noexcept { return initialized; }
    [[nodiscard]] bool IsLoading() const noexcept { return initialized && shared->isLoading; }
    [[nodiscard]] bool IsLoaded() const noexcept;
    // "Waited: 3/6".
    [[nodiscard]] std::string GetDebugInfo() const;

private:
    void Attach();
    void Detach();

    bool initialized = false;
    bool waitingForEvents = false;
    int waitedFrames = 0;
};
