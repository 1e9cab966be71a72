#pragma once
// The bundle module's entry point: the current catalogue and its stored,
// downloaded and previous copies, the registry of downloaded versions,
// lookups by id and tag, the asset lookup by (bundle id, asset name), bundle
// loading, unloading, the clean-up of old cached versions and the module's
// events. Game code resolves assets through GetAssetFromBundle; the built-in
// resources answer for every bundle, so every bundle counts as cached.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"
#include "game/loading/bundles/asset_bundle_config.h"
#include "game/loading/bundles/downloaded_bundle_info.h"

namespace Vexmo::AssetBundles {

class DebugBundleItemList;

class AssetBundleManager final {
public:  // the catalogue
    [[nodiscard]] static AssetBundleConfig& config();
    static void SetConfig(std::shared_ptr<AssetBundleConfig> value);  // rebuilds the tag index
    [[nodiscard]] static AssetBundleConfig& GetConfig() { return config(); }
    [[nodiscard]] static const std::string& ConfigURL();
    static void SetConfigURL(std::string url);
    [[nodiscard]] static bool IsConfigFileOK();
    [[nodiscard]] static std::string OldConfigURL();
    [[nodiscard]] static std::string DownloadedFilesURL();

    static void LoadBuiltinConfig();
    static void LoadSavedConfig();
    static void SaveNewConfig(const std::string& jsonString);
    static void SaveNewConfig(std::shared_ptr<AssetBundleConfig> newConfig);
    static void CheckNewConfigVersion(std::shared_ptr<AssetBundleConfig> newConfig);
    static bool LoadOldConfig();
    static bool UseOldConfg() { return LoadOldConfig(); }
    [[nodiscard]] static bool IsBlockConfig();
    static void DeleteOldConfig();
    static void DeleteCurrentConfig();
    static void SaveBuiltinConfig() {}
    static void SetDevelopmentAssetBundleServer();
    // Fetches the remote catalogue at ConfigURL; adopts it only when it is
    // newer and safe. configFileOK tells whether the fetch succeeded.
    [[nodiscard]] static engine::Routine DownloadConfigFile();
    [[nodiscard]] static engine::Routine LoadConfig();
    [[nodiscard]] static engine::Routine GetConfig(bool loadConfig);

public:  // the registry of downloaded versions
    static void LoadDownloadedBundles();
    static void AddDownloadedFileVersions(const std::string& id, const std::vector<int>& versions,
                                          const std::string& url);
    static void AddDownloadedFile(const std::string& id, int version, const std::string& url);
    static void SaveDownloadedFiles();
    [[nodiscard]] static std::string GetDownloadedBundleString();
    static void DeleteDownloadedList();
    [[nodiscard]] static std::vector<DownloadedBundleInfo> GetDownloadedFiles();

public:  // lookups
    [[nodiscard]] static bool IsBundleInfoValid(std::string_view id);
    [[nodiscard]] static AssetBundleInfo* GetBundleInfo(std::string_view id);
    [[nodiscard]] static bool HasBundleTag(std::string_view tag);
    // The index's own list for a known tag; a new empty list otherwise.
    [[nodiscard]] static const std::vector<std::string>& GetBundleIdsByTag(std::string_view tag);
    [[nodiscard]] static std::vector<std::string> GetAllCachedBundles();
    [[nodiscard]] static std::optional<std::vector<std::string>> GetDependenciesFor(std::string_view id,
                                                                                    bool recursive);
    [[nodiscard]] static std::shared_ptr<engine::AssetBundle> GetAssetBundle(std::string_view id,
                                                                             bool ignoreDependencies);
    [[nodiscard]] static bool AreAllDependenciesLoaded(const AssetBundleInfo& entry);

public:  // cache and sizes
    [[nodiscard]] static bool IsCached(std::string_view /*id*/) { return true; }
    [[nodiscard]] static bool IsVersionCached(std::string_view id, int version);
    [[nodiscard]] static int GetTotalSizeInKBForBundles(const std::vector<std::string>& ids,
                                                        bool uncachedOnly);
    // Negative when the device cannot tell.
    [[nodiscard]] static std::int64_t GetFreeSpaceBytes();
    [[nodiscard]] static float CurrentItemProgress();

public:  // loading
    // The game's bundle wait: starts nothing, never calls back, gives no wait.
    static std::optional<engine::Routine> LoadAssetBundle(std::string_view id,
                                                          std::function<void()> onComplete);
    // The bundle-load routine, as it works when driven.
    [[nodiscard]] static engine::Routine LoadAssetBundle(std::shared_ptr<AssetBundleInfo> entry);
    static void FinalizeDownload(AssetBundleInfo& entry, std::shared_ptr<engine::AssetBundle> bundle,
                                 const std::string& error);
    static void CancelDownload(std::string_view id);
    static void CancelDownload(AssetBundleInfo& entry);
    static void CancelAllDownloads();
    static void AddToHistory(const std::string& id);
    static void CompleteInHistory(const std::string& id, const std::string& error);
    [[nodiscard]] static std::string GetHistoryString();

public:  // assets
    // Yields the built-in resource named assetName (whatever the bundle), or
    // calls onAssetNotFound and yields nothing.
    [[nodiscard]] static engine::Routine GetAssetFromBundle(std::string bundleName, std::string assetName,
                                                            std::function<void()> onBundleNotFound,
                                                            std::function<void()> onAssetNotFound,
                                                            bool ignoreDependencies);

public:  // unloading and clean-up
    static void Unload(std::string_view id, bool allObjects);
    static void Unload(AssetBundleInfo& entry, bool allObjects);
    static void UnloadAll(bool allObjects, bool clearLoadProgress);
    static void ClearCache();
    // Removes every cached version the catalogue no longer names, and each
    // of them from the registry.
    [[nodiscard]] static engine::Routine DestroyOldAssets(bool isCurrentConfig);
    [[nodiscard]] static engine::Routine DeleteAssetBundle(std::string bundleID);
    [[nodiscard]] static engine::Routine DeleteAssetCache(std::string url, int version);

public:  // debug
    static void DebugListToggle(bool on);
    [[nodiscard]] static std::string GetDebugString() { return config().GetDebugString(); }
    [[nodiscard]] static std::string GetTag() { return "[AssetBundleManager] "; }

public:  // events
    static inline EventExtensions::EventDelegate<AssetBundleInfo&> BundleDownloadRequestedEvent;
    static inline EventExtensions::EventDelegate<const std::string&> BundleUnloadedEvent;
    static inline EventExtensions::EventDelegate<> CacheClearedEvent;
    static inline EventExtensions::EventDelegate<const std::string&> DownloadHangedEvent;

public:  // stored names
    static constexpr std::string_view ConfigPrefsKey = "AssetBundleConfig";
    static constexpr std::string_view ConfigPrefsKeyOld = "AssetBundleConfigOld";
    static constexpr std::string_view isNewConfigLaunchPrefsKey = "AssetBundleNewConfig";
    static constexpr std::string_view DownloadedFilesPrefsKey = "AssetBundleDownloadedFiles";
    static constexpr std::string_view BuiltinConfigPath = "AssetBundles/config";
    static constexpr std::string_view LocalBundlesPath = "AssetBundles/LocalBundles/";
    static constexpr float HangTimeLimit = 5;

public:  // state, readable by tests
    static inline std::vector<std::string> history;
    static inline std::shared_ptr<AssetBundleInfo> currentlyDownloadedItem;
    static inline engine::Ref<DebugBundleItemList> debugList;  // made by DebugListToggle

    static void ResetForTesting();

    AssetBundleManager() = delete;

private:
    struct State;
    [[nodiscard]] static State& state();
    static void Initialise(State& fresh);
    static void WriteAssetsVersion();
    static void RemoveFromRegistry(const std::map<std::string, std::vector<int>>& destroyed);
    [[nodiscard]] static std::shared_ptr<AssetBundleConfig> ParseForeignConfig(std::string_view text,
                                                                               std::string_view source);
    [[nodiscard]] static engine::Routine LoadLocalBundle(std::shared_ptr<AssetBundleInfo> entry);
    [[nodiscard]] static engine::Routine LoadRemoteBundle(std::shared_ptr<AssetBundleInfo> entry);
};

}  // namespace Vexmo::AssetBundles
