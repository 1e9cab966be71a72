/*
 * Keeps downloaded bytes in one process-wide map ordered by URL and then version, with a byte
 * limit that is checked only when something is stored. Nothing is evicted to make room.
 */
#include "engine/bundles/caching.h"

namespace engine {

bool Caching::IsVersionCached(std::string_view url, int version) {
    return Find(url, version) != nullptr;
}

// The pointer refers into the map: it stays good while other entries come and go, but not after
// this one is removed, and storing the same key again changes the bytes behind it.
const std::vector<std::uint8_t>* Caching::Find(std::string_view url, int version) {
    for (const auto& [key, bytes] : entries)
        if (key.first == url && key.second == version) return &bytes;
    return nullptr;
}

std::int64_t Caching::spaceOccupied() noexcept {
    std::int64_t total = 0;
    for (const auto& [key, bytes] : entries) total += static_cast<std::int64_t>(bytes.size());
    return total;
}

std::int64_t Caching::maximumAvailableDiskSpace() noexcept {
    return maximumBytes;
}

std::vector<int> Caching::GetCachedVersions(std::string_view url) {
    std::vector<int> versions;
    for (const auto& [key, bytes] : entries)
        if (key.first == url) versions.push_back(key.second);
    return versions;
}

bool Caching::ClearCache() {
    if (runningRequests > 0) return false;
    entries.clear();
    return true;
}

bool Caching::ClearCachedVersion(std::string_view url, int version) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->first.first == url && it->first.second == version) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

bool Caching::Store(std::string url, int version, std::vector<std::uint8_t> bytes) {
    const std::vector<std::uint8_t>* replaced = Find(url, version);
    const std::int64_t freed = replaced ? static_cast<std::int64_t>(replaced->size()) : 0;
    // An entry being replaced gives its room back first. With a limit of 100 and 90 in use,
    // replacing 30 bytes with 35 gives 95 and fits.
    if (spaceOccupied() - freed + static_cast<std::int64_t>(bytes.size()) > maximumBytes) return false;
    entries[Key{std::move(url), version}] = std::move(bytes);
    return true;
}

void Caching::ResetForTesting() {
    entries.clear();
    isReady = true;
    maximumBytes = kDefaultMaximumBytes;
    runningRequests = 0;
}

}  // namespace engine
