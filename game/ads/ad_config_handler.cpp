/*
 * Turns the advert configuration and the player's counters into one active sub-configuration, and
 * answers from it whether an interstitial may show. Control runs in a loop: an event or the frame
 * clock changes counters in counterStatus, global changes are saved, and RefreshSubConfig then
 * picks the country group and sub-configuration again. The choice is held as raw pointers into
 * selectedConfig, so that pointer is swapped only inside a selection. A new configuration
 * therefore needs RefreshConfig followed by a selection to take effect. Counters should be loaded
 * through LoadAdPrefs before they are counted, because loading replaces the whole counter status.
 */
#include "game/ads/ad_config_handler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/prefs.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/logger.h"
#include "game/core/saturating_add.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

bool Lists(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The size test must come first: with a suffix longer than the text, the unsigned subtraction
// would wrap round and substr would throw.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ",") + names[i];
    return text;
}

constexpr std::string_view kActiveColour = "<color=#EE4422>";
constexpr std::string_view kColourEnd = "</color>";

}  // namespace

void SessionDurationInfo::Refresh() {
    // Halves go to the even neighbour: 2.5 counts 2, 3.5 counts 4.
    const float floor = std::floor(incrementTime);
    // Exact comparison with 0.5 is sound here, because halves have an exact binary form. A period
    // of 0.5 or less counts 0 units, so its expiry adds nothing.
    const float rest = incrementTime - floor;
    auto units = static_cast<int>(floor);
    if (rest > 0.5F || (rest == 0.5F && units % 2 != 0)) ++units;
    timeUnitsToIncrement = units;
}

AdConfigHandler& AdConfigHandler::Create(engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create(std::string(kObjectName));
    auto& handler = object.AddComponent<AdConfigHandler>();
    if (parent != nullptr) object.transform().SetParent(parent);
    // The downloader gets the same parent, not this object, which makes the two siblings.
    AdConfigDownloader& downloader = AdConfigDownloader::Create(parent);
    handler.downloader = downloader;
    downloader.Init();
    // Taken only after Init, which may replace the downloader's current configuration. This is a
    // copy of the shared pointer, so a remote copy adopted later is not seen here until
    // RefreshConfig.
    handler.config = downloader.currentConfig;
    handler.sessionDurationInfo.Refresh();
    return handler;
}

AdConfigDownloader* AdConfigHandler::Downloader() const {
    return downloader ? &*downloader : nullptr;
}

// Without a downloader the address is dropped silently.
void AdConfigHandler::SetConfigUrl(std::string_view url) {
    if (AdConfigDownloader* found = Downloader()) found->configUrl = std::string(url);
}

void AdConfigHandler::StartDownloader() {
    if (AdConfigDownloader* found = Downloader()) found->StartDownloadNewConfig();
}

// Swaps only the configuration that the next selection reads. The active sub-configuration keeps
// pointing into the old one, which selectedConfig holds alive.
void AdConfigHandler::RefreshConfig() {
    if (AdConfigDownloader* found = Downloader()) config = found->currentConfig;
}

bool AdConfigHandler::IsConfigDownloaded() const {
    const AdConfigDownloader* found = Downloader();
    return found != nullptr && found->IsFinished();
}

// ---- selection

