#pragma once
// One catalogue entry: a bundle id with its version, address, size, checksum,
// tags and dependencies, plus what the manager knows of it while it runs (the
// loaded bundle, a download in flight and its progress).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/asset_bundle_request.h"
#include "engine/core/routine.h"

namespace Vexmo::AssetBundles {

class AssetBundleInfo {
public:
    AssetBundleInfo() = default;
    AssetBundleInfo(std::string url, int version) : version(version), url(std::move(url)) {}

public:  // progress of the download in flight, or the last one seen
    [[nodiscard]] float DownloadProgress();
    [[nodiscard]] float KBDownloaded();  // kilobytes, as the catalogue counts sizes

public:  // commands
    // Takes version, url, size and locality from `other` unless it is older.
    void MergeWith(const AssetBundleInfo& other);
    void CleanLoadOps();
    void ClearLoadProgress() noexcept;

public:  // queries
    [[nodiscard]] bool HasDependencies() const noexcept { return deps && !deps->empty(); }
    [[nodiscard]] AssetBundleInfo Clone() const { return *this; }
    [[nodiscard]] bool IsReadyToUse() const noexcept { return true; }
    [[nodiscard]] std::string ToString() const;

public:  // the document's members, in their written order
    std::string id;
    int version = 0;
    std::string url;  // empty: the catalogue's mainUrl + "/" + id
    int sizeInKB = 0;
    std::uint32_t crc = 0;
    std::vector<std::string> tags;
    std::optional<std::vector<std::string>> deps;
    bool isLocal = false;  // shipped as "AssetBundles/LocalBundles/" + id

public:  // run time only
    std::shared_ptr<engine::AssetBundle> assetBundle;
    bool isBeingDownloaded = false;
    std::shared_ptr<engine::AssetBundleRequest> loadOp;
    engine::Routine loadRoutine;

private:
    float downloadProgress = 0;
    float bytesDownloaded = 0;  // kilobytes, despite the name
};

}  // namespace Vexmo::AssetBundles

template <>
struct engine::JsonFields<Vexmo::AssetBundles::AssetBundleInfo> {
    using Info = Vexmo::AssetBundles::AssetBundleInfo;
    static constexpr auto fields =
        std::make_tuple(engine::Field("id", &Info::id), engine::Field("version", &Info::version),
                        engine::Field("url", &Info::url), engine::Field("sizeInKB", &Info::sizeInKB),
                        engine::Field("crc", &Info::crc), engine::Field("tags", &Info::tags),
                        engine::Field("deps", &Info::deps), engine::Field("isLocal", &Info::isLocal));
};
