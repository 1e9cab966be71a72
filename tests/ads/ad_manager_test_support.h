#pragma once
// The game's advert manager brought up as the start-up brings it up, over an
// advert configuration given as text, on a device whose connection a test
// switches; and a manager over a recording back end without the start-up.
// No request leaves the process: the web table is in use and answers
// nothing but an error.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "content/code/content_pack.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/web/web_answers.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_manager.h"
#include "tests/ads/ads_test_support.h"

namespace ads_testing {

// An advert configuration of one country group for every locale, whose
// default sub-configuration is the one described.
struct ConfigText {
    bool entryEnabled = true;
    const char* showTriggers = R"(["trigger_ingame"])";
    int firstCounter = 1;  // games before the first in-game interstitial
    int counter = 2;       // games before each later one
    const char* mediationSwitch = "admob";
    const char* appVersionNoAds = "[]";
    int snrTimeout = 5;

    [[nodiscard]] std::string Json() const {
        return std::string(R"({"id": "test", "mediationSwitch": ")") + mediationSwitch +
               R"(", "appVersionNoAds": )" + appVersionNoAds + R"(, "snrTimeout": )" +
               std::to_string(snrTimeout) +
               R"(, "countryGroups": [{"countries": ["all"], "subconfigs": [], "defaultConfig": {"entryEnabled": )" +
               (entryEnabled ? "true" : "false") + R"(, "showTriggers": )" + showTriggers +
               R"(, "counters": [{"name": "gameplay", "triggers": ["counter_gameplay"], "firstCounter": )" +
               std::to_string(firstCounter) + R"(, "counter": )" + std::to_string(counter) +
               R"(, "resetOnShow": true}]}}]})";
    }
};

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() { Fresh(); }
    ~AdManagerTest() override { ResetAdsStatics(); }

    // Every static back at its start, offline on `platform`; a table's rows each start here.
    static void Fresh(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxEditor) {
        ResetAdsStatics();
        // The project parameters and the shipped configuration are read from the pack, wherever the test
        // runs.
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        engine::WebAnswers::Answer("https://nowhere.invalid/", engine::WebAnswer::Error("no such host"));
        engine::Application::SetPlatform(platform);
        Online(false);
    }

    static void Online(bool online) {
        engine::Application::SetInternetReachability(
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable);
    }
    // Init as the start-up calls it, over `config` as the stored copy, and a few frames.
    AdManager& Started(const ConfigText& config = {}) {
        engine::Prefs::SetString(AdConfigDownloader::ConfigKey, config.Json());
        AdManager& manager = *AdManager::Instance();
        manager.Init();
        engine.RunFrames(3);
        return manager;
    }
    // A manager without the start-up over a recording back end, online.
    AdManager& Recording(const ConfigText& config = {}) {
        engine::Prefs::SetString(AdConfigDownloader::ConfigKey, config.Json());
        AdManager& manager = *AdManager::Instance();
        setter = std::make_shared<RecordingAdSetter>();
        manager.UseAdSetterForTesting(setter);
        AdParameters::current.isConnected = [] { return true; };
        return manager;
    }
    // A table row's start: every static fresh, then Recording over a configuration
    // whose entry interstitial is on or off.
    AdManager& FreshRecording(bool entryEnabled) {
        Fresh();
        ConfigText config;
        config.entryEnabled = entryEnabled;
        return Recording(config);
    }

    engine::Engine engine;
    std::shared_ptr<RecordingAdSetter> setter;
};

}  // namespace ads_testing