void AdConfigHandler::RefreshSubConfig() {
    // Set before anything can fail, so that IsSubConfigMissing can tell a failed selection from
    // one that has not run yet.
    selectionRan = true;
    currentCountryGroup = GetBestCountryGroup(currentLocale);
    // Leaving here keeps the previous sub-configuration active. selectedConfig must not have been
    // replaced by then, or currentSubConfig would point into a configuration that may be freed.
    if (currentCountryGroup == nullptr) {
        Logger::LogError(LogTag,
                         "Subconfig refresh error: Unsupported country and no fallback: " + currentLocale);
        return;
    }
    // From here to the assignment of currentSubConfig the old pointer may dangle, as this can
    // release the last hold on the old configuration. Nothing called in between may read it.
    selectedConfig = config;
    currentSubConfigLocale = Joined(currentCountryGroup->countries);
    currentSubConfig = GetBestSubconfig(*currentCountryGroup);
    if (currentSubConfig == nullptr) return;
    bool created = false;
    for (const AdConfig::Counter& counter : currentSubConfig->counters) {
        // The existence test also covers a name listed twice with different scopes: the first
        // entry creates the counter and the second is skipped, where EnsureCounterCreated would
        // throw a scope error.
        if (!counter.enabled || !counter.name || counterStatus.CounterExists(*counter.name)) continue;
        counterStatus.EnsureCounterCreated(*counter.name, counter.sessionOnly);
        created = true;
    }
    // Before LoadAdPrefs has run, saving would overwrite the player's stored counters with this
    // fresh set.
    if (created && prefsLoaded) SaveAdPrefs();
    // Compares addresses, not contents, so a specific entry identical to the default is still
    // reported as specific.
    const bool isDefault =
        currentCountryGroup->defaultConfig && currentSubConfig == &*currentCountryGroup->defaultConfig;
    Logger::Log(LogTag, std::string("Subconfig refresh finished: ") +
                            (isDefault ? "Using default" : "Using specific"));
}

// Searches in falling order of precision: the exact locale, then the same country or "all", and
// only "all" for a malformed locale. The result points into config and lives no longer than that
// configuration.
const AdConfig::CountryGroup* AdConfigHandler::GetBestCountryGroup(std::string_view locale) const {
    const auto first = [this](const auto& test) -> const AdConfig::CountryGroup* {
        for (const AdConfig::CountryGroup& group : config->countryGroups)
            if (std::any_of(group.countries.begin(), group.countries.end(), test)) return &group;
        return nullptr;
    };
    const auto isAll = [](const std::string& entry) { return entry == defaultCountryGroupLocale; };
    // Only the length and the dash are checked. "en_US" fails and is served by "all" alone, while
    // "en-us" passes but matches no "en-US" entry, as the comparisons are case-sensitive.
    if (locale.size() == 5 && locale[2] == '-') {
        if (const auto* exact = first([locale](const std::string& entry) { return entry == locale; }))
            return exact;
        // The suffix keeps its dash: "en-US" gives "-US", which also matches an entry "es-US".
        const std::string_view suffix = locale.substr(2);
        // Both tests share one pass, so the order of the groups decides. For "en-US", a group
        // listing "all" placed before one listing "es-US" wins.
        return first([&](const std::string& entry) { return EndsWith(entry, suffix) || isAll(entry); });
    }
    Logger::LogWarning(
        LogTag, "User locale is not in a correct format: " + std::string(locale) + " (expecting xx-XX)");
    return first(isAll);
}

// A stored counter cannot serve a configuration that declares it in the other scope, so one such
// counter, even a disabled one, rules the candidate out. The loop goes on after a mismatch so that
// each is logged.
bool AdConfigHandler::CountersFitStoredScopes(const AdConfig::SubConfig& candidate, std::string_view lead,
                                              bool asError) const {
    bool fits = true;
    for (const AdConfig::Counter& counter : candidate.counters) {
        if (!counter.name) continue;
        const AdCounterStatus::AdCounter* stored = counterStatus.Find(*counter.name);
        // A counter that was never stored has no scope to disagree with; it will be created in the
        // declared one.
        if (stored == nullptr || stored->sessionOnly == counter.sessionOnly) continue;
        fits = false;
        const std::string text = std::string(lead) + "Defined counter (" + *counter.name +
                                 " session: " + TrueFalse(counter.sessionOnly) +
                                 " ) is invalid with saved state: " + stored->ToString();
        if (asError) {
            Logger::LogError(LogTag, text);
        } else {
            Logger::LogWarning(LogTag, text);
        }
    }
    return fits;
}

