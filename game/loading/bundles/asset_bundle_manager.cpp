/*
 * Looks bundles up in the shared catalogue, loads and unloads them, and keeps the cache, the
 * registry of downloaded files and the load history in step. Loading an entry marks it as being
 * downloaded and starts a local or a remote routine; that routine, or CancelDownload, ends in
 * FinalizeDownload, which clears the mark and, on success, stores the bundle. Other callers of the
 * same load poll that mark, so every way out of a load has to go through FinalizeDownload.
 * Deletion clears the cached version first and updates the registry afterwards.
 */
#include "game/loading/bundles/asset_bundle_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/app/prefs.h"
#include "engine/bundles/asset_bundle_request.h"
#include "engine/bundles/caching.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/sdk/disk_space.h"
#include "game/core/static_reset.h"
#include "game/loading/bundles/asset_bundle_helper.h"
#include "game/loading/bundles/builtin_asset.h"
#include "game/loading/bundles/debug_bundle_item_list.h"
#include "game/loading/bundles/static_routine_anchor.h"

namespace Vexmo::AssetBundles {

namespace {

constexpr std::int64_t kBytesPerMegabyte = 1048576;
constexpr float kProgressTolerance = 1e-5f;  // progress values this close count as unchanged

// 0.500001 counts as equal to 0.5, while 0.5001 does not.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < kProgressTolerance;
}

}  // namespace

static const StaticReset kReset{"AssetBundleManager", &AssetBundleManager::ResetForTesting};

// Lookups ----------------------------------------------------------------------------------------

bool AssetBundleManager::IsBundleInfoValid(std::string_view id) {
    return config().ContainsKey(id);
}

AssetBundleInfo* AssetBundleManager::GetBundleInfo(std::string_view id) {
    AssetBundleConfig& catalogue = config();
    // The pointer owns nothing: use it only while the catalogue keeps the entry. An unknown id
    // gives null, which the callers here test for.
    return catalogue.ContainsKey(id) ? &catalogue[id] : nullptr;
}

bool AssetBundleManager::HasBundleTag(std::string_view tag) {
    return config().bundlesByTag.contains(tag);
}

const std::vector<std::string>& AssetBundleManager::GetBundleIdsByTag(std::string_view tag) {
    // Callers only read the lists; an unknown tag gets an empty one.
    static const std::vector<std::string> kNone;
    const auto& index = config().bundlesByTag;
    const auto found = index.find(tag);
    return found != index.end() ? found->second : kNone;
}

std::vector<std::string> AssetBundleManager::GetAllCachedBundles() {
    std::vector<std::string> ids;
    // Lists every id in the catalogue, without asking the cache about them.
    for (const auto& [id, entry] : config()) ids.push_back(id);
    return ids;
}

std::optional<std::vector<std::string>> AssetBundleManager::GetDependenciesFor(std::string_view id,
                                                                               bool recursive) {
    const AssetBundleInfo* entry = GetBundleInfo(id);
    // No value means an unknown id; a known bundle without dependencies gives a list holding just
    // itself.
    if (entry == nullptr) return std::nullopt;
    std::vector<std::string> listed;
    if (!recursive) {
        // Here the bundle comes first and its direct dependencies follow, while the recursive list
        // puts it last.
        listed.emplace_back(id);
        if (entry->deps) listed.insert(listed.end(), entry->deps->begin(), entry->deps->end());
        return listed;
    }
    // Post-order; an id being visited counts as listed, so a cycle ends.
    std::set<std::string, std::less<>> seen;
    // Dependencies are listed before what needs them. If A needs B and C, and B needs C, the walk
    // goes A, B, C and lists C, B, A; C is skipped the second time because it has been seen.
    std::function<void(std::string_view)> visit = [&](std::string_view current) {
        seen.emplace(current);
        if (const AssetBundleInfo* node = GetBundleInfo(current); node != nullptr && node->deps) {
            for (const std::string& dependency : *node->deps) {
                // Ids the catalogue lacks are dropped here, though the direct list above keeps
                // them.
                if (seen.contains(dependency) || !IsBundleInfoValid(dependency)) continue;
                visit(dependency);
            }
        }
        listed.emplace_back(current);
    };
    visit(id);
    return listed;
}

