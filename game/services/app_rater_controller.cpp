/*
 * Decides whether the rating prompt may open for a trigger, from configuration values, callbacks
 * installed by the game and a list of named conditions. Init loads the shipped values first, so
 * settings exist even if no document arrives. SetConfig then applies a downloaded document over
 * them, or loads the shipped values again when the document is rejected. Conditions find their
 * targets by name, so values loaded after registration still reach them. ShowAppRater asks
 * CanShowRaterForTrigger and launches the window only on Ok.
 */
#include "game/services/app_rater_controller.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/app/application.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "engine/web/web_request.h"
#include "game/core/static_reset.h"
#include "game/data/parameter_manager.h"
#include "game/services/download_manager.h"

namespace Vexmo::Rater::Controller {
namespace {

constexpr std::string_view kPrefix = "apprater_";
constexpr std::string_view kConditionMark = "_cond_";

// A key the loaded values lack reads as empty: the shipped values always hold
// the keys read by name, and a downloaded document must hold them.
const std::string& ValueOf(const AppRaterController::Values& values, std::string_view key) {
    // Static because a reference is returned: a local empty string would be gone by the time the
    // caller reads it.
    static const std::string kNone;
    const auto found = values.find(key);
    return found == values.end() ? kNone : found->second;
}

// The text decides the stored type, and Target finds a value only when the condition asks for that
// same type. "true" becomes a bool, "5" an int, and "YES" stays a string, since the comparison is
// exact.
AppRaterController::TargetValue TargetOf(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    if (const std::optional<int> number = engine::TryParseInt(text)) return *number;
    return text;
}

std::optional<AppRaterController::AnalyticsEvent> EventOf(const AppRaterController::Values& values,
                                                          std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    // A missing key simply means no event, but a present value without a bar makes this
    // constructor throw. SetConfig catches that and rejects the document; LoadInitialValues does
    // not catch it.
    return AppRaterController::AnalyticsEvent(found->second);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string TrueFalseOrDash(const std::optional<bool>& value) {
    return value ? TrueFalse(*value) : "-";
}

}  // namespace

AppRaterController::AnalyticsEvent::AnalyticsEvent(std::string_view value) {
    const size_t bar = value.find('|');
    if (bar == std::string_view::npos)
        throw std::invalid_argument("Analytics event without \"|\": " + std::string(value));
    category = value.substr(0, bar);
    const std::string_view rest = value.substr(bar + 1);
    // With no second bar, find returns npos and the whole rest is the action. "rate|later|x" gives
    // the category "rate" and the action "later", and the third part is dropped.
    action = rest.substr(0, rest.find('|'));
}

AppRaterController::AnalyticsEvent::AnalyticsEvent(std::string category, std::string action)
    : category(std::move(category)), action(std::move(action)) {}

// ---- configuration ----

void AppRaterController::Init() {
    LoadInitialValues();
    if (ShouldTryDownloading()) DownloadConfig();
}

void AppRaterController::LoadInitialValues() {
    LoadValues(ProjectPluginParameters::ParameterManager::Instance().GetAll(
        [](const std::string& key) { return key.starts_with(kPrefix); }));
}

void AppRaterController::LoadValues(const Values& values) {
    // Targets are merged: one that these values lack keeps its earlier value. The plain settings
    // further down are overwritten instead, and a missing one becomes empty, 0, false or no event.
    for (const auto& [key, value] : values) {
        if (key.find(kConditionMark) == std::string::npos) continue;
        // Each condition key seen here becomes required of documents downloaded later, so a
        // document cannot silently leave out a condition that the shipped values define. The
        // search keeps a key from being added twice on a reload.
        if (std::ranges::find(requiredKeys, key) == requiredKeys.end()) requiredKeys.push_back(key);
        targetValues.insert_or_assign(key, TargetOf(value));
    }
    currentConfigName = ValueOf(values, "apprater_config_id");
    raterTrigger = ValueOf(values, "apprater_trigger");
    jsonUrl = ValueOf(values, "apprater_config_url");
    const std::string& enabled = ValueOf(values, "apprater_enabled");
    // Only these two exact spellings enable the prompt; a missing key or any other text disables
    // it.
    raterEnabled = enabled == "true" || enabled == "YES";
    reviewUrl = ValueOf(values, "apprater_link");
    maxSkipsToDisable = engine::TryParseInt(ValueOf(values, "apprater_not_now_never_show")).value_or(0);
    analyticsEventLater = EventOf(values, "apprater_analytics_later");
    analyticsEventLow = EventOf(values, "apprater_analytics_1-3");
    analyticsEventHigh = EventOf(values, "apprater_analytics_4-5");
    analyticsEventCameBackAfterHigh = EventOf(values, "apprater_analytics_back-4-5");
}

bool AppRaterController::ShouldTryDownloading() {
    // Without an installed callback the player counts as not yet rated and the download goes
    // ahead. The callback therefore has to be installed before Init to prevent it.
    return !alreadyRated || !alreadyRated();
}

void AppRaterController::DownloadConfig() {
    // An empty configReceived together with an attempted download is what CanShowRaterForTrigger
    // reports as ConfigBeingDownloaded. Both are set before the request because a missing url
    // reports its failure at once, and that answer must not be overwritten.
    configReceived.reset();
    debugConfigValid.reset();
    debugConfigDownloadAttempted = true;
    // The override wins even over a url that came with a loaded configuration.
    const std::string& url = !jsonUrlOverride.empty() ? jsonUrlOverride : jsonUrl;
    if (url.empty()) {
        ConfigDownloadFailure("No url");
        return;
    }
    DownloadManager::GetText(engine::WebRequest::Get(url), &AppRaterController::SetConfig,
                             &AppRaterController::ConfigDownloadFailure);
}

void AppRaterController::SetConfig(const std::string& json) {
    // Records that a document arrived, not that it was usable; debugConfigValid holds the latter.
    // It also ends the downloading state when the document is rejected.
    configReceived = true;
    try {
        const auto document = engine::FromJson<Values>(json, engine::JsonReading::Strict);
        // The required keys are checked before LoadValues applies anything. LoadValues can append
        // to requiredKeys, so it must stay outside this loop, where it could invalidate the
        // iteration.
        for (const std::string& key : requiredKeys) {
            const auto found = document.find(key);
            if (found == document.end()) throw std::runtime_error("No required key in new config: " + key);
            if (found->second.empty())
                throw std::runtime_error("No value for required key in new config: " + key);
        }
        LoadValues(document);
        debugConfigValid = true;
    } catch (const std::exception&) {
        // A rejected document shows only in the debug text; the shipped values hold.
        LoadInitialValues();
        debugConfigValid = false;
    }
}

void AppRaterController::ConfigDownloadFailure(const std::string& /*error*/) {
    // False, unlike empty, means that the attempt is over, so the prompt can go on with the values
    // already loaded.
    configReceived = false;
}

// ---- installers ----

void AppRaterController::SetRaterLaunchAction(std::function<void()> action) {
    launchRaterWindow = std::move(action);
}

void AppRaterController::SetRaterHasRatedFunc(std::function<bool()> hasRated) {
    alreadyRated = std::move(hasRated);
}

void AppRaterController::SetRaterHasSkippedTooMuchTimes(std::function<bool()> skippedTooMuch) {
    skippedTooMuchTimes = std::move(skippedTooMuch);
}

void AppRaterController::SetRaterWindowReadinessGetter(std::function<bool()> isReady) {
    isRaterWindowReady = std::move(isReady);
}

void AppRaterController::SetConfigUrlOverride(std::string url) {
    jsonUrlOverride = std::move(url);
}

template <class T>
std::optional<T> AppRaterController::Target(const std::string& name) {
    const auto found = targetValues.find(name);
    if (found == targetValues.end()) return std::nullopt;
    // A target stored with another type counts as absent: asking for a bool when the text was "5"
    // gives nothing.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? std::optional<T>(*value) : std::nullopt;
}

template <class T>
void AppRaterController::Register(const std::string& name, std::function<T()> gameValue,
                                  ConditionOperator op) {
    typename Condition<T>::Getter game;
    // An empty callback leaves the getter empty too. Wrapping it would produce a getter that looks
    // usable but throws when called.
    if (gameValue) game = [getter = std::move(gameValue)] { return std::optional<T>(getter()); };
    // The name is captured and not the present target, so each call of this getter looks the value
    // up again and a condition may be registered before Init has loaded anything.
    auto condition = std::make_unique<Condition<T>>([name] { return Target<T>(name); }, std::move(game), op);
    const auto same = std::ranges::find(conditions, name, &NamedCondition::name);
    if (same != conditions.end()) {
        // Registering a name again replaces its condition in place, so the list keeps one entry
        // for each name and its order.
        same->condition = std::move(condition);
    } else {
        conditions.push_back({name, std::move(condition)});
    }
}

void AppRaterController::SetCondition(const std::string& name, std::function<bool()> gameValue,
                                      ConditionOperator op) {
    Register<bool>(name, std::move(gameValue), op);
}

void AppRaterController::SetCondition(const std::string& name, std::function<int()> gameValue,
                                      ConditionOperator op) {
    Register<int>(name, std::move(gameValue), op);
}

// ---- the decision ----

bool AppRaterController::IsReachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool AppRaterController::ConditionsSatisfied() {
    // With no conditions registered this is true, so an empty list blocks nothing. The test stops
    // at the first condition that fails.
    return std::ranges::all_of(conditions,
                               [](const NamedCondition& c) { return c.condition->IsSatisfied(); });
}

RaterShowResult AppRaterController::CanShowRaterForTrigger(std::string_view trigger) {
    // The first check that fails gives the answer, so the order decides what is reported: a
    // disabled prompt asked with the wrong trigger returns IsNotEnabled. Callbacks that were not
    // installed are skipped and block nothing.
    if (!configReceived.has_value() && debugConfigDownloadAttempted)
        return RaterShowResult::ConfigBeingDownloaded;
    if (shownInSession) return RaterShowResult::AlreadyShown;
    if (!raterEnabled) return RaterShowResult::IsNotEnabled;
    if (trigger != raterTrigger) return RaterShowResult::InactiveTrigger;
    if (alreadyRated && alreadyRated()) return RaterShowResult::AlreadyRated;
    if (skippedTooMuchTimes && skippedTooMuchTimes()) return RaterShowResult::SkippedTooManyTimes;
    if (isRaterWindowReady && !isRaterWindowReady()) return RaterShowResult::WindowNotReady;
    if (!IsReachable()) return RaterShowResult::NoConnection;
    if (!ConditionsSatisfied()) return RaterShowResult::ConditionsNotSatisfied;
    return RaterShowResult::Ok;
}

bool AppRaterController::ShowAppRater(std::string_view trigger) {
    const RaterShowResult decision = CanShowRaterForTrigger(trigger);
    engine::Log("[AppRater] trigger \"" + std::string(trigger) +
                "\": " + std::string(RaterShowResultName(decision)));
    if (decision != RaterShowResult::Ok) return false;
    // Counted before the launch: the prompt is asked for once a run, whatever the window does.
    shownInSession = true;
    // Fired after shownInSession is set, so a handler that asks for the prompt again gets
    // AlreadyShown and does not open it twice.
    if (RaterWillOpen) RaterWillOpen.Fire();
    LaunchRater();
    // True means that the checks passed and the launch was requested; it is returned even when no
    // launch action is installed.
    return true;
}

void AppRaterController::LaunchRater() {
    if (launchRaterWindow) launchRaterWindow();
}

// ---- queries ----

std::vector<std::string> AppRaterController::DefaultRequiredKeys() {
    // The starting list, to which LoadValues adds further condition keys. The skip limit and the
    // analytics keys are not in it, so a document may omit them and then gets a limit of 0 and no
    // events.
    return {"apprater_config_id",
            "apprater_cond_gamesession",
            "apprater_cond_game_counter",
            "apprater_cond_minimum_game_balance",
            "apprater_cond_minimum_win_in_row",
            "apprater_trigger",
            "apprater_enabled",
            "apprater_config_url",
            "apprater_link"};
}

std::optional<AppRaterController::AnalyticsEvent> AppRaterController::GetAnalyticsEventFor(
    RaterResult result) {
    switch (result) {
        case RaterResult::NotShown:
            return std::nullopt;
        case RaterResult::Low:
            return analyticsEventLow;
        case RaterResult::High:
            return analyticsEventHigh;
        case RaterResult::CameBackAfterHigh:
            return analyticsEventCameBackAfterHigh;
        // Results without a case of their own are reported with the "later" event, which may
        // itself be unset.
        default:
            return analyticsEventLater;
    }
}

std::string AppRaterController::GetDebugString() {
    std::string text;
    text += std::string("Config download attempted: ") + TrueFalse(debugConfigDownloadAttempted) + "\n";
    // A dash stands for no answer yet, so a pending download can be told from a failed one, which
    // shows False.
    text += "Received config: " + TrueFalseOrDash(configReceived) + "\n";
    text += "Config valid: " + TrueFalseOrDash(debugConfigValid) + "\n";
    text += "Config name: " + currentConfigName + "\n";
    text += "Review url: " + reviewUrl + "\n";
    text += "Condition count: " + std::to_string(conditions.size()) + "\n";
    text += "Trigger: " + raterTrigger + "\n";
    for (const NamedCondition& c : conditions) text += c.name + " => " + c.condition->GetDebugString() + "\n";
    return text;
}

void AppRaterController::ResetForTesting() {
    raterTrigger.clear();
    jsonUrl.clear();
    jsonUrlOverride.clear();
    raterEnabled = true;
    currentConfigName.clear();
    reviewUrl.clear();
    analyticsEventLater.reset();
    analyticsEventLow.reset();
    analyticsEventHigh.reset();
    analyticsEventCameBackAfterHigh.reset();
    maxSkipsToDisable = 0;
    targetValues.clear();
    // Goes back to the built-in list, not to an empty one. Keys added by LoadValues would
    // otherwise stay required and make a later document fail for lacking them.
    requiredKeys = DefaultRequiredKeys();
    shownInSession = false;
    configReceived.reset();
    debugConfigDownloadAttempted = false;
    debugConfigValid.reset();
    isRaterWindowReady = nullptr;
    launchRaterWindow = nullptr;
    alreadyRated = nullptr;
    skippedTooMuchTimes = nullptr;
    conditions.clear();
    RaterWillOpen.Clear();
}

static const StaticReset kReset{"AppRaterController", &AppRaterController::ResetForTesting};

}  // namespace Vexmo::Rater::Controller
