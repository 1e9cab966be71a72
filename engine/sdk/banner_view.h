#pragma once
// A banner view of the mobile ads SDK: one ad unit, a size in whole pixels and
// a screen position. It shows when it loads, until hidden. Copies share the
// view. Callbacks come on the SDK's thread (mobile_ads.h).

#include <memory>
#include <string>

#include "engine/sdk/ad_placement.h"

namespace engine {

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct AdSize {
    int width = 320;
    int height = 50;
};

class BannerView {
public:  // lifecycle
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

public:  // callbacks
    [[nodiscard]] SdkEvent<>& OnAdLoaded() noexcept { return placement->onLoaded; }
    [[nodiscard]] SdkEvent<const AdFailedToLoadEventArgs&>& OnAdFailedToLoad() noexcept {
        return placement->onFailedToLoad;
    }
    [[nodiscard]] SdkEvent<>& OnAdOpening() noexcept { return placement->onOpening; }
    [[nodiscard]] SdkEvent<>& OnAdClicked() noexcept { return placement->onClicked; }
    [[nodiscard]] SdkEvent<>& OnAdClosed() noexcept { return placement->onClosed; }

public:  // commands
    void LoadAd(const AdRequest& request) { placement->Load(request, placement->AdUnitId()); }
    void Show() { (void)placement->Show(); }
    void Hide() { placement->Hide(); }
    void Destroy() { placement->Destroy(); }
    // Tests: one callback on the SDK's thread as the SDK would raise it.
    void Simulate(AdCallback which, int delayFrames = 0) { placement->Simulate(which, delayFrames); }

public:  // queries
    [[nodiscard]] bool IsLoaded() const noexcept { return placement->IsLoaded(); }
    // On screen: loaded, not hidden, not destroyed.
    [[nodiscard]] bool IsVisible() const noexcept { return placement->IsLoaded() && placement->IsShown(); }
    [[nodiscard]] AdSize Size() const noexcept { return size; }
    [[nodiscard]] AdPosition Position() const noexcept { return position; }

private:
    std::shared_ptr<AdPlacement> placement;
    AdSize size;
    AdPosition position;
};

}  // namespace engine
