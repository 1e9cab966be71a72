// The catalogue's copies and the registry of downloaded versions.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/application.h"
#include "engine/app/durable_file.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/web/web_request.h"
#include "game/data/hudfps.h"
#include "game/loading/bundles/asset_bundle_manager.h"

namespace Vexmo::AssetBundles {

namespace {

// Both names are joined to the persistent data path, and each file has a twin text under a
// preference key, so code that writes or deletes one copy has to deal with the other.
constexpr std::string_view kOldConfigFile = "config-old.txt";
constexpr std::string_view kDownloadedFilesFile = "downloaded_bundles.txt";
constexpr std::string_view kDevelopmentServerPath = "AssetBundleServerURL";
constexpr float kConfigRetryWaitSeconds = 0.1f;

// No value means the file could not be opened, while an empty file gives an empty string. Binary
// mode leaves line ends alone, which LoadOldConfig needs to compare the file with its preference
// copy.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// As the record is written: whole or not at all, synced, the owner's only,
// and never through a link planted under the name.
void WriteFile(const std::string& path, const std::string& text) {
    const std::string failure = engine::ReplaceFileDurably(path, text);
    // An empty string is success. A failure is logged and not passed on, so callers carry on and
    // still write the preference copy.
    if (!failure.empty())
        engine::LogError(AssetBundleManager::GetTag() + "cannot write " + path + ": " + failure);
}

// The error code overload keeps a failed removal from throwing, and a file that does not exist is
// no error.
void DeleteFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// For "  ab\n" first is 2 and last is 3, so two characters are kept. Text of blanks alone has no
// first and gives "".
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// The config pointer is never null: it starts as an empty catalogue and SetConfig swaps null for
// another, so config() can dereference it unchecked.
struct AssetBundleManager::State {
    std::shared_ptr<AssetBundleConfig> config = std::make_shared<AssetBundleConfig>();
    std::vector<DownloadedBundleInfo> downloadedFiles;  // in the order first added
    std::string configUrl;
    bool configFileOK = true;
};

// The catalogue ----------------------------------------------------------------------------------

AssetBundleManager::State& AssetBundleManager::state() {
    // Made and initialised on first use; the built-in catalogue is read then.
    static std::unique_ptr<State> current;
    // The pointer is set before Initialise runs because LoadBuiltinConfig calls state() again
    // through SetConfig. Initialising first would find no state and recurse without end.
    if (!current) {
        current = std::make_unique<State>();
        Initialise(*current);
    }
    return *current;
}

void AssetBundleManager::Initialise(State& /*fresh*/) {
    history.clear();
    LoadBuiltinConfig();
}

void AssetBundleManager::ResetForTesting() {
    // The state is overwritten in place, which drops the registry, the address and the catalogue
    // together. The built-in catalogue is read last, since a fresh State holds an empty one.
    State& current = state();
    current = State{};
    history.clear();
    currentlyDownloadedItem.reset();
    debugList.Reset();
    BundleDownloadRequestedEvent.Clear();
    BundleUnloadedEvent.Clear();
    CacheClearedEvent.Clear();
    DownloadHangedEvent.Clear();
    LoadBuiltinConfig();
}

// The reference belongs to the current catalogue. Fetch it again after anything that calls
// SetConfig, which may destroy the old one.
AssetBundleConfig& AssetBundleManager::config() {
    return *state().config;
}

void AssetBundleManager::SetConfig(std::shared_ptr<AssetBundleConfig> value) {
    if (!value) value = std::make_shared<AssetBundleConfig>();
    // Tags are rebuilt before the catalogue is published, so lookups never meet it with an index
    // from before this call.
    value->RefreshTags();
    state().config = std::move(value);
}

const std::string& AssetBundleManager::ConfigURL() {
    return state().configUrl;
}

void AssetBundleManager::SetConfigURL(std::string url) {
    state().configUrl = std::move(url);
}

bool AssetBundleManager::IsConfigFileOK() {
    return state().configFileOK;
}

std::string AssetBundleManager::OldConfigURL() {
    return engine::Application::persistentDataPath() + "/" + std::string(kOldConfigFile);
}

std::string AssetBundleManager::DownloadedFilesURL() {
    return engine::Application::persistentDataPath() + "/" + std::string(kDownloadedFilesFile);
}

// Reads the active catalogue, so it has to follow SetConfig, which does not call it.
void AssetBundleManager::WriteAssetsVersion() {
    HUDFPS::assetsVersion = config().configVersion;
}

// Gives null both for text that does not parse and for a refused catalogue; just the refusal is
// logged here. The source word serves the log message alone.
std::shared_ptr<AssetBundleConfig> AssetBundleManager::ParseForeignConfig(std::string_view text,
                                                                          std::string_view source) {
    std::shared_ptr<AssetBundleConfig> parsed = AssetBundleConfig::FromJson(text);
    if (!parsed) return nullptr;
    // Ids become resource and file paths and addresses are fetched: a
    // catalogue from outside the build is refused whole when one is unsafe.
    if (const std::optional<std::string> offence = parsed->FindUnsafeEntry()) {
        engine::LogError(GetTag() + "refused the " + std::string(source) + " catalogue: " + *offence);
        return nullptr;
    }
    return parsed;
}

// A missing, empty or unparsable resource leaves the active catalogue as it was. The unsafe-entry
// check is not applied, as this text ships with the build.
void AssetBundleManager::LoadBuiltinConfig() {
    const std::optional<engine::TextAsset> resource = engine::Resources::LoadText(BuiltinConfigPath);
    if (!resource || resource->text.empty()) return;
    std::shared_ptr<AssetBundleConfig> builtin = AssetBundleConfig::FromJson(resource->text);
    if (!builtin) {
        engine::LogError(GetTag() + "the built-in catalogue \"" + std::string(BuiltinConfigPath) +
                         "\" does not parse");
        return;
    }
    SetConfig(std::move(builtin));
    WriteAssetsVersion();
}

void AssetBundleManager::LoadSavedConfig() {
    const std::string stored = engine::Prefs::GetString(ConfigPrefsKey);
    std::shared_ptr<AssetBundleConfig> parsed =
        stored.empty() ? nullptr : ParseForeignConfig(stored, "stored");
    // The stored copy wins a tie: with 7 active, a stored 7 is adopted, while a stored 6 is
    // overwritten by the active catalogue. Missing, unparsable or refused text is overwritten too.
    if (!parsed || parsed->configVersion < config().configVersion) {
        SaveNewConfig(config().ToJson());
    } else {
        SetConfig(std::move(parsed));
    }
    WriteAssetsVersion();
}

// Stores the text exactly as given and keeps no copy of the catalogue it replaces. Text that fails
// to parse or is refused changes neither the active catalogue nor the preference.
void AssetBundleManager::SaveNewConfig(const std::string& jsonString) {
    std::shared_ptr<AssetBundleConfig> parsed = ParseForeignConfig(jsonString, "new");
    if (!parsed) return;
    SetConfig(std::move(parsed));
    engine::Prefs::SetString(ConfigPrefsKey, jsonString);
}

void AssetBundleManager::SaveNewConfig(std::shared_ptr<AssetBundleConfig> newConfig) {
    // Serialised before SetConfig replaces it. The same text goes to the file and the preference,
    // because LoadOldConfig rejects two copies that differ.
    const std::string previous = config().ToJson();
    WriteFile(OldConfigURL(), previous);
    engine::Prefs::SetString(ConfigPrefsKeyOld, previous);
    SetConfig(std::move(newConfig));
    engine::Prefs::SetString(ConfigPrefsKey, config().ToJson());
}

void AssetBundleManager::CheckNewConfigVersion(std::shared_ptr<AssetBundleConfig> newConfig) {
    // Only a strictly higher version passes: 8 replaces 7, but another 7 is ignored and the
    // previous copy stays untouched.
    if (!newConfig || newConfig->configVersion <= config().configVersion) return;
    engine::Prefs::SetInt(isNewConfigLaunchPrefsKey, 1);
    SaveNewConfig(std::move(newConfig));
}

bool AssetBundleManager::LoadOldConfig() {
    const std::string setting = engine::Prefs::GetString(ConfigPrefsKeyOld);
    const std::string file = ReadFile(OldConfigURL()).value_or("");
    // Two copies that disagree leave the active catalogue alone and give false. If just one
    // exists, it is used.
    if (!setting.empty() && !file.empty() && setting != file) return false;
    const std::string& text = !file.empty() ? file : setting;
    std::shared_ptr<AssetBundleConfig> previous =
        text.empty() ? nullptr : ParseForeignConfig(text, "previous");
    if (previous) {
        SetConfig(std::move(previous));
    } else {
        LoadBuiltinConfig();
    }
    // True does not prove that a previous catalogue was found: with no copy, or one that is
    // refused, the built-in catalogue is loaded and the answer is the same.
    return true;
}

bool AssetBundleManager::IsBlockConfig() {
    const std::string file = ReadFile(OldConfigURL()).value_or("");
    if (file.empty()) return false;
    const std::shared_ptr<AssetBundleConfig> previous = AssetBundleConfig::FromJson(file);
    // Compares the replaced catalogue's version with the minimum set by the active one: previous 4
    // with minimum 5 blocks, previous 5 does not. The preference copy is not consulted, so without
    // the file the answer is false.
    return previous && previous->configVersion < config().minimalConfigVersion;
}

// Both copies have to go, since LoadOldConfig accepts either one alone.
void AssetBundleManager::DeleteOldConfig() {
    DeleteFile(OldConfigURL());
    engine::Prefs::DeleteKey(ConfigPrefsKeyOld);
}

// The catalogue in memory stays active, and the next LoadSavedConfig finds nothing stored and
// saves the active one again.
void AssetBundleManager::DeleteCurrentConfig() {
    engine::Prefs::DeleteKey(ConfigPrefsKey);
}

void AssetBundleManager::SetDevelopmentAssetBundleServer() {
    const std::optional<engine::TextAsset> resource = engine::Resources::LoadText(kDevelopmentServerPath);
    if (!resource) return;
    const std::string url = Trimmed(resource->text);
    // Changes the active catalogue in place, so a later SetConfig with another catalogue drops
    // this address. A blank resource changes nothing.
    if (!url.empty()) config().mainUrl = url;
}

engine::Routine AssetBundleManager::DownloadConfigFile() {
    // With no address there is nothing to fetch, and that counts as success.
    if (ConfigURL().empty()) {
        state().configFileOK = true;
        co_return;
    }
    const std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(ConfigURL());
    request->Send();
    co_await *request;
    // A failed fetch or a catalogue that is refused is a failure, not a success.
    bool isFetched = false;
    if (request->error().empty()) {
        std::shared_ptr<AssetBundleConfig> downloaded = ParseForeignConfig(request->text(), "downloaded");
        // Recorded before the pointer is moved away below. A valid catalogue that is no newer
        // still counts as fetched, though it is not adopted.
        isFetched = downloaded != nullptr;
        if (downloaded && downloaded->configVersion > config().configVersion)
            CheckNewConfigVersion(std::move(downloaded));
        WriteAssetsVersion();
    } else {
        engine::LogError(GetTag() + "catalogue download failed: " + request->error());
    }
    // Until here the flag holds the result of an earlier run, so read it after the routine has
    // ended, as LoadConfig does.
    state().configFileOK = isFetched;
    request->Dispose();
}

engine::Routine AssetBundleManager::LoadConfig() {
    // Without a network the routine ends at once and configFileOK keeps its earlier value.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) co_return;
    co_await DownloadConfigFile();
    // A failed fetch is followed by a short pause, not by a second attempt.
    if (!IsConfigFileOK()) co_await engine::WaitSeconds(kConfigRetryWaitSeconds);
}

engine::Routine AssetBundleManager::GetConfig(bool loadConfig) {
    if (loadConfig) co_await LoadConfig();
}

// The registry -----------------------------------------------------------------------------------

void AssetBundleManager::LoadDownloadedBundles() {
    state().downloadedFiles.clear();
    // Empty text is skipped, and a copy that does not parse is logged and passed over, so the
    // other copy can still fill the registry.
    const auto addAll = [](const std::string& text) {
        if (text.empty()) return;
        const auto entries = engine::TryFromJson<std::vector<DownloadedBundleInfo>>(text);
        if (!entries) {
            engine::LogError(GetTag() + "the registry of downloaded bundles does not parse");
            return;
        }
        for (const DownloadedBundleInfo& entry : *entries)
            AddDownloadedFileVersions(entry.bundleName, entry.versionsArray, entry.url);
    };
    // The preference is read first, so its order and addresses win. The file then adds ids the
    // preference lacks and passes its versions to the entries already there.
    addAll(engine::Prefs::GetString(DownloadedFilesPrefsKey));
    addAll(ReadFile(DownloadedFilesURL()).value_or(""));
}

void AssetBundleManager::AddDownloadedFileVersions(const std::string& id, const std::vector<int>& versions,
                                                   const std::string& url) {
    std::vector<DownloadedBundleInfo>& registry = state().downloadedFiles;
    auto found = std::ranges::find(registry, id, &DownloadedBundleInfo::bundleName);
    // A known id keeps the address it was first added with; the url argument counts for new
    // entries only.
    if (found == registry.end()) {
        registry.emplace_back(id, url);
        // The iterator is taken afresh because emplace_back may move the vector's storage.
        found = std::prev(registry.end());
    }
    for (const int version : versions) found->AddVersion(version);
}

void AssetBundleManager::AddDownloadedFile(const std::string& id, int version, const std::string& url) {
    AddDownloadedFileVersions(id, {version}, url);
    // Each call rewrites the whole registry. To add several versions of one id,
    // AddDownloadedFileVersions followed by one save does less writing.
    SaveDownloadedFiles();
}

void AssetBundleManager::SaveDownloadedFiles() {
    const std::string text = GetDownloadedBundleString();
    WriteFile(DownloadedFilesURL(), text);
    engine::Prefs::SetString(DownloadedFilesPrefsKey, text);
}

std::string AssetBundleManager::GetDownloadedBundleString() {
    std::vector<DownloadedBundleInfo> stored;
    // Entries go through StorageCopy because the registry works on versions, while
    // LoadDownloadedBundles reads versionsArray back.
    for (const DownloadedBundleInfo& entry : state().downloadedFiles)
        stored.push_back(DownloadedBundleInfo::StorageCopy(entry));
    return engine::ToJson(stored);
}

// File, memory and preference are cleared together, as LoadDownloadedBundles would merge any copy
// left behind.
void AssetBundleManager::DeleteDownloadedList() {
    DeleteFile(DownloadedFilesURL());
    state().downloadedFiles.clear();
    engine::Prefs::DeleteKey(DownloadedFilesPrefsKey);
}

std::vector<DownloadedBundleInfo> AssetBundleManager::GetDownloadedFiles() {
    return state().downloadedFiles;
}

// Changes memory alone, so SaveDownloadedFiles must follow to make it last. Removing 1 and 3 from
// an entry with 1, 2 and 3 leaves 2; ids not in the registry are skipped.
void AssetBundleManager::RemoveFromRegistry(const std::map<std::string, std::vector<int>>& destroyed) {
    std::vector<DownloadedBundleInfo>& registry = state().downloadedFiles;
    for (const auto& [id, versions] : destroyed) {
        const auto found = std::ranges::find(registry, id, &DownloadedBundleInfo::bundleName);
        if (found == registry.end()) continue;
        std::erase_if(found->versions,
                      [&](int v) { return std::ranges::find(versions, v) != versions.end(); });
    }
    // Entries left without versions are dropped after the loop, including those that were already
    // empty.
    std::erase_if(registry, [](const DownloadedBundleInfo& entry) { return entry.versions.empty(); });
}

}  // namespace Vexmo::AssetBundles
