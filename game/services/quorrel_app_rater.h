#pragma once
// The game's app rater: the standard rater shown as the popup manager's
// rating popup, its answers sent as the analytics events "apprater.<category>_<action>".
// The start-up counts the run, then calls Init on the instance once fonts are
// cached, right after the adverts. The results page asks at "show_apprater_1"
// and the map page at "show_apprater_3"; the configuration picks the one
// trigger that may show.

#include <string>
#include <string_view>

#include "game/services/standard_rater_base.h"

class QuorrelAppRater final : public Vexmo::Rater::Standard::StandardRaterBase<QuorrelAppRater> {
public:
    static constexpr std::string_view kResultsTrigger = "show_apprater_1";
    static constexpr std::string_view kMapTrigger = "show_apprater_3";

public:  // StandardRaterBase
    void Init() override;

public:  // the popup
    // The popup manager has a rating popup template.
    [[nodiscard]] static bool CanShowRaterWindow();
    static void ShowRaterWindow();

public:  // analytics
    [[nodiscard]] static std::string EventName(std::string_view category, std::string_view action);
    static void ReportToAnalytics(const std::string& category, const std::string& action);
};
