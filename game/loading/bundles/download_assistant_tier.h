#pragma once
// The mission map tier's download widget: the gun page's widget, offering
// the uncached bundles of one tag at once.

#include <memory>
#include <string_view>

#include "game/loading/bundles/download_assistant.h"

namespace Vexmo::AssetBundles {

class DownloadAssistantTier final : public DownloadAssistant {
public:
    void Show(std::string_view tag, bool isDownloading);
    void SetCurrentBundle(std::shared_ptr<AssetBundleInfo> entry) {
        currentDownloadBundle = std::move(entry);
    }
};

}  // namespace Vexmo::AssetBundles
