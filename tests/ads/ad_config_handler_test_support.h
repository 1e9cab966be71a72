#pragma once
// A configuration handler over a configuration given as text, as the advert
// manager starts it: created (the downloader finds no connection, so the
// download is over at once), the locale set, one selection.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_config_handler.h"
#include "tests/ads/ads_test_support.h"

namespace ads_testing {

class AdConfigHandlerTest : public ::testing::Test {
protected:
    AdConfigHandlerTest() { ResetAdsStatics(); }
    ~AdConfigHandlerTest() override { ResetAdsStatics(); }

    // The handler over `config`, selected for `locale`; counters not loaded.
    AdConfigHandler& Handler(std::string_view config, std::string_view locale = "en-US") {
        engine::Prefs::SetString(AdConfigDownloader::ConfigKey, config);
        AdConfigHandler& handler = AdConfigHandler::Create();
        handler.currentLocale = std::string(locale);
        handler.RefreshSubConfig();
        return handler;
    }
    // Also loaded and counted, as a start with stored settings goes on.
    AdConfigHandler& Started(std::string_view config, std::string_view locale = "en-US") {
        AdConfigHandler& handler = Handler(config, locale);
        handler.LoadAdPrefs();
        handler.IncrementSessionCounter();
        return handler;
    }
    // The application ends: its objects go, the stored settings stay.
    static void Quit(AdConfigHandler& handler) {
        if (AdConfigDownloader* downloader = handler.Downloader())
            engine::CurrentWorld().DestroyImmediate(downloader->gameObject());
        engine::CurrentWorld().DestroyImmediate(handler.gameObject());
    }
    // Index of the active candidate in the chosen group; -1 default, -2 none.
    static int Active(const AdConfigHandler& handler) {
        const AdConfig::SubConfig* active = handler.CurrentSubConfig();
        const AdConfig::CountryGroup* group = handler.CurrentCountryGroup();
        if (active == nullptr || group == nullptr) return -2;
        for (size_t i = 0; i < group->subconfigs.size(); ++i)
            if (&group->subconfigs[i] == active) return static_cast<int>(i);
        return -1;
    }
    static std::string StoredCounters() { return engine::Prefs::GetString(AdConfigHandler::counterPrefsKey); }

    engine::Engine engine;
};

}  // namespace ads_testing
