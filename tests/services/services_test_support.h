#pragma once
// A fixture for the games-service tests: the saved-state fixture (engine,
// shipped tuning, the save controller's template) with the games-services
// stand-in, the front, the leaderboards, the loader's flag and the platform
// back at their start values, and helpers that script the service.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/sdk/games_services.h"
#include "engine/sdk/sdk.h"
#include "game/loading/main_loader.h"
#include "game/services/google_play_manager.h"
#include "game/services/leaderboards.h"
#include "tests/data/prefs_test_support.h"

namespace services_testing {

inline void ResetServiceStatics() {
    GooglePlayManager::ResetForTesting();
    Leaderboards::ResetForTesting();
    MainLoader::ResetForTesting();
    engine::Sdk::ResetForTesting();
    engine::Application::ResetForTesting();
}

class ServicesTest : public prefs_testing::SavedStateTest {
protected:
    ServicesTest() { ResetServiceStatics(); }
    ~ServicesTest() override { ResetServiceStatics(); }

    // Signs in with an answer inside the call.
    static void SignIn() {
        engine::GamesServices::SetSilentSignIn({true, engine::Delivery::AtOnce()});
        GooglePlayManager::AuthenticatePlayer(true);
        ASSERT_TRUE(GooglePlayManager::IsPlayerAuthenticated());
    }
    // The boards and values submitted so far, "<board> <score>", in order.
    static std::vector<std::string> Submitted() {
        std::vector<std::string> sent;
        for (const engine::ScoreRecord& score : engine::GamesServices::Scores())
            sent.push_back(score.leaderboardId + " " + std::to_string(score.score));
        return sent;
    }
};

}  // namespace services_testing