std::shared_ptr<engine::AssetBundle> AssetBundleManager::GetAssetBundle(std::string_view id,
                                                                        bool ignoreDependencies) {
    const AssetBundleInfo* entry = GetBundleInfo(id);
    if (entry == nullptr) return nullptr;
    // A loaded bundle is withheld while a direct dependency is not loaded; ignoreDependencies
    // lifts that rule.
    if (!ignoreDependencies && entry->HasDependencies() && !AreAllDependenciesLoaded(*entry)) return nullptr;
    return entry->assetBundle;
}

bool AssetBundleManager::AreAllDependenciesLoaded(const AssetBundleInfo& entry) {
    if (!entry.deps) return true;
    // Passing true limits the test to direct dependencies. It also keeps a cycle, with A needing B
    // and B needing A, from recursing without end.
    return std::ranges::all_of(*entry.deps,
                               [](const std::string& id) { return GetAssetBundle(id, true) != nullptr; });
}

// Cache and sizes --------------------------------------------------------------------------------

bool AssetBundleManager::IsVersionCached(std::string_view id, int version) {
    const AssetBundleInfo* entry = GetBundleInfo(id);
    if (entry == nullptr) return false;
    // A local bundle counts as cached whatever version is asked for.
    if (entry->isLocal) return true;
    return engine::Caching::IsVersionCached(config().GetUrl(id), version);
}

int AssetBundleManager::GetTotalSizeInKBForBundles(const std::vector<std::string>& ids, bool uncachedOnly) {
    int total = 0;
    for (const std::string& id : ids) {
        const AssetBundleInfo* entry = GetBundleInfo(id);
        // Unknown ids add nothing, and an id given twice is counted twice.
        if (entry == nullptr || (uncachedOnly && IsCached(id))) continue;
        total += entry->sizeInKB;
    }
    return total;
}

std::int64_t AssetBundleManager::GetFreeSpaceBytes() {
    // Widened first: 4096 megabytes are 4,294,967,296 bytes, beyond a 32-bit int.
    return static_cast<std::int64_t>(engine::DiskSpace::CheckAvailableSpace()) * kBytesPerMegabyte;
}

float AssetBundleManager::CurrentItemProgress() {
    // FinalizeDownload leaves this item set, so after a load the last progress read is still
    // returned.
    return currentlyDownloadedItem ? currentlyDownloadedItem->DownloadProgress() : 0;
}

// Loading ----------------------------------------------------------------------------------------

std::optional<engine::Routine> AssetBundleManager::LoadAssetBundle(std::string_view /*id*/,
                                                                   std::function<void()> /*onComplete*/) {
    // The built-in resources stand for every bundle: there is nothing to wait for.
    return std::nullopt;
}

engine::Routine AssetBundleManager::LoadAssetBundle(std::shared_ptr<AssetBundleInfo> entry) {
    while (!engine::Caching::ready()) co_await engine::NextFrame{};
    if (entry->isBeingDownloaded) {
        // A second load of the same bundle ends with the first, without a request of its own.
        while (entry->isBeingDownloaded) co_await engine::NextFrame{};
        co_return;
    }
    BundleDownloadRequestedEvent.Fire(*entry);
    currentlyDownloadedItem = entry;
    // The mark and the history line must exist before the routine starts. A missing local bundle
    // is finalised in the first step; a mark set after that would stay on, and the wait below
    // would not end.
    entry->isBeingDownloaded = true;
    AddToHistory(entry->id);

    // The load runs as its own routine so that a cancel can stop it; this one
    // waits until the entry is finalised, whichever way.
    // A load that ended in its first step is finalised already: keeping its
    // handle would tie the entry and the finished routine to each other.
    engine::Routine started =
        StaticRoutineAnchor::StartRoutine(entry->isLocal ? LoadLocalBundle(entry) : LoadRemoteBundle(entry));
    if (entry->isBeingDownloaded) entry->loadRoutine = std::move(started);
    while (entry->isBeingDownloaded) co_await engine::NextFrame{};
}

engine::Routine AssetBundleManager::LoadLocalBundle(std::shared_ptr<AssetBundleInfo> entry) {
    const std::optional<std::vector<std::uint8_t>> bytes =
        engine::Resources::LoadBytes(std::string(LocalBundlesPath) + entry->id);
    if (!bytes) {
        FinalizeDownload(*entry, nullptr, "No local bundle");
        co_return;
    }
    if (bytes->empty()) {
        FinalizeDownload(*entry, nullptr, "Empty local data");
        co_return;
    }
    std::string why;
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromMemory(*bytes, &why);
    co_await engine::NextFrame{};  // the load from bytes completes over a frame
    // An empty error means success to FinalizeDownload, so a failed load relies on LoadFromMemory
    // having filled in the reason.
    FinalizeDownload(*entry, bundle, bundle ? "" : why);
}

