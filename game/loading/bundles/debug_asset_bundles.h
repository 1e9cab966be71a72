#pragma once
// The bundle debug buttons on the immediate-mode GUI, and the manifest's
// bundle names with their hashes once "DL Manifest" has read them.

#include <string>
#include <vector>

#include "engine/bundles/hash128.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Vexmo::AssetBundles {

class DebugAssetBundles final : public engine::Component {
public:
    struct BundleManifestPair {
        std::string bundle;
        engine::Hash128 hash;
        std::string hashString;
    };

public:  // engine callbacks
    void DrawImmediateGui() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the buttons' routines
    [[nodiscard]] engine::Routine DownloadManifest();
    [[nodiscard]] engine::Routine Wait5Test();

    std::vector<BundleManifestPair> bundles;

    static constexpr std::string_view kManifestBundle = "manifest";
    static constexpr std::string_view kCancelledBundle = "altfonts";

private:
    [[nodiscard]] static engine::Routine WaitFiveSeconds();
};

// The scene's debug button panel: it survives scene loads; its buttons are
// bound in the scene.
class DebugBundlesButtons final : public engine::Component {
public:
    void OnConstruct() override;
};

}  // namespace Vexmo::AssetBundles
