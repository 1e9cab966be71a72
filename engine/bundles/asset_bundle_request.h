#pragma once
// A bundle fetched through the versioned download cache: a cached (URL,
// version) loads from the cache; anything else is downloaded over the web
// layer, checked against its CRC-32 (0 skips the check), stored under that
// version and loaded. Poll isDone() once per frame (a routine may wait on
// it); Release() lets go of a request still running.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/bundles/asset_bundle.h"

namespace engine {

class WebRequest;

class AssetBundleRequest final {
public:  // creation
    [[nodiscard]] static std::unique_ptr<AssetBundleRequest> GetAssetBundle(std::string url, int version,
                                                                            std::uint32_t crc);
    ~AssetBundleRequest();
    AssetBundleRequest(const AssetBundleRequest&) = delete;
    AssetBundleRequest& operator=(const AssetBundleRequest&) = delete;

public:  // queries
    [[nodiscard]] bool isDone() const;
    [[nodiscard]] float progress() const;                            // 0..1; 1 once done
    [[nodiscard]] const std::string& error() const;                  // empty on success and while running
    [[nodiscard]] std::shared_ptr<AssetBundle> assetBundle() const;  // none unless done without error
    [[nodiscard]] bool isFromCache() const noexcept { return fromCache; }

public:  // commands
    // Aborts a running download; the request is done with "Request aborted".
    void Release();

    // The texts of the failures this layer adds to the web layer's own.
    static constexpr std::string_view kCrcMismatch = "CRC Mismatch";
    static constexpr std::string_view kCacheFull = "Cache is full";

    AssetBundleRequest(std::string url, int version, std::uint32_t crc);

private:
    void Finish() const;  // once, when the download is over
    void Complete(std::string failure) const;

    std::string url;
    int version = 0;
    std::uint32_t crc = 0;
    bool fromCache = false;
    std::unique_ptr<WebRequest> download;
    mutable bool done = false;
    mutable bool isCounted = false;  // counted among the cache's running requests
    mutable std::string failure;
    mutable std::shared_ptr<AssetBundle> bundle;
};

// The CRC-32 (IEEE) of bundle files.
[[nodiscard]] std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) noexcept;

}  // namespace engine
