/*
 * Exercises the rater by hand, with buttons that change the session counters and fire its
 * triggers. At the first frame the component publishes itself as the instance and initialises the
 * rater with callbacks that read the counters and open the window. Each GUI pass then shows the
 * counters, the result for every trigger and the rater's debug text, so the effect of a press can
 * be followed on screen.
 */
#include "game/tools/rater_example.h"

#include <string>

#include "engine/app/prefs.h"
#include "engine/ui/gui_layout.h"
#include "game/core/static_reset.h"
#include "game/services/session_info.h"

namespace Vexmo::Rater::Example {

namespace {

constexpr float kGapPixels = 30;

bool IsWindowReady() {
    // With no live example, or one without a window, the answer is false.
    const RaterExample* example = RaterExample::instance.Get();
    return example != nullptr && example->raterWindow;
}

void LaunchWindow() {
    if (const RaterExample* example = RaterExample::instance.Get()) {
        if (engine::GameObject* window = example->raterWindow.Get()) window->SetActive(true);
    }
}

}  // namespace

void StandardRater::Init() {
    // The lambdas read the counters when called, not now, so later button presses reach the rater.
    StandardRaterBase::Init([] { return SessionInfo::Session; }, [] { return SessionInfo::GameCounter; },
                            [] { return SessionInfo::GameBalance; }, [] { return SessionInfo::WonInARow; },
                            &IsWindowReady, &LaunchWindow);
    SetAnalyticsAction(&StandardRater::ReportToAnalytics);
}

void StandardRater::ReportToAnalytics(const std::string& /*category*/, const std::string& /*action*/) {}

void RaterExample::OnFirstFrame() {
    // Set before Init because the window callbacks handed over there find the example through it.
    instance = *this;
    StandardRater::Instance()->Init();
}

void RaterExample::OnRemoved() {
    // Clears the reference only if it still points here, so a newer example that took over stays
    // published.
    if (instance.Get() == this) instance = {};
}

void RaterExample::Reset() {
    SessionInfo::Session = 0;
    SessionInfo::GameCounter = 0;
    SessionInfo::GameBalance = 0;
    SessionInfo::WonInARow = 0;
    // The rater's stored answers go too, so a rated prompt can show in the next run.
    engine::Prefs::DeleteAll();
    (void)engine::Prefs::Save();
}

void RaterExample::DrawImmediateGui() {
    using engine::GUILayout;
    if (GUILayout::Button("Reset")) Reset();
    DrawCounters();
    GUILayout::Space(kGapPixels);
    DrawTriggers();
    GUILayout::Space(kGapPixels);
    GUILayout::Box(StandardRater::Instance()->GetDebugString());
}

void RaterExample::DrawCounters() {
    using engine::GUILayout;
    GUILayout::Box("session: " + std::to_string(SessionInfo::Session));
    if (GUILayout::Button("Add")) ++SessionInfo::Session;
    GUILayout::Box("gameCounter: " + std::to_string(SessionInfo::GameCounter));
    if (GUILayout::Button("Add game win")) {
        // The balance is wins minus losses and can go below zero, while the streak restarts at a
        // loss. From 3 games, balance 1 and streak 1, a win gives 4, 2, 2 and a loss after it
        // gives 5, 1, 0.
        ++SessionInfo::GameCounter;
        ++SessionInfo::GameBalance;
        ++SessionInfo::WonInARow;
    }
    if (GUILayout::Button("Add game lose")) {
        ++SessionInfo::GameCounter;
        --SessionInfo::GameBalance;
        SessionInfo::WonInARow = 0;
    }
    GUILayout::Box("gameBalance: " + std::to_string(SessionInfo::GameBalance));
    GUILayout::Box("wonInARow: " + std::to_string(SessionInfo::WonInARow));
}

void RaterExample::DrawTriggers() {
    using engine::GUILayout;
    for (const std::string_view trigger : triggers) {
        // Copied to a string because a string_view cannot be joined to a literal with +.
        const std::string name(trigger);
        if (GUILayout::Button("rater trigger: " + name)) (void)StandardRater::Show(trigger);
        GUILayout::Box("trigger " + name + ": " +
                       std::string(RaterShowResultName(StandardRater::GetDebugResultForTrigger(trigger))));
    }
}

namespace {
void ResetForTesting() {
    // Both statics are cleared in one function, so a single registration covers the example and
    // its rater.
    RaterExample::instance = {};
    StandardRater::ResetForTesting();
}
const StaticReset kReset{"RaterExample", &ResetForTesting};
}  // namespace

}  // namespace Vexmo::Rater::Example
