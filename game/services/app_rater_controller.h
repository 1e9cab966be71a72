#pragma once
// Whether the app-rating prompt may show at a given moment. The rater's
// configuration comes from the project parameters "apprater_*" and may then
// be replaced, once a run, by a JSON document of the same keys downloaded
// from "apprater_config_url" (only while the player has not rated). The
// controller knows nothing of the prompt itself: the standard rater installs
// the callbacks that tell whether the player rated, skipped too often,
// whether the window is ready and how to open it.
//
// A downloaded document is adopted only when it holds every required key with
// a value; otherwise the shipped values are loaded again. Every condition key
// of the shipped values is required too, so a document cannot drop one.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "game/core/event_delegate.h"
#include "game/services/condition.h"
#include "game/services/rater_show_result.h"

namespace Vexmo::Rater::Controller {

class AppRaterController final {
public:  // records
    // "category|action": the first two pieces of the value split at "|".
    struct AnalyticsEvent {
        // Throws std::invalid_argument for a value without "|".
        explicit AnalyticsEvent(std::string_view value);
        AnalyticsEvent(std::string category, std::string action);
        std::string category;
        std::string action;
    };
    using TargetValue = std::variant<bool, int, std::string>;
    using Values = std::map<std::string, std::string, std::less<>>;

public:  // configuration
    static void Init();
    static void LoadInitialValues();
    // Throws std::invalid_argument for a malformed analytics value.
    static void LoadValues(const Values& values);
    [[nodiscard]] static bool ShouldTryDownloading();
    static void DownloadConfig();
    static void SetConfig(const std::string& json);
    static void ConfigDownloadFailure(const std::string& error);

public:  // installers; each replaces what was installed
    static void SetRaterLaunchAction(std::function<void()> action);
    static void SetRaterHasRatedFunc(std::function<bool()> hasRated);
    static void SetRaterHasSkippedTooMuchTimes(std::function<bool()> skippedTooMuch);
    static void SetRaterWindowReadinessGetter(std::function<bool()> isReady);
    static void SetConfigUrlOverride(std::string url);
    // Registers or replaces the condition of that name; its target is read
    // from the configured targets under the name at each evaluation.
    static void SetCondition(const std::string& name, std::function<bool()> gameValue, ConditionOperator op);
    static void SetCondition(const std::string& name, std::function<int()> gameValue, ConditionOperator op);
    // A getter returning bool or int picks its overload.
    template <class F>
    requires std::is_invocable_v<F>
    static void SetCondition(const std::string& name, F gameValue, ConditionOperator op) {
        using Value = std::conditional_t<std::is_same_v<std::invoke_result_t<F>, bool>, bool, int>;
        SetCondition(name, std::function<Value()>(std::move(gameValue)), op);
    }

public:  // the decision
    [[nodiscard]] static RaterShowResult CanShowRaterForTrigger(std::string_view trigger);
    // True when the prompt was launched; then never again in this run.
    static bool ShowAppRater(std::string_view trigger);
    static void LaunchRater();

public:  // queries
    [[nodiscard]] static std::optional<AnalyticsEvent> GetAnalyticsEventFor(RaterResult result);
    [[nodiscard]] static const std::string& ReviewUrl() noexcept { return reviewUrl; }
    [[nodiscard]] static std::optional<bool> ConfigReceived() noexcept { return configReceived; }
    [[nodiscard]] static bool ShownInSession() noexcept { return shownInSession; }
    [[nodiscard]] static int MaxSkipsToDisable() noexcept { return maxSkipsToDisable; }
    [[nodiscard]] static const std::vector<std::string>& RequiredKeys() noexcept { return requiredKeys; }
    [[nodiscard]] static std::optional<bool> DebugConfigValid() noexcept { return debugConfigValid; }
    [[nodiscard]] static std::string GetDebugString();

    static void ResetForTesting();

public:                                                            // events
    static inline EventExtensions::EventDelegate<> RaterWillOpen;  // just before the prompt is launched

    AppRaterController() = delete;

private:
    struct NamedCondition {
        std::string name;
        std::unique_ptr<ICondition> condition;
    };
    template <class T>
    static void Register(const std::string& name, std::function<T()> gameValue, ConditionOperator op);
    template <class T>
    [[nodiscard]] static std::optional<T> Target(const std::string& name);
    [[nodiscard]] static bool ConditionsSatisfied();
    [[nodiscard]] static bool IsReachable();
    [[nodiscard]] static std::vector<std::string> DefaultRequiredKeys();

    // configuration, from the parameters or the adopted document
    static inline std::string raterTrigger;
    static inline std::string jsonUrl;
    static inline std::string jsonUrlOverride;
    static inline bool raterEnabled = true;
    static inline std::string currentConfigName;
    static inline std::string reviewUrl;
    static inline std::optional<AnalyticsEvent> analyticsEventLater;
    static inline std::optional<AnalyticsEvent> analyticsEventLow;
    static inline std::optional<AnalyticsEvent> analyticsEventHigh;
    static inline std::optional<AnalyticsEvent> analyticsEventCameBackAfterHigh;
    static inline int maxSkipsToDisable = 0;  // 0: not-now answers never disable
    static inline std::map<std::string, TargetValue, std::less<>> targetValues;
    static inline std::vector<std::string> requiredKeys = DefaultRequiredKeys();
    // state of the run
    static inline bool shownInSession = false;
    static inline std::optional<bool> configReceived;  // none: no answer (yet)
    static inline bool debugConfigDownloadAttempted = false;
    static inline std::optional<bool> debugConfigValid;
    // installed by the standard rater
    static inline std::function<bool()> isRaterWindowReady;
    static inline std::function<void()> launchRaterWindow;
    static inline std::function<bool()> alreadyRated;
    static inline std::function<bool()> skippedTooMuchTimes;
    static inline std::vector<NamedCondition> conditions;  // in registration order
};

}  // namespace Vexmo::Rater::Controller
