// The game's advert moments in a mission: each pre-game page counts a
// gameplay for the advert counters, and the way back to the menu offers an
// in-game interstitial only where the entry interstitial is allowed and the
// in-game trigger's counters are met.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/world.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_config_handler.h"
#include "game/ads/ad_manager.h"
#include "game/ads/mock_ad.h"
#include "tests/ads/ad_manager_test_support.h"
#include "tests/mission/mission_scene.h"

namespace missiontest {
namespace {

class MissionAdvertTest : public MissionScene {
protected:
    MissionAdvertTest() { engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor); }
    ~MissionAdvertTest() override { engine::Application::ResetForTesting(); }

    // The manager as the start-up leaves it, with the mock's adverts loaded while `online`.
    AdManager& Adverts(const ads_testing::ConfigText& config, bool online) {
        engine::Prefs::SetString(AdConfigDownloader::ConfigKey, config.Json());
        AdManager& manager = *AdManager::Instance();
        manager.Init();
        AdParameters::current.isConnected = [online] { return online; };
        manager.StartDelayedRequests();
        Run(10);
        return manager;
    }
};

TEST_F(MissionAdvertTest, EachPreGamePageCountsOneGameplay) {
    AdManager& adverts = Adverts({}, false);
    const AdConfigHandler& handler = *adverts.ConfigHandler();
    const int before = handler.GetCounterValue("gameplay");
    controller->PreGamePage();
    controller->PreGamePage();
    EXPECT_EQ(handler.GetCounterValue("gameplay"), before + 2);
}

TEST_F(MissionAdvertTest, TheWayBackToTheMenuShowsAnInterstitialOnlyWhereBothTestsPass) {
    struct Case {
        const char* name;
        bool entryEnabled;
        const char* showTriggers;
        bool online;
        int gamesPlayed;
        int raised;  // the return-to-menu advert event
        size_t shown;
    };
    // One game before the first in-game interstitial.
    const Case cases[] = {
        {"entry and in-game trigger allowed", true, R"(["trigger_ingame"])", true, 1, 1, 1},
        {"the in-game trigger's counter not met", true, R"(["trigger_ingame"])", true, 0, 1, 0},
        {"another show trigger", true, R"(["trigger_other"])", true, 1, 1, 0},
        {"entry interstitial disabled", false, R"(["trigger_ingame"])", true, 1, 0, 0},
        {"offline", true, R"(["trigger_ingame"])", false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (AdManager* old = AdManager::Instance()) engine::DestroyImmediate(old->gameObject());
        AdManager::ResetForTesting();
        for (MockAd* ad : engine::FindObjectsOfType<MockAd>()) engine::DestroyImmediate(ad->gameObject());
        ads_testing::ConfigText config;
        config.entryEnabled = c.entryEnabled;
        config.showTriggers = c.showTriggers;
        AdManager& adverts = Adverts(config, c.online);
        for (int i = 0; i < c.gamesPlayed; ++i) adverts.IncreaseGameplayCounter();
        int raised = 0;
        const int key = 0;
        GameController::TryShowInterstitial.Add(key, [&raised](const std::function<void()>&) { ++raised; });
        Arm(1, 1, HitBoxType::Any);
        controller->GoToMenu();
        GameController::TryShowInterstitial.Remove(key);
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(engine::FindObjectsOfType<MockAd>().size(), c.shown);
        EXPECT_EQ(adverts.ConfigHandler()->firstGameInterstitialShown, c.shown == 1);
    }
}

}  // namespace
}  // namespace missiontest
