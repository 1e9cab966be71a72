#pragma once
// Owns the current advert configuration and where it came from. At start the
// stored copy ("AdConfig" in the stored settings) is read, or else the copy
// shipped as the text resource "AdConfig"; then the remote copy is fetched.
// The remote copy becomes current only if it arrives before the remote
// time-out; a later one is stored for the next start. Every remote copy that
// parses is stored, in the compact form of the parsed record.
//
// The start-up waits for IsFinished. The remote time-out starts at the
// scene-loaded mark and runs on scaled frame time; independently, a download
// stops holding the start-up once it has run for the configuration's
// "remoteTimeout" in real time (at least kMinDownloadBoundSeconds) from the
// moment it was sent, so a scene-loaded mark that never comes cannot hold the
// start-up for good. Either way the request goes on and a late copy is stored.
//
// A stored copy that does not parse is moved to kInvalidConfigKey and the
// shipped copy is loaded instead, so one bad copy fails one start, not every
// start. Nothing here flushes the stored settings to disk.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/ads/ad_config.h"

namespace engine {
class Transform;
}

class AdConfigDownloader final : public engine::Component {
public:
    enum class ConfigSource { Unspecified = 0, Local = 1, Saved = 2, Remote = 3 };

    static constexpr std::string_view ConfigKey = "AdConfig";
    static constexpr std::string_view LocalConfigResourcePath = "AdConfig";
    // Where a stored copy that failed to parse is kept for inspection.
    static constexpr std::string_view kInvalidConfigKey = "AdConfigInvalid";
    // The real-time bound of a download never goes below this, so a "remoteTimeout"
    // of 0 still gives a download on a good connection the time to finish.
    static constexpr float kMinDownloadBoundSeconds = 3.0F;
    static constexpr std::string_view kObjectName = "Vexmo.Ads.Internal.AdConfigDownloader";

public:  // lifecycle
    // A new object named after the class, under `parent` when one is given.
    static AdConfigDownloader& Create(engine::Transform* parent = nullptr);
    // Loads, then starts the download unless the parameters wait for an address.
    void Init();

public:  // commands
    void LoadConfig();
    void LoadLocalConfig();
    engine::Routine DownloadNewConfig();
    void StartDownloadNewConfig();
    void StartRemoteTimeout();
    void MarkAsTimedOut();
    static void SaveConfig(const AdConfig& config);

public:  // queries
    [[nodiscard]] static bool IsInternetAvailable();
    [[nodiscard]] bool IsFinished() const noexcept { return isFinished; }
    [[nodiscard]] bool IsConfigValid() const noexcept {
        return currentConfigSource != ConfigSource::Unspecified;
    }
    [[nodiscard]] float RemoteTimeoutLeft() const noexcept { return remoteTimeout; }
    [[nodiscard]] ConfigSource CurrentConfigSource() const noexcept { return currentConfigSource; }
    [[nodiscard]] std::string GetDebugString(bool verboseConfig) const;
    [[nodiscard]] static std::string_view GetTag() noexcept { return "[AdConfigDownloader] "; }

public:
    std::string configUrl;  // overrides the configuration's own address when not empty
    std::shared_ptr<const AdConfig> currentConfig = std::make_shared<const AdConfig>();

private:
    // True when `text` parsed and became current from `source`; `lead` heads the error.
    bool Adopt(std::string_view text, ConfigSource source, std::string_view lead);
    void FinishAsTimedOut() noexcept;
    void ReceiveDownload(const std::string& error, const std::string& body);

    bool configDownloadTimedOut = false;
    bool isDownloadingConfig = false;
    bool hasDownloadedConfig = false;
    bool isFinished = false;
    bool remoteTimeoutStarted = false;
    float remoteTimeout = 0;  // seconds left, scaled time
    ConfigSource currentConfigSource = ConfigSource::Unspecified;
};
