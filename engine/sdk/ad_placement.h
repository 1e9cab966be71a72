#pragma once
// One placement of the mobile ads SDK as the SDK itself keeps it: its
// callbacks, whether an advert is loaded, whether it was destroyed. The
// placement handles (InterstitialAd, RewardBasedVideoAd, BannerView) and
// every callback on its way to the SDK's thread share it, so a handle may go
// while a callback is under way. The loaded and shown flags are atomic: the
// SDK's thread sets them, the main thread asks at any time.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdk/ad_events.h"
#include "engine/sdk/ad_request.h"
#include "engine/sdk/sdk_event.h"

namespace engine {

enum class AdFormat { Interstitial, RewardedVideo, Banner };

class AdPlacement final : public std::enable_shared_from_this<AdPlacement> {
public:  // lifecycle
    AdPlacement(AdFormat format, std::string adUnitId);

public:  // callbacks; raised on the SDK's thread
    SdkEvent<> onLoaded;
    SdkEvent<const AdFailedToLoadEventArgs&> onFailedToLoad;
    SdkEvent<> onOpening;
    SdkEvent<> onClicked;
    SdkEvent<const Reward&> onRewarded;
    SdkEvent<> onClosed;

public:  // calls, main thread; each is recorded (MobileAds::Calls)
    // A rewarded video names its unit at each load; the others pass their own.
    void Load(const AdRequest& request, const std::string& unitId);
    // False, and nothing happens, while nothing is loaded or after Destroy.
    bool Show();
    void Hide();
    void Destroy();
    // Raises one callback on the SDK's thread, as the SDK would: Loaded marks
    // the placement loaded, FailedToLoad carries "Internal error", Rewarded
    // the show script's reward.
    void Simulate(AdCallback which, int delayFrames);
    // Records an operation that has no effect of its own here (Create).
    void Note(std::string operation) const;

public:  // queries, any thread
    [[nodiscard]] bool IsLoaded() const noexcept { return isLoaded; }
    [[nodiscard]] bool IsShown() const noexcept { return isShown; }
    [[nodiscard]] bool IsDestroyed() const noexcept { return isDestroyed; }
    [[nodiscard]] AdFormat Format() const noexcept { return format; }
    [[nodiscard]] const std::string& AdUnitId() const noexcept { return adUnitId; }

private:
    struct Callback {
        AdCallback which;
        AdFailedToLoadEventArgs failure;
        Reward reward;
    };
    void Dispatch(Callback callback, int delayFrames);
    void Run(const Callback& callback);
    void ShowScripted();

    const AdFormat format;
    std::string adUnitId;  // main thread; a rewarded video's changes with each load
    std::atomic<bool> isLoaded = false;
    std::atomic<bool> isShown = true;  // banners show when they load, until hidden
    std::atomic<bool> isDestroyed = false;
};

[[nodiscard]] std::string_view AdFormatName(AdFormat format) noexcept;

}  // namespace engine