// The first entry whose conditions all hold wins, so order in the configuration is priority. An
// entry without conditions always holds and hides those after it, unless its counters clash with
// the stored scopes.
const AdConfig::SubConfig* AdConfigHandler::GetBestSubconfig(const AdConfig::CountryGroup& group) const {
    for (const AdConfig::SubConfig& candidate : group.subconfigs) {
        const bool holds =
            std::all_of(candidate.requiredCounters.begin(), candidate.requiredCounters.end(),
                        [this](const AdConfig::SubConfigCondition& condition) {
                            // A counter that was never made reads as 0, so a condition that 0
                            // meets holds for a new player.
                            return IsConditionSatisfied(GetCounterValue(condition.counterName.value_or("")),
                                                        condition.condition, condition.value);
                        });
        if (holds && CountersFitStoredScopes(candidate, "Skipping config: ", false)) return &candidate;
    }
    if (!group.defaultConfig) {
        Logger::LogError(
            LogTag,
            "Subconfig refresh error: No matching subconfig and no default for country: " + currentLocale);
        return nullptr;
    }
    // A mismatch is logged as an error here, not as a warning, because no candidate is left to
    // fall back on.
    if (CountersFitStoredScopes(*group.defaultConfig, "Skipping default config: ", true))
        return &*group.defaultConfig;
    Logger::LogError(
        LogTag,
        "Subconfig refresh error: No matching subconfig and no valid default for country: " + currentLocale);
    return nullptr;
}

// ---- answers

bool AdConfigHandler::IsEntryInterstitialEnabled() const noexcept {
    return currentSubConfig != nullptr && currentSubConfig->entryEnabled;
}

bool AdConfigHandler::AreAnyIngameInterstitialsActive() const noexcept {
    return currentSubConfig != nullptr && !currentSubConfig->showTriggers.empty();
}

bool AdConfigHandler::IsIngameInterstitialActive(std::string_view triggerName) const {
    return currentSubConfig != nullptr && Lists(currentSubConfig->showTriggers, triggerName);
}

// With no enabled counter the answer is true, and the trigger list alone then decides in
// CanShowIngameInterstitial.
bool AdConfigHandler::AreAllCountersSatisfied() const {
    if (currentSubConfig == nullptr) return false;
    bool all = true;
    // Every counter is tested, so each unsupported operator is reported.
    for (const AdConfig::Counter& counter : currentSubConfig->counters)
        if (counter.enabled && !IsCounterSatisfied(counter)) all = false;
    return all;
}

bool AdConfigHandler::CanShowIngameInterstitial(std::string_view triggerName) const {
    return IsIngameInterstitialActive(triggerName) && AreAllCountersSatisfied();
}

bool AdConfigHandler::IsCounterSatisfied(const AdConfig::Counter& counter) const {
    // With firstCounter 2 and counter 5, a stored value of 3 is compared with 2 until the first
    // in-game interstitial has shown, and with 5 afterwards.
    const int threshold = firstGameInterstitialShown ? counter.counter : counter.firstCounter;
    return IsConditionSatisfied(GetCounterValue(counter.name.value_or("")), counter.comparison, threshold);
}

int AdConfigHandler::GetCounterValue(std::string_view counterName) const {
    const AdCounterStatus::AdCounter* counter = counterStatus.Find(counterName);
    return counter == nullptr ? 0 : counter->value;
}

bool AdConfigHandler::IsConditionSatisfied(int left, const std::optional<std::string>& op, int right) {
    return AdConfig::Compare(left, op, right);
}

