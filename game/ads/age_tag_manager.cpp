/*
 * Settles which age gate configuration is in force, and stores the player's age.
 * DownloadAndSetConfig either starts the Download routine or, offline, goes straight to the cache
 * or the default. A text that arrives goes through ReceiveDownload, and a configuration from
 * whichever source takes force in Enforce, which also sets isConfigSet. That flag decides whether
 * a failure falls back or leaves things as they are. The configuration and the flag are static, so
 * they are shared by all managers and outlast each of them.
 */
#include "game/ads/age_tag_manager.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/durable_file.h"
#include "engine/app/prefs.h"
#include "engine/base/strings.h"
#include "engine/core/time.h"
#include "engine/web/web_request.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/logger.h"
#include "game/core/static_reset.h"
#include "game/data/text_file.h"

namespace {

struct RatingAge {
    std::string_view letter;
    int age;
};
constexpr std::array<RatingAge, 5> kRatingAges{{{"E", 0}, {"E10+", 10}, {"T", 13}, {"M17+", 17}, {"AO", 18}}};

// An absent or unreadable file reads as empty.
std::string ReadCache(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    try {
        // The file can still fail to open after the check above, so a throw counts as an empty
        // cache too.
        return ReadTextFile(file);
    } catch (const std::runtime_error&) {
        return {};
    }
}

// The failure, or an empty text.
std::string WriteCache(const std::filesystem::path& file, std::string_view text) {
    std::error_code error;
    if (!engine::CreatePrivateFolders(file.parent_path(), error))
        return file.parent_path().string() + ": " + error.message();
    return engine::ReplaceFileDurably(file, text);
}

}  // namespace

static const StaticReset kReset{"AgeTagManager", &AgeTagManager::ResetForTesting};

int AgeTagManager::GetAge() {
    return engine::Prefs::GetInt(kUserAgeKey, -1);
}

void AgeTagManager::SetAge(int age) {
    engine::Prefs::SetInt(kUserAgeKey, age);
    engine::Prefs::Save();
}

std::optional<int> AgeTagManager::esrbToAge(std::string_view letter) noexcept {
    for (const RatingAge& rating : kRatingAges) {
        // Letters are compared exactly: "E10+" gives 10, "e10+" gives none. Enforce upper-cases
        // the rating for this reason.
        if (rating.letter == letter) return rating.age;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> AgeTagManager::CacheFile() {
    // Without a data folder the path would start at the file system's root.
    const std::string& folder = engine::Application::persistentDataPath();
    if (folder.empty()) return std::nullopt;
    return std::filesystem::path(folder + std::string(configPath) + std::string(fileName) + ".txt");
}

void AgeTagManager::ResetForTesting() noexcept {
    // The stored age and the cache file are not touched, so a test that wrote them has to clear
    // them itself.
    currentConfig = {};
    isConfigSet = false;
    ConfigurationFinished.Clear();
    NoInternetConnection.Clear();
}

void AgeTagManager::DownloadAndSetConfig(std::function<bool()> isConnected) {
    connectivityTest = std::move(isConnected);
    // An empty function is tested first because calling it would throw. The address is handed over
    // by value, as the routine runs on over later frames while the parameters may be replaced.
    if (connectivityTest && connectivityTest()) {
        (void)StartRoutine(Download(AdParameters::current.ageTagConfigUrl));
        return;
    }
    Logger::LogWarning(GetTag(), "No internet connection, loading the last or default config");
    NoInternetConnection.Fire();
    LoadLastOrDefaultConfig();
}

engine::Routine AgeTagManager::Download(std::string url) {
    std::string error = url.empty() ? "No url" : "";
    std::string text;
    if (error.empty()) {
        const std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
        request->Send();
        const double sentAt = engine::Time::realtimeSinceStartup();
        // The wait gives the frame back each time, so the limit is noticed on the first frame at
        // or past 5 seconds, not at the exact moment.
        while (!request->isDone() && engine::Time::realtimeSinceStartup() - sentAt < kDownloadTimeoutSeconds)
            co_await engine::NextFrame{};
        // Completion is asked again after the loop, so a late answer still counts: done at 5.1
        // seconds it is read, still open at 5.1 seconds it is aborted.
        if (request->isDone()) {
            error = request->error();
            text = request->text();
        } else {
            request->Abort();
            error = "Request timeout";
        }
    }
    if (!error.empty()) {
        Logger::LogError(GetTag(), "Config download failed: " + error);
        // ConfigurationFinished does not fire on this path; it is raised only once a text has been
        // received.
        if (!isConfigSet) LoadLastOrDefaultConfig();
        co_return;
    }
    ReceiveDownload(text);
}

void AgeTagManager::ReceiveDownload(const std::string& text) {
    if (std::optional<Config> downloaded = Config::FromJson(text)) {
        // Put in force before the cache is touched, so a failed write costs only the stored copy
        // and not the configuration of this run.
        Enforce(std::move(*downloaded));
        // Most starts download what the last one cached: a durable rewrite of the
        // same bytes would only make the start-up frame wait for the disk.
        if (const std::optional<std::filesystem::path> cache = CacheFile();
            cache && ReadCache(*cache) != text) {
            const std::string failure = WriteCache(*cache, text);
            if (!failure.empty()) Logger::LogError(GetTag(), "Config not cached: " + failure);
        }
        Logger::Log(GetTag(), "Config downloaded:\n" + currentConfig.ToDebug());
    } else {
        Logger::LogError(GetTag(), "Config downloaded, but it cannot be read");
    }
    // If the first document does not read, listeners hear false here, and the cached or default
    // configuration takes force only after they return.
    ConfigurationFinished.Fire(isConfigSet);
    if (!isConfigSet) LoadLastOrDefaultConfig();
}

void AgeTagManager::LoadLastOrDefaultConfig() {
    const std::optional<std::filesystem::path> cache = CacheFile();
    const std::string text = cache ? ReadCache(*cache) : std::string();
    std::optional<Config> cached = text.empty() ? std::nullopt : Config::FromJson(text);
    if (!cached && !text.empty())
        Logger::LogError(GetTag(), "Cached config cannot be read, using the default");
    // The default is copied, not moved, so it stays whole for another load.
    Enforce(cached ? std::move(*cached) : defaultConfig);
}

void AgeTagManager::Enforce(Config config) {
    config.ESRB = engine::ToUpper(config.ESRB);
    currentConfig = std::move(config);
    isConfigSet = true;
}