engine::Routine AssetBundleManager::LoadRemoteBundle(std::shared_ptr<AssetBundleInfo> entry) {
    float stallSeconds = 0;
    float lastProgress = 0;
    bool isStallReported = false;
    const std::string url = config().GetUrl(entry->id);
    // Kept in the entry so that DownloadProgress can read it and CancelDownload can release it.
    entry->loadOp = engine::AssetBundleRequest::GetAssetBundle(url, entry->version, entry->crc);
    while (true) {
        // This local reference keeps the request alive after FinalizeDownload has reset the
        // entry's own, so that it can still be released below.
        const std::shared_ptr<engine::AssetBundleRequest> request = entry->loadOp;
        if (!request) co_return;  // cancelled
        if (request->isDone()) {
            const std::string error = request->error();
            FinalizeDownload(*entry, error.empty() ? request->assetBundle() : nullptr, error);
            request->Release();
            co_return;
        }
        const float progress = request->progress();
        // An unchanged reading adds the frame's time to the stall; a changed one starts the count
        // again and allows a new report.
        if (Approximately(progress, lastProgress)) {
            stallSeconds += engine::Time::deltaTime();
        } else {
            isStallReported = false;
            stallSeconds = 0;
        }
        // Up to the limit each reading becomes the new reference, so a creep below the tolerance
        // per frame counts as a stall. Past the limit the reference stays put and small steps add
        // up until they exceed the tolerance and end the stall.
        if (stallSeconds > HangTimeLimit) {
            // A stall at full progress raises no event.
            if (Approximately(progress, 1)) {
                lastProgress = progress;
            } else if (!isStallReported) {
                // The flag limits the event to one per stall; only a change in progress clears it.
                isStallReported = true;
                DownloadHangedEvent.Fire(entry->id);
            }
        } else {
            lastProgress = progress;
        }
        co_await engine::NextFrame{};
    }
}

void AssetBundleManager::FinalizeDownload(AssetBundleInfo& entry, std::shared_ptr<engine::AssetBundle> bundle,
                                          const std::string& error) {
    CompleteInHistory(entry.id, error);
    // Cleared for failures too, so that waiting loads go on. Nothing suspends between here and the
    // storing of the bundle, so waiters that look once a frame see both changes together.
    entry.isBeingDownloaded = false;
    entry.loadOp.reset();
    entry.loadRoutine = {};
    // A failed or cancelled load enters nothing in the registry and leaves the entry's bundle as
    // it was.
    if (!error.empty()) return;
    AddDownloadedFile(entry.id, entry.version, config().GetUrl(entry.id));
    entry.assetBundle = std::move(bundle);
}

void AssetBundleManager::CancelDownload(std::string_view id) {
    if (AssetBundleInfo* entry = GetBundleInfo(id)) CancelDownload(*entry);
}

void AssetBundleManager::CancelDownload(AssetBundleInfo& entry) {
    // An idle entry is left alone, so no cancellation is written into the history for it.
    if (!entry.isBeingDownloaded) return;
    // Stopped before the entry is finalised, so the load routine cannot resume and finalise it a
    // second time. The request is released next, while the entry still points to it.
    StaticRoutineAnchor::StopRoutine(entry.loadRoutine);
    if (entry.loadOp) entry.loadOp->Release();
    FinalizeDownload(entry, nullptr, "Cancelled");
}

void AssetBundleManager::CancelAllDownloads() {
    for (const auto& [id, entry] : config())
        if (entry->isBeingDownloaded) CancelDownload(*entry);
}

void AssetBundleManager::AddToHistory(const std::string& id) {
    history.push_back(id);
}

void AssetBundleManager::CompleteInHistory(const std::string& id, const std::string& error) {
    // Searches from the newest line. Finished lines carry a suffix and no longer equal the id:
    // with "a OK" and "a" in the list, a cancelled second load turns only the latter into "a
    // ERROR: Cancelled".
    const auto line = std::find(history.rbegin(), history.rend(), id);
    if (line == history.rend()) return;
    *line += error.empty() ? " OK" : " ERROR: " + error;
}

