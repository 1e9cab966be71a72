#pragma once
// A fixture for the rater tests: the saved-state fixture (engine, shipped
// content and tuning) on a device with a network, every web request answered
// inside the process, and helpers that give the rater a configuration and
// follow its download.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/web/web_answers.h"
#include "game/services/app_rater_controller.h"
#include "tests/data/prefs_test_support.h"

namespace rater_testing {

using Vexmo::Rater::Controller::AppRaterController;

inline constexpr const char* kConfigUrl = "https://rater.invalid/config.json";

// The shipped keys with the overrides given; an empty override removes the key.
inline AppRaterController::Values Configuration(const AppRaterController::Values& overrides = {}) {
    AppRaterController::Values values = {{"apprater_config_id", "test"},
                                         {"apprater_trigger", "show_apprater_1"},
                                         {"apprater_config_url", ""},
                                         {"apprater_enabled", "true"},
                                         {"apprater_link", "market://details?id=test"},
                                         {"apprater_not_now_never_show", "3"},
                                         {"apprater_analytics_later", "rater|later"},
                                         {"apprater_analytics_1-3", "rater|low"},
                                         {"apprater_analytics_4-5", "rater|high"},
                                         {"apprater_analytics_back-4-5", "rater|back"},
                                         {"apprater_cond_gamesession", "3"},
                                         {"apprater_cond_game_counter", "2"},
                                         {"apprater_cond_minimum_game_balance", "0"},
                                         {"apprater_cond_minimum_win_in_row", "0"}};
    for (const auto& [key, value] : overrides) {
        if (value.empty()) {
            values.erase(key);
        } else {
            values.insert_or_assign(key, value);
        }
    }
    return values;
}

// The configuration as the remote document holds it.
inline std::string Document(const AppRaterController::Values& values) {
    std::string text = "{";
    for (const auto& [key, value] : values) {
        if (text.size() > 1) text += ",";
        text += "\"" + key + "\":\"" + value + "\"";
    }
    return text + "}";
}

class RaterTest : public prefs_testing::SavedStateTest {
protected:
    RaterTest() {
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // In use from here on, so no request leaves the process.
        engine::WebAnswers::Answer(kConfigUrl, engine::WebAnswer::Never());
    }
    ~RaterTest() override {
        engine::WebAnswers::ResetForTesting();
        engine::Application::ResetForTesting();
    }

    // Runs frames of `seconds` until the download has an answer (at most a minute of frames).
    void FinishDownload(float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < 3600 && !AppRaterController::ConfigReceived().has_value(); ++i)
            engine.RunFrame(seconds);
    }
};

}  // namespace rater_testing
