/*
 * Keeps a player's answer to the rating prompt as two values, rated and skips, and lets the static
 * AppRaterController read them through callbacks. A concrete rater's Init() is the place to pass
 * its counters and window functions to the protected Init, which loads the stored answers before
 * it wires anything. Questions about showing go straight to the controller, while NoAction,
 * LowAction and HighAction change the state, report the answer and write it back.
 */
#pragma once
// The reusable rater component: owns the player's answers, stores them
// ("Rater", "RaterSkips", each answer flushed at once), wires the controller
// with its callbacks and the four standard conditions, and reacts to the
// prompt's three answers. T is the concrete rater; its object "StandardRater"
// is made on first use of Instance and survives scene changes.
//
// Answer states only move forward: fresh or skipped n times, then rated or
// disabled by skips (-1, which no later configuration undoes).

#include <functional>
#include <string>
#include <string_view>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/saturating_add.h"
#include "game/services/app_rater_controller.h"
#include "game/services/rater_show_result.h"

namespace Vexmo::Rater::Standard {

template <class T>
class StandardRaterBase : public engine::Component {
public:
    // Changing the text of either key makes Load fall back to its defaults, so a player who has
    // rated or was disabled would count as fresh again.
    static constexpr std::string_view PrefsKey = "Rater";
    static constexpr std::string_view SkippedTimesPrefsKey = "RaterSkips";
    // Lies outside the counts NoAction builds up from 0, so a single stored int holds both the
    // count and the disabled state.
    static constexpr int DisabledBySkipsValue = -1;
    static constexpr std::string_view kObjectName = "StandardRater";
    using AnalyticsAction = std::function<void(const std::string& category, const std::string& action)>;

public:  // the instance
    // Creation only adds the component. The fields keep their defaults, unrated with 0 skips,
    // until Load has run, which the protected Init does first.
    [[nodiscard]] static T* Instance() {
        if (!instance) CreateNew();
        return instance.Get();
    }
    // An override in T hides the protected overload of the same name, so T has to call that one
    // with the base class named or through a using-declaration.
    virtual void Init() = 0;

public:  // engine callbacks
    // Coming back from the store page after a high rating is reported once.
    void OnPaused(bool paused) override {
        // Only a resume with the flag set gets past this line. The flag is cleared before the
        // report, so later resumes stay silent, and it is not stored, so a restart of the app
        // drops a pending report.
        if (paused || !ratedHighAndMinimized) return;
        ratedHighAndMinimized = false;
        ReportToAnalytics(RaterResult::CameBackAfterHigh);
    }

public:  // the decision; static, as the controller is
    // Folds every refusal into false; GetDebugResultForTrigger returns the reason itself.
    [[nodiscard]] static bool CanShow(std::string_view trigger) {
        return Controller::AppRaterController::CanShowRaterForTrigger(trigger) == RaterShowResult::Ok;
    }
    static bool Show(std::string_view trigger) {
        return Controller::AppRaterController::ShowAppRater(trigger);
    }
    [[nodiscard]] static RaterShowResult GetDebugResultForTrigger(std::string_view trigger) {
        return Controller::AppRaterController::CanShowRaterForTrigger(trigger);
    }

public:  // the answers
    void NoAction();
    void LowAction();
    void HighAction();

public:  // commands
    // An empty function switches the events off, since ReportToAnalytics checks for one.
    void SetAnalyticsAction(AnalyticsAction action) { analyticsAction = std::move(action); }
    void SetParent(engine::Transform* parent) { transform().SetParent(parent); }
    void OpenReviewURL() const { engine::Application::OpenURL(ReviewUrl()); }
    void ReportToAnalytics(RaterResult result) const;
    void Save() const;
    void Load();
    static void SetConfigUrlOverride(std::string url) {
        Controller::AppRaterController::SetConfigUrlOverride(std::move(url));
    }

public:  // queries
    [[nodiscard]] static int MaxSkips() noexcept {
        return Controller::AppRaterController::MaxSkipsToDisable();
    }
    [[nodiscard]] static const std::string& ReviewUrl() noexcept {
        return Controller::AppRaterController::ReviewUrl();
    }
    [[nodiscard]] bool HasRatedAlready() const noexcept { return rated; }
    // Compares with the marker alone and not with the limit, so NoAction has to turn a count that
    // reaches the limit into the marker.
    [[nodiscard]] bool HasSkippedTooMuchTimes() const noexcept { return skips == DisabledBySkipsValue; }
    [[nodiscard]] int Skips() const noexcept { return skips; }
    [[nodiscard]] std::string GetDebugString() const;
    [[nodiscard]] static std::string_view GetTag() noexcept { return "[StandardRater] "; }

    static void ResetForTesting() noexcept { instance = {}; }

protected:
    using Counter = std::function<int()>;
    void Init(Counter startupCounter, Counter gameCounter, Counter gameBalance, Counter wonInARow,
              std::function<bool()> isWindowReady, std::function<void()> launchWindow);

private:
    static void CreateNew() {
        engine::GameObject& object = engine::GameObject::Create(std::string(kObjectName));
        engine::DontDestroyOnLoad(object);
        // The handle is set only after AddComponent returns, so T's constructor must not call
        // Instance, which would begin a second creation.
        instance = object.AddComponent<T>();
    }