std::string AdConfigHandler::GetCounterDebugString(const AdConfig::Counter& counter) const {
    const std::string name = counter.name.value_or("");
    const AdCounterStatus::AdCounter* stored = counterStatus.Find(name);
    // Shows the scope the counter is really counted in; the declared scope serves only until it is
    // stored.
    const bool sessionOnly = stored != nullptr ? stored->sessionOnly : counter.sessionOnly;
    const int threshold = firstGameInterstitialShown ? counter.counter : counter.firstCounter;
    return std::string(sessionOnly ? "[s]" : "[g]") + (counter.enabled ? "[e]" : "[!e]") + name + " " +
           std::to_string(GetCounterValue(name)) + counter.comparison.value_or("") +
           std::to_string(threshold) + " -> " + TrueFalse(IsCounterSatisfied(counter));
}

std::string AdConfigHandler::GetDebugString() const {
    std::string text;
    if (currentCountryGroup != nullptr) {
        text += "Subconfig locale: " + currentSubConfigLocale + "\n";
        const auto& candidates = currentCountryGroup->subconfigs;
        for (size_t i = 0; i < candidates.size(); ++i) {
            // Address comparison works because both pointers lead into the configuration held by
            // selectedConfig.
            const bool active = &candidates[i] == currentSubConfig;
            if (active) text += kActiveColour;
            text += "\nSubconfig " + std::to_string(i);
            if (active) text += " [Current]";
            if (candidates[i].requiredCounters.empty()) text += "\n(No counters)";
            for (const auto& condition : candidates[i].requiredCounters)
                text += "\n\\- " + condition.ToString();
            text += "\n";
            if (active) text += kColourEnd;
        }
        if (currentCountryGroup->defaultConfig && currentSubConfig == &*currentCountryGroup->defaultConfig)
            text += "\n" + std::string(kActiveColour) + "Default [Current]" + std::string(kColourEnd) + "\n";
        text += "--------";
    }
    if (currentSubConfig == nullptr) return text;
    text += std::string("\nEntry enabled: ") + TrueFalse(currentSubConfig->entryEnabled);
    text += "\nShow triggers: ";
    if (currentSubConfig->showTriggers.empty()) text += "None";
    for (const std::string& trigger : currentSubConfig->showTriggers) text += "\n \\- " + trigger;
    text += "\n\nCurrent ingame conditions:";
    for (const AdConfig::Counter& counter : currentSubConfig->counters)
        text += "\n" + GetCounterDebugString(counter) + "\n \\- Triggers: " + Joined(counter.triggers);
    // Lists stored counters that the active sub-configuration neither tests nor counts, such as
    // ones left from another sub-configuration.
    std::string unused;
    for (const std::string& name : counterStatus.GetAllCounterNames()) {
        const bool isCondition = std::any_of(
            currentSubConfig->requiredCounters.begin(), currentSubConfig->requiredCounters.end(),
            [&](const AdConfig::SubConfigCondition& condition) { return condition.counterName == name; });
        const bool isCounter =
            std::any_of(currentSubConfig->counters.begin(), currentSubConfig->counters.end(),
                        [&](const AdConfig::Counter& counter) { return counter.name == name; });
        if (isCondition || isCounter) continue;
        // Find needs no null test here, as the name has just come from counterStatus itself.
        unused += std::string("\n \\- ") + (counterStatus.Find(name)->sessionOnly ? "[s]" : "[g]") + name +
                  " " + std::to_string(GetCounterValue(name));
    }
    if (!unused.empty()) text += "\nUnused counters:" + unused;
    return text;
}

// ---- counters

template <class Pick, class Change>
void AdConfigHandler::ChangeCounters(const std::vector<AdConfig::Counter>& counters, const Pick& pick,
                                     const Change& change) {
    if (currentSubConfig == nullptr) return;
    bool picked = false;
    bool global = false;
    for (const AdConfig::Counter& counter : counters) {
        if (!counter.name || !pick(counter)) continue;
        change(*counterStatus.GetCounter(*counter.name, true));
        picked = true;
        // Session counters alone cause no save, because LoadAdPrefs resets them at the next load
        // anyway.
        global = global || !counter.sessionOnly;
    }
    if (global) SaveAdPrefs();
    // Selection comes last, once all changes are in, so it never judges a half-updated set. It may
    // also release the configuration that `counters` belongs to, so the list must not be touched
    // afterwards.
    if (picked) RefreshSubConfig();
}

