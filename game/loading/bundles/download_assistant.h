#pragma once
// The gun page's download widget: its button offers "#Download#" or
// "#Cancel#" and the two events tell the page which bundle the player chose.

#include <string>

#include "game/core/event_delegate.h"
#include "game/loading/bundles/download_assistant_base.h"

namespace Vexmo::AssetBundles {

class DownloadAssistant : public DownloadAssistantBase {
public:
    void SetButtonDownload() override;
    void SetButtonCancel() override;
    // Raises cancelDL with the followed bundle's id ("" when none), then
    // forgets the bundle.
    void CancelDownload() override;
    void UserDownload() override;

    EventExtensions::EventDelegate<const std::string&> cancelDL;
    EventExtensions::EventDelegate<const std::string&> userDL;

private:
    [[nodiscard]] std::string FollowedId() const;
};

}  // namespace Vexmo::AssetBundles
