/*
 * Decides which advert configuration is in use and refreshes it from the web. Loading takes the
 * saved copy, or the bundled local one when the saved copy is absent or invalid. A routine then
 * downloads a newer one, which becomes current only if the wait for it has not been given up;
 * otherwise it is just saved for the next session. The current configuration must be loaded before
 * the download starts, because the routine takes its URL and time limits from there.
 */
#include "game/ads/ad_config_downloader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/app/prefs.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/web/web_request.h"
#include "game/ads/ad_helper.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/logger.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

const char* SourceName(AdConfigDownloader::ConfigSource source) {
    switch (source) {
        case AdConfigDownloader::ConfigSource::Unspecified:
            return "Unspecified";
        case AdConfigDownloader::ConfigSource::Local:
            return "Local";
        case AdConfigDownloader::ConfigSource::Saved:
            return "Saved";
        case AdConfigDownloader::ConfigSource::Remote:
            return "Remote";
    }
    // Reached only for a value outside the enumerators; with no default label, compilers can warn
    // when a new source is not handled.
    return "Unspecified";
}

}  // namespace

AdConfigDownloader& AdConfigDownloader::Create(engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create(std::string(kObjectName));
    auto& downloader = object.AddComponent<AdConfigDownloader>();
    if (parent != nullptr) object.transform().SetParent(parent);
    return downloader;
}

// The load comes first because the download reads the current configuration. With waitForConfigUrl
// set nothing is fetched here, and StartDownloadNewConfig has to be called separately.
void AdConfigDownloader::Init() {
    LoadConfig();
    if (!AdParameters::current.waitForConfigUrl) StartDownloadNewConfig();
}

// Parsing happens before either member is assigned, so invalid text leaves the previous
// configuration and its source as they were. The lead only prefixes the logged error.
bool AdConfigDownloader::Adopt(std::string_view text, ConfigSource source, std::string_view lead) {
    try {
        currentConfig = std::make_shared<const AdConfig>(AdConfig::FromJson(text));
        currentConfigSource = source;
        return true;
    } catch (const AdConfigError& e) {
        Logger::LogError(GetTag(), std::string(lead) + e.what());
        return false;
    }
}

void AdConfigDownloader::LoadConfig() {
    const std::string saved = engine::Prefs::GetString(ConfigKey);
    if (saved.empty()) {
        Logger::Log(GetTag(), "No saved config");
        LoadLocalConfig();
        return;
    }
    if (Adopt(saved, ConfigSource::Saved, "Loaded config is invalid: ")) return;
    // Left in place the bad copy would fail every later start the same way.
    engine::Prefs::SetString(kInvalidConfigKey, saved);
    // Deleted only after the text has been copied to the other key. The next start then finds no
    // saved copy and goes straight to the local one.
    engine::Prefs::DeleteKey(ConfigKey);
    Logger::LogWarning(GetTag(), "Invalid saved config moved to " + std::string(kInvalidConfigKey) +
                                     ", using the local config");
    LoadLocalConfig();
}

void AdConfigDownloader::LoadLocalConfig() {
    Logger::Log(GetTag(), "Loading local config");
    const std::optional<engine::TextAsset> local = engine::Resources::LoadText(LocalConfigResourcePath);
    if (!local) {
        Logger::LogError(GetTag(), "Fatal error, local config [AdConfig] not found");
        return;
    }
    if (local->text.empty()) {
        Logger::LogError(GetTag(), "Local config is invalid: Empty");
        return;
    }
    if (Adopt(local->text, ConfigSource::Local, "Local config is invalid: "))
        Logger::Log(GetTag(), "Local config loaded successfully");
}

void AdConfigDownloader::StartDownloadNewConfig() {
    (void)StartRoutine(DownloadNewConfig());
}

// The first flag tells those waiting that they may go on; the second makes ReceiveDownload keep a
// late result out of the running session. A missing connection or URL ends the same way, though no
// request was sent.
void AdConfigDownloader::FinishAsTimedOut() noexcept {
    isFinished = true;
    configDownloadTimedOut = true;
}

