#pragma once
// One entry of the registry of downloaded bundle versions: the bundle, the
// address it came from and its versions in the order they were added.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/json_fields.h"

namespace Vexmo::AssetBundles {

class DownloadedBundleInfo {
public:
    DownloadedBundleInfo() = default;
    DownloadedBundleInfo(std::string name, std::string url)
        : bundleName(std::move(name)), url(std::move(url)) {}
    DownloadedBundleInfo(std::string name, const std::vector<int>& versionsArray, std::string url)
        : bundleName(std::move(name)), url(std::move(url)), versions(versionsArray) {}
    // The stored form of another entry: its versions go to versionsArray.
    [[nodiscard]] static DownloadedBundleInfo StorageCopy(const DownloadedBundleInfo& other);

    // Adds the version unless it is listed; true when it was added.
    bool AddVersion(int version);

    std::string bundleName;
    std::string url;
    std::vector<int> versions;       // run time
    std::vector<int> versionsArray;  // the stored form
};

}  // namespace Vexmo::AssetBundles

template <>
struct engine::JsonFields<Vexmo::AssetBundles::DownloadedBundleInfo> {
    using Info = Vexmo::AssetBundles::DownloadedBundleInfo;
    static constexpr auto fields =
        std::make_tuple(engine::Field("url", &Info::url), engine::Field("bundleName", &Info::bundleName),
                        engine::Field("versionsArray", &Info::versionsArray));
};
