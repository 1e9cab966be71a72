#pragma once
// The advert manager's one door to the advert configuration. It owns the
// downloader (a sibling object) and the player's advert counters, picks the
// country group that serves the device locale and inside it the
// sub-configuration whose counter conditions hold, and answers whether the
// entry interstitial is allowed and whether an in-game one may show at a
// trigger now. The selection runs again after every counter change, so the
// active sub-configuration follows the player's progress.
//
// Counters are stored as JSON under "AdM_Counters" in the stored settings
// (flushed to disk at every save), or through two functions the game hands
// over. A stored text that does not parse is set aside under
// kInvalidCountersKey and the counting starts afresh; a "session" counter
// stored in the other scope is counted in the scope it has. Neither stops the
// start-up.
//
// Problems of the configuration are reported, never thrown, except the scope
// error of AdCounterStatus::EnsureCounterCreated itself.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_counter_status.h"

namespace engine {
class Transform;
}
class AdConfigDownloader;

// The session-time clock: seconds of foreground play, in periods.
struct SessionDurationInfo {
    float duration = 0;
    float incrementTime = 1.0F;
    int timeUnitsToIncrement = 1;  // incrementTime rounded, halves to even
    float timeUntilIncrement = 0;
    float saveTime = 60.0F;
    float timeUntilSave = 0;
    float configRefreshTime = 60.0F;
    float timeUntilRefresh = 0;

    void Refresh();
};

class AdConfigHandler final : public engine::Component {
public:
    using SaveDelegate = std::function<void(std::string_view key, std::string_view text)>;
    using LoadDelegate = std::function<std::string(std::string_view key)>;

