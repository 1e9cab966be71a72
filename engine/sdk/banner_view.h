#pragma once
// A banner view of the mobile ads SDK: one ad unit, a size in whole pixels and
// a screen position. It shows when it loads, until hidden. Copies share the
// view. Callbacks come on the SDK's thread (mobile_ads.h).

#include <memory>
#include <string>

#include "engine/sdk/ad_placement_front.h"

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

class BannerView final : public AdPlacementFront {
public:  // lifecycle
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

public:  // commands
    void LoadAd(const AdRequest& request) { placement->Load(request, placement->AdUnitId()); }
    void Hide() { placement->Hide(); }
    void Destroy() { placement->Destroy(); }

public:  // queries
    // On screen: loaded, not hidden, not destroyed.
    [[nodiscard]] bool IsVisible() const noexcept { return placement->IsLoaded() && placement->IsShown(); }
    [[nodiscard]] AdSize Size() const noexcept { return size; }
    [[nodiscard]] AdPosition Position() const noexcept { return position; }

private:
    AdSize size;
    AdPosition position;
};

}  // namespace engine
