#pragma once
// The age gate's configuration in force and the player's stored age. The
// advert manager adds one manager to its object and starts the single load
// of a run: online, the document at the parameters' age-tag address, which
// is cached as received in the persistent data folder; offline, after a
// download error or for a document that does not read, the configuration in
// force stays, and on the first load that is the cached one, else the
// built-in default. A failed download is not tried again in the run.
//
// The download is bounded in real time: a server that never answers would
// otherwise hold the start-up until the loader stops waiting for the gate,
// and the player would start with no gate at all.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/ads/age_tag_config.h"
#include "game/core/event_delegate.h"

class AgeTagManager final : public engine::Component {
public:
    using Config = AgeTagConfig;
    static constexpr std::string_view kUserAgeKey = "UserAge";
    static constexpr std::string_view configPath = "/AgeConfig/";
    static constexpr std::string_view fileName = "AgeConfig";
    static constexpr float kDownloadTimeoutSeconds = 5;  // real time from the send

public:  // commands
    // The only entry that loads; `isConnected` empty counts as offline.
    void DownloadAndSetConfig(std::function<bool()> isConnected);
    // Stores "UserAge" and saves the stored settings at once.
    static void SetAge(int age);

public:  // queries
    // The stored "UserAge"; -1 when no age was entered. 0 is an age.
    [[nodiscard]] static int GetAge();
    [[nodiscard]] int GetAgeFromPrefs() const { return GetAge(); }
    [[nodiscard]] static const Config& GetCurrentConfig() noexcept { return currentConfig; }
    // The age of a rating letter ("E" 0, "E10+" 10, "T" 13, "M17+" 17, "AO" 18); none when unknown.
    [[nodiscard]] static std::optional<int> esrbToAge(std::string_view letter) noexcept;
    // The cache file; none while the program has no persistent data folder.
    [[nodiscard]] static std::optional<std::filesystem::path> CacheFile();
    [[nodiscard]] static std::string_view GetTag() noexcept { return "[AgeTagManager] "; }

public:                                      // process-wide state
    static inline Config currentConfig;      // empty until the first load
    static inline bool isConfigSet = false;  // only ever goes to true
    // Whether a configuration is in force once a downloaded text was read.
    static inline EventExtensions::EventDelegate<bool> ConfigurationFinished;
    static inline EventExtensions::EventDelegate<> NoInternetConnection;
    static void ResetForTesting() noexcept;

private:
    engine::Routine Download(std::string url);
    void ReceiveDownload(const std::string& text);
    void LoadLastOrDefaultConfig();
    static void Enforce(Config config);

    std::function<bool()> connectivityTest;
    Config defaultConfig = Config::BuiltInDefault();
};