void AdConfigHandler::IncrementCountersForTrigger(std::string_view triggerName, int amount) {
    // This test is needed besides the one in ChangeCounters, because the argument below
    // dereferences the pointer before that function runs.
    if (currentSubConfig == nullptr) return;
    ChangeCounters(
        currentSubConfig->counters,
        [triggerName](const AdConfig::Counter& counter) {
            return counter.enabled && Lists(counter.triggers, triggerName);
        },
        [amount](AdCounterStatus::AdCounter& stored) { stored.value = SaturatingAdd(stored.value, amount); });
}

void AdConfigHandler::DecrementCountersOnVideoShow() {
    if (currentSubConfig == nullptr) return;
    ChangeCounters(
        currentSubConfig->counters,
        [](const AdConfig::Counter& counter) { return counter.decrementedByRewardedVideo; },
        [](AdCounterStatus::AdCounter& stored) { stored.value = SaturatingSubtract(stored.value, 1); });
}

void AdConfigHandler::ResetCountersOnEntryShow() {
    ResetCountersFlagged(&AdConfig::Counter::resetOnEntryShow);
}

void AdConfigHandler::ResetCountersOnIngameShow() {
    ResetCountersFlagged(&AdConfig::Counter::resetOnShow);
}

// The member pointer lets the entry and in-game resets share one loop. Disabled counters are reset
// as well.
void AdConfigHandler::ResetCountersFlagged(bool AdConfig::Counter::*flag) {
    if (currentSubConfig == nullptr) return;
    std::vector<AdConfig::Counter> picked;
    for (const AdConfig::Counter& counter : currentSubConfig->counters)
        if (counter.*flag) picked.push_back(counter);
    ResetCountersOnAdShow(picked);
}

void AdConfigHandler::ResetCountersOnAdShow(const std::vector<AdConfig::Counter>& counters) {
    ChangeCounters(
        counters, [](const AdConfig::Counter&) { return true; },
        [](AdCounterStatus::AdCounter& stored) { stored.value = 0; });
}

// Counts the run once, however often it is called. Call it after LoadAdPrefs: a load would replace
// the counted value, and the flag blocks a second count.
void AdConfigHandler::IncrementSessionCounter() {
    if (alreadyIncrementedSessionCounter) return;
    alreadyIncrementedSessionCounter = true;
    try {
        counterStatus.EnsureCounterCreated(SessionCounterName, false);
    } catch (const AdCounterScopeError& e) {
        // A start-up stopped here would never finish initialising the adverts:
        // the run is counted in the scope the counter already has.
        Logger::LogError(LogTag, e.what());
    }
    counterStatus.IncrementCounter(SessionCounterName, 1);
    SaveAdPrefs();
    RefreshSubConfig();
}

// Neither saves nor selects, since it runs at each clock period and a save can flush to disk.
// FrameUpdate does both on its own longer timers.
void AdConfigHandler::IncrementSessionTimeCounter(int amount) {
    counterStatus.IncrementCounter(SessionTimeCounterName, amount);
}

// Switches storage and closes it: loads and saves are refused until prefsReady is set again from
// outside. An empty function is accepted here and reported only when it is needed.
void AdConfigHandler::SetCustomPrefsMethods(SaveDelegate save, LoadDelegate load) {
    isUsingCustomPrefs = true;
    prefsReady = false;
    customSaveDelegate = std::move(save);
    customLoadDelegate = std::move(load);
}

