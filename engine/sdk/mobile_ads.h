#pragma once
// The mobile ads SDK stand-in: initialisation, the scripts that decide how
// loads and shows answer (ad_script.h), the record of every call, and the
// SDK's own callback thread. Every placement callback runs on that thread,
// one at a time, in the order the callbacks were handed to it, as the real
// SDK calls back on threads of its own; the game hands them to its main thread.
//
// Default (a device without a network): every load fails with "Network Error"
// (AdFill::Offline) and a show is watched to the end (AdShow::Watched).
// Sdk::Configure with adsFill switches loads to AdFill::Always.

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ad_placement.h"
#include "engine/sdk/ad_script.h"

namespace engine {

struct AdCall {
    std::string placement;  // "MobileAds", "Interstitial", "RewardedVideo", "Banner"
    std::string adUnitId;   // the application id for Initialize
    std::string operation;  // "Initialize", "Create", "LoadAd", "Show", "Hide", "Destroy"; "Create 320x50 at
                            // 1" for banners
    std::optional<AdRequest> request;  // of a load
    // "Interstitial unit-1 LoadAd".
    [[nodiscard]] std::string Text() const;
};

class MobileAds final {
public:  // the SDK
    static void Initialize(std::string appId);

public:  // scripting, main thread; a unit's queued fills come first, then its own fill, then the default
    static void SetFill(AdFill fill);
    static void SetFill(std::string adUnitId, AdFill fill);
    // Answers for the unit's next loads, one each, before its usual fill.
    static void QueueFills(std::string adUnitId, std::vector<AdFill> fills);
    static void SetShow(AdShow show);
    static void SetShow(std::string adUnitId, AdShow show);
    // A replay's SDK: each callback handed to the SDK's thread has run there
    // before the hand-over returns, so it reaches the game in the same frame
    // on every run. The callbacks only record and queue, so waiting for them
    // cannot deadlock. Off by default, as on a device.
    static void SetLockstep(bool lockstep);

public:  // queries
    [[nodiscard]] static bool IsInitialized();
    [[nodiscard]] static std::string AppId();
    [[nodiscard]] static std::vector<AdCall> Calls();
    [[nodiscard]] static std::vector<std::string> CallTexts();
    // True on the SDK's callback thread.
    [[nodiscard]] static bool IsSdkThread() noexcept;

public:  // tests
    // Waits until the SDK's thread has run every callback handed to it so far
    // (delayed ones still waiting for their frame are not). Not from that thread.
    static void FlushCallbacks();
    // Flushes, then restores the defaults: offline fill, watched shows, no
    // record, not initialised, a fresh rewarded-video object.
    static void ResetForTesting();

    MobileAds() = delete;
};

namespace ads_detail {

// What the placements ask of the SDK; main thread.
[[nodiscard]] AdFill NextFill(const std::string& adUnitId);
[[nodiscard]] AdShow ShowFor(const std::string& adUnitId);
void Record(AdCall call);
// Runs `work` on the SDK's thread: handed over now, or in the Input phase of
// the `delayFrames`-th frame from now.
void RunOnSdkThread(std::function<void()> work, int delayFrames);

}  // namespace ads_detail

}  // namespace engine
