/*
 * Connects the game to the standard rater. Init hands the base functions that read the play
 * counters, tell whether the popup can be shown and show it, then sets the action that sends the
 * answers to analytics. The counters go in as functions, not values, so a later call reads the
 * count of that moment.
 */
#include "game/services/quorrel_app_rater.h"

#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/services/session_info.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/popup_helper.h"

using Vexmo::Rater::Example::SessionInfo;

void QuorrelAppRater::Init() {
    StandardRaterBase::Init([] { return PlayerData::prefs().sessionCntRater; },
                            [] { return PlayerData::gameCount; }, [] { return SessionInfo::GameBalance; },
                            [] { return SessionInfo::WonInARow; }, &QuorrelAppRater::CanShowRaterWindow,
                            &QuorrelAppRater::ShowRaterWindow);
    SetAnalyticsAction(&QuorrelAppRater::ReportToAnalytics);
}

bool QuorrelAppRater::CanShowRaterWindow() {
    const PopupHelper* popups = PopupHelper::Instance();
    return popups != nullptr && popups->raterPopup != nullptr;
}

void QuorrelAppRater::ShowRaterWindow() {
    PopupHelper* popups = PopupHelper::Instance();
    if (popups == nullptr) return;
    popups->ShowAppRater();
    // The manager declines while another popup is up; the prompt still counts as shown for this run.
    const auto rater = popups->popups.find("RaterPopup");
    // The order matters: the iterator may be read only once it is known not to be the end, and an
    // empty entry must be ruled out because it would otherwise equal an empty active popup. The
    // result only picks the log text.
    const bool opened = rater != popups->popups.end() && rater->second &&
                        popups->activeAnimationHelper.Get() == rater->second.Get();
    engine::Log(std::string(GetTag()) +
                (opened ? "the rating popup opens" : "the popup manager did not open the rating popup"));
}

std::string QuorrelAppRater::EventName(std::string_view category, std::string_view action) {
    // Category "rate" with action "low" gives "apprater.rate_low".
    return "apprater." + std::string(category) + "_" + std::string(action);
}

void QuorrelAppRater::ReportToAnalytics(const std::string& category, const std::string& action) {
    SwrveEventsController::SendEvent(EventName(category, action));
}

static const StaticReset kReset{"QuorrelAppRater", &QuorrelAppRater::ResetForTesting};
static const StaticReset kSessionReset{"SessionInfo", &Vexmo::Rater::Example::SessionInfo::ResetForTesting};
