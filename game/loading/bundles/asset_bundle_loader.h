#pragma once
// The load of one bundle for game code: from the cache when the bundle is
// cached, otherwise by a download when the network, the carrier policy and
// the free space allow. Each load ends with one LoadingStatus to the
// onComplete handlers. Plain objects held by shared_ptr; a running load
// keeps its loader alive.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace Vexmo::AssetBundles {

class AssetBundleLoader : public std::enable_shared_from_this<AssetBundleLoader> {
public:
    enum class LoadingStatus {
        NoSpace = 0,
        NoInternet = 1,
        BadConfig = 2,
        NoCelluarAgreement = 3,
        UserCancel = 4,
        DownloadError = 5,
        Downloaded = 6,
        Loaded = 7,
        BundleNotFound = 8,
        AssetNotFound = 9,
        AssetNotDownloaded = 10,
    };
    using CompleteHandler = std::function<void(LoadingStatus)>;

    explicit AssetBundleLoader(CompleteHandler onComplete);
    virtual ~AssetBundleLoader() = default;
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;

public:  // loading
    [[nodiscard]] engine::Routine LoadAssetBundle(std::string bundleId);
    [[nodiscard]] engine::Routine LoadAssetBundleC();
    [[nodiscard]] engine::Routine DownloadScenario();
    void NoInternetLoadingScenario();
    void CancelDownload();
    void Complete(LoadingStatus status);

public:  // queries
    [[nodiscard]] virtual bool IsAllowedViaCarrier() const { return allowedDownloadViaCarrier; }
    [[nodiscard]] std::uint64_t GetBundleSize() const;  // bytes; 0 for an id the catalogue lacks

public:                                 // state
    std::uint64_t freeSpaceBuffer = 0;  // bytes to keep free beyond the bundle
    std::string bundleName;
    std::vector<CompleteHandler> onComplete;  // run in order
    std::function<void()> onDownloadStarted;
    bool allowedDownloadViaCarrier = false;
};

[[nodiscard]] const char* ToString(AssetBundleLoader::LoadingStatus status) noexcept;

}  // namespace Vexmo::AssetBundles
