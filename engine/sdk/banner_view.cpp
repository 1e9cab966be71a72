/*
 * Builds a banner on a newly made shared placement and notes its creation there, such as "Create
 * 320x50 at 1" for Bottom.
 */
#include "engine/sdk/banner_view.h"

namespace engine {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdPlacementFront(std::make_shared<AdPlacement>(AdFormat::Banner, std::move(adUnitId))),
      size(size),
      position(position) {
    placement->Note("Create " + std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                    std::to_string(static_cast<int>(position)));
}

}  // namespace engine
