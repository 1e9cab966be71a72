#pragma once
// The map page's download widget for a tier's content: it follows the
// bundle the manager starts downloading, fetches the uncached bundles of the
// tier's tag one after another when the player asks, and cancels on request.
// The page hides it on every activation and tier change.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Vexmo::AssetBundles {
class AssetBundleInfo;
class DownloadAssistantTier;
}  // namespace Vexmo::AssetBundles

class TierBundles final : public engine::Component {
public:  // from the page
    void Enable();
    void Disable();
    void CheckStatus(int mapNo);  // hides the widget; the tier is not read

public:  // event handlers
    void BundleDownloadStarted(Vexmo::AssetBundles::AssetBundleInfo& bundle);
    void UserDownload(const std::string& id);
    void CancelDownload(const std::string& id);

public:  // set up with the scene object
    engine::Ref<Vexmo::AssetBundles::DownloadAssistantTier> downloadAssistant;
    std::vector<std::string> tierBundles;  // not read
    std::string currentTierTag;
    int currentTierNo = 0;

public:                               // state
    int currentDowloadedTierNo = -1;  // stored name, as spelled; the tier whose download started last
    bool isDownloading = false;

private:
    engine::Routine StartDownloadingTier();
    void HideWidget();

    engine::Routine downloading;
};