    static constexpr std::string_view LogTag = "[AdConfigHandler] ";
    static constexpr std::string_view kObjectName = "Vexmo.Ads.Internal.AdConfigHandler";
    static constexpr std::string_view defaultCountryGroupLocale = "all";
    static constexpr std::string_view counterPrefsKey = "AdM_Counters";
    // Where a stored counters text that did not parse is kept for inspection.
    static constexpr std::string_view kInvalidCountersKey = "AdM_CountersInvalid";
    static constexpr std::string_view SessionCounterName = "session";
    static constexpr std::string_view SessionTimeCounterName = "session_time";
    // A longer frame (a stall, a return from the background) counts this much.
    static constexpr float kMaxFrameSeconds = 1.0F;

public:  // lifecycle
    // A new object named after the class under `parent`, with the downloader
    // as its sibling, initialised; no sub-configuration is chosen yet.
    static AdConfigHandler& Create(engine::Transform* parent = nullptr);
    void FrameUpdate() override;

public:  // the configuration and its download
    void SetConfigUrl(std::string_view url);
    void StartDownloader();
    // Takes the downloader's current configuration; selects nothing.
    void RefreshConfig();
    // The downloader still exists and has finished.
    [[nodiscard]] bool IsConfigDownloaded() const;
    [[nodiscard]] const std::shared_ptr<const AdConfig>& Config() const noexcept { return config; }
    [[nodiscard]] AdConfigDownloader* Downloader() const;

public:  // selection
    void RefreshSubConfig();
    [[nodiscard]] const AdConfig::CountryGroup* GetBestCountryGroup(std::string_view locale) const;
    [[nodiscard]] const AdConfig::SubConfig* GetBestSubconfig(const AdConfig::CountryGroup& group) const;
    [[nodiscard]] const AdConfig::CountryGroup* CurrentCountryGroup() const noexcept {
        return currentCountryGroup;
    }
    [[nodiscard]] const AdConfig::SubConfig* CurrentSubConfig() const noexcept { return currentSubConfig; }
    [[nodiscard]] const std::string& CurrentSubConfigLocale() const noexcept {
        return currentSubConfigLocale;
    }

public:  // answers, all false while no sub-configuration is active
    [[nodiscard]] bool IsConfigReady() const noexcept { return currentSubConfig != nullptr; }
    // A selection has run and left nothing active: adverts cannot become ready
    // until a later selection finds a sub-configuration.
    [[nodiscard]] bool IsSubConfigMissing() const noexcept {
        return selectionRan && currentSubConfig == nullptr;
    }
    [[nodiscard]] bool IsEntryInterstitialEnabled() const noexcept;
    [[nodiscard]] bool AreAnyIngameInterstitialsActive() const noexcept;
    [[nodiscard]] bool IsIngameInterstitialActive(std::string_view triggerName) const;
    [[nodiscard]] bool AreAllCountersSatisfied() const;
    [[nodiscard]] bool CanShowIngameInterstitial(std::string_view triggerName) const;
    [[nodiscard]] bool IsCounterSatisfied(const AdConfig::Counter& counter) const;
    // The stored value, 0 for a counter never made; makes none.
    [[nodiscard]] int GetCounterValue(std::string_view counterName) const;
    [[nodiscard]] static bool IsConditionSatisfied(int left, const std::optional<std::string>& op, int right);
    [[nodiscard]] std::string GetDebugString() const;
    [[nodiscard]] std::string GetCounterDebugString(const AdConfig::Counter& counter) const;

public:  // counters
    void IncrementCountersForTrigger(std::string_view triggerName, int amount);
    void DecrementCountersOnVideoShow();
    void ResetCountersOnEntryShow();
    void ResetCountersOnIngameShow();
    void ResetCountersOnAdShow(const std::vector<AdConfig::Counter>& counters);
    void IncrementSessionCounter();
    void IncrementSessionTimeCounter(int amount);
    void SetCustomPrefsMethods(SaveDelegate save, LoadDelegate load);
    void LoadAdPrefs();
    void SaveAdPrefs();
    void SetSessionDurationEnabled(bool value) { SetEnabled(value); }
    void SetSessionDurationTimings(float incrementTime, float refreshTime, float sendTime);
    [[nodiscard]] const AdCounterStatus& CounterStatus() const noexcept { return counterStatus; }
    [[nodiscard]] const SessionDurationInfo& SessionDuration() const noexcept { return sessionDurationInfo; }
    [[nodiscard]] bool IsUsingCustomPrefs() const noexcept { return isUsingCustomPrefs; }
    [[nodiscard]] bool PrefsLoaded() const noexcept { return prefsLoaded; }

public:                                       // set by the advert manager
    std::string currentLocale;                // "xx-XX"
    bool firstGameInterstitialShown = false;  // switches every threshold to "counter"; one run
    bool firstSceneLoaded = false;            // the per-frame clock waits for it
    bool prefsReady = true;                   // false from custom storage until it is declared ready

private:
    // Picks the counters (of the active sub-configuration) that `pick` holds for and
    // applies `change` to the stored counter of each; saves when a picked
    // counter is global and selects again when any was picked.
    template <class Pick, class Change>
    void ChangeCounters(const std::vector<AdConfig::Counter>& counters, const Pick& pick,
                        const Change& change);
    // Resets the active sub-configuration's counters that have that flag.
    void ResetCountersFlagged(bool AdConfig::Counter::*flag);
    // Logs each counter of `candidate` whose scope disagrees with the stored one.
    bool CountersFitStoredScopes(const AdConfig::SubConfig& candidate, std::string_view lead,
                                 bool asError) const;
    void StoreCounters(std::string_view key, std::string_view text) const;

    engine::Ref<AdConfigDownloader> downloader;
    std::shared_ptr<const AdConfig> config = std::make_shared<const AdConfig>();
    // The configuration the current choice points into, kept while it is in force.
    std::shared_ptr<const AdConfig> selectedConfig;
    const AdConfig::CountryGroup* currentCountryGroup = nullptr;
    const AdConfig::SubConfig* currentSubConfig = nullptr;
    std::string currentSubConfigLocale;
    bool selectionRan = false;

    AdCounterStatus counterStatus;
    bool alreadyIncrementedSessionCounter = false;
    SessionDurationInfo sessionDurationInfo;
    bool isUsingCustomPrefs = false;
    bool prefsLoaded = false;
    SaveDelegate customSaveDelegate;
    LoadDelegate customLoadDelegate;
};