engine::Routine AdConfigDownloader::DownloadNewConfig() {
    hasDownloadedConfig = false;
    if (!IsInternetAvailable()) {
        Logger::LogWarning(GetTag(), "Couldnt download config: No internet");
        FinishAsTimedOut();
        co_return;
    }
    if (!currentConfig->HasConfigUrl() && configUrl.empty()) {
        Logger::LogWarning(GetTag(), "Couldnt download config: No url");
        FinishAsTimedOut();
        co_return;
    }
    isDownloadingConfig = true;
    configDownloadTimedOut = false;
    // An override wins over the configured URL. The dereference relies on the check above: with no
    // override, HasConfigUrl was true, so the optional holds a non-empty text.
    const std::string url = !configUrl.empty() ? configUrl : *currentConfig->remoteConfigUrl;
    // Owned by the routine's frame, so destroying the routine early also aborts the transfer.
    const std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    request->Send();
    const double sentAt = engine::Time::realtimeSinceStartup();
    // Fixed once, from the configuration in use at sending. It counts real time from Send and
    // applies even if StartRemoteTimeout is never called.
    const double bound = std::max(static_cast<float>(currentConfig->remoteTimeout), kMinDownloadBoundSeconds);
    while (!request->isDone()) {
        // The second limit counts frame time and only runs once StartRemoteTimeout has set it.
        // With 5 seconds and frames of 0.5, it is used up on the tenth pass.
        if (remoteTimeoutStarted) remoteTimeout -= engine::Time::deltaTime();
        const bool sceneWaitOver = remoteTimeoutStarted && remoteTimeout <= 0;
        const bool sendBoundOver = engine::Time::realtimeSinceStartup() - sentAt >= bound;
        // Giving up does not abort the request: the loop runs on until it is done, so a late
        // answer can still be saved. The isFinished check keeps the flags from being set again on
        // each later frame.
        if (!isFinished && (sceneWaitOver || sendBoundOver)) FinishAsTimedOut();
        co_await engine::NextFrame{};
    }
    isDownloadingConfig = false;
    // Runs before isFinished is set, so on a download in time, code that waits for that flag finds
    // the new configuration already current.
    ReceiveDownload(request->error(), request->text());
    isFinished = true;
}

void AdConfigDownloader::ReceiveDownload(const std::string& error, const std::string& body) {
    if (!error.empty()) {
        Logger::LogError(GetTag(), "Error downloading config: " + error);
        return;
    }
    if (body.empty()) {
        Logger::LogError(GetTag(), "Config downloaded, but it's empty!");
        return;
    }
    // Means that a non-empty body arrived, not that it parsed; it stays true when the parse below
    // fails.
    hasDownloadedConfig = true;
    std::optional<AdConfig> downloaded;
    try {
        downloaded = AdConfig::FromJson(body);
    } catch (const AdConfigError& e) {
        Logger::LogError(GetTag(), std::string("Config downloaded, but it's invalid: ") + e.what());
        return;
    }
    const std::string id = downloaded->id.value_or("");
    // After a timeout the session keeps the configuration it has already gone on with, and the new
    // one takes effect when a later start loads the saved copy.
    if (configDownloadTimedOut) {
        Logger::Log(GetTag(),
                    "Config [" + id + "] downloaded successfully after timeout, saving for next session");
    } else {
        Logger::Log(GetTag(), "Config [" + id + "] downloaded successfully, setting as current");
        currentConfig = std::make_shared<const AdConfig>(*downloaded);
        currentConfigSource = ConfigSource::Remote;
    }
    // Reached only for a body that parsed, so a failed download never overwrites the saved copy.
    // The record is written out again, which drops unknown keys and spells out defaults.
    SaveConfig(*downloaded);
}

// Takes the limit from the configuration current at this call. A repeated call only warns and does
// not restart the countdown.
void AdConfigDownloader::StartRemoteTimeout() {
    if (remoteTimeoutStarted) {
        Logger::LogWarning(GetTag(), "Trying to start remote timeout again");
        return;
    }
    remoteTimeoutStarted = true;
    remoteTimeout = static_cast<float>(currentConfig->remoteTimeout);
}

// May come while a request is running; the download loop then sees isFinished and leaves the flags
// alone, and the result is only saved.
void AdConfigDownloader::MarkAsTimedOut() {
    FinishAsTimedOut();
}

void AdConfigDownloader::SaveConfig(const AdConfig& config) {
    engine::Prefs::SetString(ConfigKey, config.ToJson(false));
}

bool AdConfigDownloader::IsInternetAvailable() {
    return AdHelper::IsConnected();
}

// Each entry brings its own leading line break, so the text can be appended to other debug output.
// The verbose form ends with the whole configuration as JSON, the short one with its id, empty if
// it has none.
std::string AdConfigDownloader::GetDebugString(bool verboseConfig) const {
    std::string text;
    text += std::string("\nIs waiting for url: ") + TrueFalse(AdParameters::current.waitForConfigUrl);
    text += "\nUrl override: " + configUrl;
    text += std::string("\nIs downloading config: ") + TrueFalse(isDownloadingConfig);
    text += std::string("\nHas downloaded config: ") + TrueFalse(hasDownloadedConfig);
    text += std::string("\nDownload timed out: ") + TrueFalse(configDownloadTimedOut);
    text += std::string("\nCurrent config source: ") + SourceName(currentConfigSource);
    text += std::string("\nIs finished: ") + TrueFalse(isFinished);
    text += std::string("\nIs valid: ") + TrueFalse(IsConfigValid());
    if (verboseConfig) return text + "\n\nCurrent config:\n" + currentConfig->ToJson(true);
    return text + "\nCurrent config id: " + currentConfig->id.value_or("");
}