void AdConfigHandler::LoadAdPrefs() {
    if (!prefsReady) {
        Logger::LogError(LogTag, "Prefs not ready, ignoring load");
        return;
    }
    std::string text;
    if (!isUsingCustomPrefs) {
        text = engine::Prefs::GetString(counterPrefsKey);
    } else if (customLoadDelegate) {
        text = customLoadDelegate(counterPrefsKey);
    } else {
        Logger::LogError(LogTag, "Counter load failure: Null custom loading method");
    }
    Logger::Log(LogTag, "Loaded ad counter status: " + text);
    std::optional<AdCounterStatus> loaded;
    try {
        loaded = AdCounterStatus::FromJson(text);
    } catch (const AdCounterStatusError& e) {
        // Thrown on, it would stop the start-up for every later run; set aside,
        // it stays readable and the counting starts afresh.
        Logger::LogError(LogTag, std::string("Stored counters are invalid, starting empty: ") + e.what());
        // The bad text is put aside before the selection below can save new counters over it under
        // counterPrefsKey.
        StoreCounters(kInvalidCountersKey, text);
    }
    // Done before the status is adopted, so the selection below does not see session values from
    // an earlier run.
    if (loaded) loaded->ResetAllSessionCounters();
    counterStatus = loaded ? std::move(*loaded) : AdCounterStatus{};
    // Must precede the selection, which saves the counters it creates only when this is set.
    prefsLoaded = true;
    RefreshSubConfig();
}

// Does not test prefsReady itself; both callers have done so before they reach it.
void AdConfigHandler::StoreCounters(std::string_view key, std::string_view text) const {
    if (!isUsingCustomPrefs) {
        engine::Prefs::SetString(key, text);
        (void)engine::Prefs::Save();
    } else if (customSaveDelegate) {
        customSaveDelegate(key, text);
    } else {
        Logger::LogError(LogTag, "Counter save failure: Null custom saving method");
    }
}

// A refused save is not queued, but the changes stay in memory and go out with the next accepted
// save, which writes the whole status.
void AdConfigHandler::SaveAdPrefs() {
    if (!prefsReady) {
        Logger::LogError(LogTag, "Prefs not ready, ignoring save");
        return;
    }
    StoreCounters(counterPrefsKey, counterStatus.ToJson());
}

// Running countdowns are left alone. With 40 seconds left to a save, setting sendTime to 10 still
// saves after 40, then every 10. A period of 0 would fire in every frame.
void AdConfigHandler::SetSessionDurationTimings(float incrementTime, float refreshTime, float sendTime) {
    sessionDurationInfo.incrementTime = incrementTime;
    sessionDurationInfo.configRefreshTime = refreshTime;
    sessionDurationInfo.saveTime = sendTime;
    sessionDurationInfo.Refresh();
}

// The countdowns start at 0, so all three actions fire in the first counted frame. Their order
// lets the save and the selection include the increment just made.
void AdConfigHandler::FrameUpdate() {
    if (!firstSceneLoaded) return;
    SessionDurationInfo& clock = sessionDurationInfo;
    // Unscaled time keeps the clock running when the game's time scale is changed. The cap matches
    // the default increment period of 1 second, so one increment per frame is enough to keep up.
    const float dt = std::min(engine::Time::unscaledDeltaTime(), kMaxFrameSeconds);
    clock.duration += dt;
    clock.timeUntilIncrement -= dt;
    if (clock.timeUntilIncrement <= 0) {
        IncrementSessionTimeCounter(clock.timeUnitsToIncrement);
        // Adding the period instead of assigning it carries the overshoot on: with 0.25 left and a
        // frame of 0.5, the rest is -0.25 and the next wait 0.75, so the count does not drift.
        clock.timeUntilIncrement += clock.incrementTime;
    }
    clock.timeUntilSave -= dt;
    if (clock.timeUntilSave <= 0) {
        SaveAdPrefs();
        clock.timeUntilSave += clock.saveTime;
    }
    clock.timeUntilRefresh -= dt;
    if (clock.timeUntilRefresh <= 0) {
        RefreshSubConfig();
        clock.timeUntilRefresh += clock.configRefreshTime;
    }
}
