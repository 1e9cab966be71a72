#pragma once
// One line of the bundle debug list: the bundle's id, whether it is local or
// cached (or its kilobytes so far), its progress, and a tint while it loads.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/loading/bundles/asset_bundle_info.h"

namespace Vexmo::AssetBundles {

class DebugBundleItem final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void FrameUpdate() override { Refresh(); }

public:
    void Refresh();

    std::shared_ptr<AssetBundleInfo> bundleInfo;
    engine::Ref<engine::Text> nameDisplay;
    engine::Ref<engine::Text> downloadedDisplay;
    engine::Ref<engine::Text> progressDisplay;
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Image> downloadingStatus;
    bool isCached = false;
    bool isLocal = false;
};

}  // namespace Vexmo::AssetBundles