    // A static member of a class template exists once per T, so two concrete raters would not
    // share an instance.
    static inline engine::Ref<T> instance;
    bool rated = false;
    int skips = 0;  // not-now answers; DisabledBySkipsValue: never shown again
    bool ratedHighAndMinimized = false;
    AnalyticsAction analyticsAction;
};

template <class T>
void StandardRaterBase<T>::Init(Counter startupCounter, Counter gameCounter, Counter gameBalance,
                                Counter wonInARow, std::function<bool()> isWindowReady,
                                std::function<void()> launchWindow) {
    using Controller::AppRaterController;
    using Controller::ConditionOperator;
    Load();
    // The callbacks stay in static code that can outlive this component. They hold a Ref instead
    // of a bare this and answer false once the component is gone.
    const engine::Ref<StandardRaterBase> self(*this);
    AppRaterController::SetRaterHasRatedFunc([self] { return self && self->HasRatedAlready(); });
    AppRaterController::SetRaterHasSkippedTooMuchTimes(
        [self] { return self && self->HasSkippedTooMuchTimes(); });
    AppRaterController::Init();
    // The counters are handed over as functions, not numbers, so a check can use the value at that
    // moment.
    AppRaterController::SetCondition("apprater_cond_gamesession", std::move(startupCounter),
                                     ConditionOperator::GEqualThan);
    AppRaterController::SetCondition("apprater_cond_game_counter", std::move(gameCounter),
                                     ConditionOperator::GEqualThan);
    AppRaterController::SetCondition("apprater_cond_minimum_game_balance", std::move(gameBalance),
                                     ConditionOperator::GEqualThan);
    AppRaterController::SetCondition("apprater_cond_minimum_win_in_row", std::move(wonInARow),
                                     ConditionOperator::GEqualThan);
    AppRaterController::SetRaterWindowReadinessGetter(std::move(isWindowReady));
    AppRaterController::SetRaterLaunchAction(std::move(launchWindow));
}

template <class T>
void StandardRaterBase<T>::NoAction() {
    ReportToAnalytics(RaterResult::Later);
    // Without a limit not-now answers are not even counted.
    if (MaxSkips() < 1) return;
    skips = SaturatingAdd(skips, 1);
    // With a limit of 3 the count goes 1, 2, and the third answer stores -1. The test is >=
    // because a limit may drop below a stored count: 4 skips under a new limit of 3 become 5 and
    // disable at the next answer.
    if (skips >= MaxSkips()) skips = DisabledBySkipsValue;
    Save();
}

template <class T>
void StandardRaterBase<T>::LowAction() {
    rated = true;
    ReportToAnalytics(RaterResult::Low);
    Save();
}

template <class T>
void StandardRaterBase<T>::HighAction() {
    rated = true;
    ReportToAnalytics(RaterResult::High);
    // Set before the page opens, because leaving for it can pause the app and OnPaused looks for
    // the flag on return.
    ratedHighAndMinimized = true;
    OpenReviewURL();
    Save();
}

template <class T>
void StandardRaterBase<T>::ReportToAnalytics(RaterResult result) const {
    // The answer's only other trace is the analytics event, which never leaves the device.
    const char* answer = result == RaterResult::High  ? "a high rating"
                         : result == RaterResult::Low ? "a low rating"
                                                      : "not now";
    engine::Log(std::string(GetTag()) + "the player answered " + answer);
    // Nothing is sent without an action, or when the controller has no event for this result.
    if (!analyticsAction) return;
    if (const auto event = Controller::AppRaterController::GetAnalyticsEventFor(result))
        analyticsAction(event->category, event->action);
}

template <class T>
void StandardRaterBase<T>::Save() const {
    engine::Prefs::SetInt(PrefsKey, rated ? 1 : 0);
    engine::Prefs::SetInt(SkippedTimesPrefsKey, skips);
    (void)engine::Prefs::Save();
}

template <class T>
void StandardRaterBase<T>::Load() {
    // A missing key reads as 0, so a new player starts unrated. A stored -1 comes back unchanged
    // and keeps the rater disabled.
    rated = engine::Prefs::GetInt(PrefsKey, 0) == 1;
    skips = engine::Prefs::GetInt(SkippedTimesPrefsKey, 0);
}

template <class T>
std::string StandardRaterBase<T>::GetDebugString() const {
    std::string text = Controller::AppRaterController::GetDebugString() + "\nSkips to disable: ";
    // Tested before the limit, because the marker holds even when the limit is now 0 and would
    // otherwise print as a count. With a limit of 3, two skips print "2/3" and the marker prints
    // "Disabled (3)".
    if (HasSkippedTooMuchTimes()) return text + "Disabled (" + std::to_string(MaxSkips()) + ")";
    if (MaxSkips() >= 1) return text + std::to_string(skips) + "/" + std::to_string(MaxSkips());
    return text + "Not used";
}

}  // namespace Vexmo::Rater::Standard