std::string AssetBundleManager::GetHistoryString() {
    return AssetBundleHelper::ToPrintableString(history, true);
}

// Assets -----------------------------------------------------------------------------------------

engine::Routine AssetBundleManager::GetAssetFromBundle(std::string /*bundleName*/, std::string assetName,
                                                       std::function<void()> /*onBundleNotFound*/,
                                                       std::function<void()> onAssetNotFound,
                                                       bool /*ignoreDependencies*/) {
    BuiltinAsset* asset = BuiltinAsset::Load(assetName);
    if (asset == nullptr) {
        // A missing asset ends the routine without a yielded value; this handler is the only
        // notice the caller gets.
        if (onAssetNotFound) onAssetNotFound();
        co_return;
    }
    co_yield *asset;
}

// Unloading and clean-up -------------------------------------------------------------------------

void AssetBundleManager::Unload(std::string_view id, bool allObjects) {
    if (AssetBundleInfo* entry = GetBundleInfo(id)) Unload(*entry, allObjects);
}

void AssetBundleManager::Unload(AssetBundleInfo& entry, bool allObjects) {
    // A bundle that is not loaded raises no event, so a repeated unload is silent.
    if (!entry.assetBundle) return;
    entry.assetBundle->Unload(allObjects);
    entry.assetBundle.reset();
    BundleUnloadedEvent.Fire(entry.id);
}

void AssetBundleManager::UnloadAll(bool allObjects, bool clearLoadProgress) {
    for (const auto& [id, entry] : config()) {
        Unload(*entry, allObjects);
        if (clearLoadProgress) entry->ClearLoadProgress();
    }
}

void AssetBundleManager::ClearCache() {
    UnloadAll(false, true);
    // Bundles are unloaded before the cache is cleared, and the event is raised only if clearing
    // succeeds.
    if (engine::Caching::ClearCache()) CacheClearedEvent.Fire();
}

engine::Routine AssetBundleManager::DestroyOldAssets(bool isCurrentConfig) {
    // With a catalogue that is not the current one and the preference at 1, nothing is deleted.
    if (!isCurrentConfig && engine::Prefs::GetInt(isNewConfigLaunchPrefsKey, 0) == 1) co_return;
    // Every stale version is recorded, so the registry never lists one that is gone.
    std::map<std::string, std::vector<int>> destroyed;
    for (const DownloadedBundleInfo& downloaded : GetDownloadedFiles()) {
        const AssetBundleInfo* entry = GetBundleInfo(downloaded.bundleName);
        if (entry == nullptr) continue;
        for (const int version : downloaded.versions) {
            // With the catalogue at version 3 and versions 1, 2 and 3 all cached, 1 and 2 are
            // deleted and 3 stays.
            if (!IsVersionCached(downloaded.bundleName, version) || entry->version == version) continue;
            destroyed[downloaded.bundleName].push_back(version);
            co_await DeleteAssetCache(config().GetUrl(downloaded.bundleName), version);
        }
    }
    // Done after the loop, so the registry is not changed while it is being walked.
    RemoveFromRegistry(destroyed);
    SaveDownloadedFiles();
}

engine::Routine AssetBundleManager::DeleteAssetBundle(std::string bundleID) {
    const AssetBundleInfo* entry = GetBundleInfo(bundleID);
    if (entry == nullptr) co_return;
    // Only the catalogue's present version is deleted. The map is filled before the wait, so the
    // entry is not read after it.
    const std::map<std::string, std::vector<int>> destroyed{{bundleID, {entry->version}}};
    co_await DeleteAssetCache(config().GetUrl(bundleID), entry->version);
    RemoveFromRegistry(destroyed);
    SaveDownloadedFiles();
}

engine::Routine AssetBundleManager::DeleteAssetCache(std::string url, int version) {
    engine::Caching::ClearCachedVersion(url, version);
    co_return;
}

// Debug ------------------------------------------------------------------------------------------

void AssetBundleManager::DebugListToggle(bool on) {
    // Once a list has been created it is only shown or hidden. Switching off before the first
    // switch on creates nothing.
    if (DebugBundleItemList::isCreated) {
        if (DebugBundleItemList* list = debugList.Get()) list->SetActive(on);
        return;
    }
    if (on) debugList = DebugBundleItemList::Create();
}

}  // namespace Vexmo::AssetBundles
