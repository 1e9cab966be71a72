#pragma once
// A download widget: a progress bar (the material float "_Progress", 0 to 1),
// a status line and one action button that switches between download and
// cancel. It follows one catalogue entry while a download runs.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/data/string_label.h"
#include "game/loading/bundles/asset_bundle_info.h"

namespace Vexmo::AssetBundles {

class DownloadAssistantBase : public engine::Component {
public:  // the action button: its text and the widget method it calls by name
    struct ActionButton {
        std::string text;
        std::string methodToCall;
    };

public:  // engine callbacks
    void FrameUpdate() override;

public:  // the widget
    virtual void SetDownloadBundle(std::shared_ptr<AssetBundleInfo> entry);
    void SetStatus(std::string_view text);
    virtual void UpdateProgress();
    virtual void UpdateProgress(float value);
    virtual void SetButtonDownload() = 0;
    virtual void SetButtonCancel() = 0;
    virtual void CancelDownload() { processing = false; }
    virtual void UserDownload() {}
    virtual void Enable(std::string_view bundleId);
    virtual void StartDownloading();
    void Disable();
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // queries
    [[nodiscard]] float progress() const noexcept { return shownProgress; }
    [[nodiscard]] bool isShown() const;

public:  // scene references and state
    engine::Ref<engine::Renderer> progresBar;
    engine::Ref<StringLabel> statusLabel;
    ActionButton actionBtn;
    std::shared_ptr<AssetBundleInfo> currentDownloadBundle;
    bool processing = false;

protected:
    void Show();
    virtual void ProcessingStep();
    [[nodiscard]] static std::string SizeText(int sizeInKB, bool si);

private:
    float shownProgress = 0;
};

}  // namespace Vexmo::AssetBundles
