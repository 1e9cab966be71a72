#pragma once
// The versioned download cache: bundle files kept by (URL, version) so that a
// bundle is downloaded once per version. Headless, the cache lives in memory
// for the process; whether it is ready and how much room it has are settings
// of the device, as the platform would report them.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Caching final {
public:  // queries
    [[nodiscard]] static bool ready() noexcept { return isReady; }
    [[nodiscard]] static bool IsVersionCached(std::string_view url, int version);
    [[nodiscard]] static std::int64_t spaceOccupied() noexcept;              // bytes of every entry
    [[nodiscard]] static std::int64_t maximumAvailableDiskSpace() noexcept;  // bytes the cache may use
    // Every version held for the URL, lowest first.
    [[nodiscard]] static std::vector<int> GetCachedVersions(std::string_view url);

public:  // commands
    // False, and nothing removed, while a bundle request is running.
    static bool ClearCache();
    // Removes one version; false when it was not cached.
    static bool ClearCachedVersion(std::string_view url, int version);

public:  // the platform side: bundle requests store what they download
    // False, and nothing stored, when the entry would not fit.
    static bool Store(std::string url, int version, std::vector<std::uint8_t> bytes);
    [[nodiscard]] static const std::vector<std::uint8_t>* Find(std::string_view url, int version);
    static void RequestStarted() noexcept { ++runningRequests; }
    static void RequestEnded() noexcept { --runningRequests; }

public:  // the device, and tests
    static void SetReady(bool value) noexcept { isReady = value; }
    static void SetMaximumAvailableDiskSpace(std::int64_t bytes) noexcept { maximumBytes = bytes; }
    static void ResetForTesting();

    static constexpr std::int64_t kDefaultMaximumBytes = 4LL * 1024 * 1024 * 1024;

    Caching() = delete;

private:
    using Key = std::pair<std::string, int>;
    static inline std::map<Key, std::vector<std::uint8_t>, std::less<>> entries;
    static inline bool isReady = true;
    static inline std::int64_t maximumBytes = kDefaultMaximumBytes;
    static inline int runningRequests = 0;
};

}  // namespace engine
