#pragma once
// The rater module's sample: a screen that changes the sample's play
// counters, fires the rater's triggers and shows what the rater decides.

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/services/rater_show_result.h"
#include "game/services/standard_rater_base.h"

namespace Vexmo::Rater::Example {

// The sample's rater: the standard conditions over SessionInfo's counters.
class StandardRater final : public Standard::StandardRaterBase<StandardRater> {
public:
    void Init() override;
    // The sample reports nothing.
    static void ReportToAnalytics(const std::string& category, const std::string& action);
};

class RaterExample final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void OnRemoved() override;
    void DrawImmediateGui() override;

public:  // set-up
    std::array<std::string_view, 2> triggers{"show_apprater_1", "show_apprater_2"};
    // Stands for the rating prompt: the rater activates it.
    engine::Ref<engine::GameObject> raterWindow;

    static inline engine::Ref<RaterExample> instance;

private:
    static void Reset();
    void DrawCounters();
    void DrawTriggers();
};

}  // namespace Vexmo::Rater::Example
