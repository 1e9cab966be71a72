// The advert configuration shipped in the content pack reads with the real
// reader and holds what the game relies on: every locale served, adverts
// allowed on a fresh installation with the in-game show trigger, and
// counters that count missions.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_config_handler.h"
#include "game/ads/logger.h"
#include "tests/ads/ads_test_support.h"

namespace {

bool Lists(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

class ShippedAdConfigTest : public ::testing::Test {
protected:
    // The root in force is read before it is replaced; the other way round, the destructor would
    // put back the shipped folder instead of the earlier one.
    ShippedAdConfigTest() {
        ads_testing::ResetAdsStatics();
        previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
    }
    // GoogleTest destroys the fixture even when an ASSERT ends a test early, so the content root
    // and the advert statics never leak into the next test.
    ~ShippedAdConfigTest() override {
        engine::Resources::SetContentRoot(previousRoot);
        ads_testing::ResetAdsStatics();
    }

    // Loads through the content root the constructor set, so it is only meaningful inside this
    // fixture. It throws when the text is absent because ASSERT macros need a function returning
    // void; GoogleTest reports the exception as a failure of the calling test.
    static AdConfig Shipped() {
        const std::optional<engine::TextAsset> text =
            engine::Resources::LoadText(AdConfigDownloader::LocalConfigResourcePath);
        if (!text) throw std::runtime_error("no shipped AdConfig");
        return AdConfig::FromJson(text->text);
    }

    std::filesystem::path previousRoot;
};

TEST_F(ShippedAdConfigTest, ReadsAndLoadsAsTheLocalCopy) {
    const AdConfig config = Shipped();
    EXPECT_TRUE(config.HasConfigUrl());
    EXPECT_GT(config.remoteTimeout, 0);

    engine::Engine engine;
    // Capturing starts before Create, so errors logged while the downloader is created count as
    // well as those from LoadConfig.
    const Logger::Capture capture;
    AdConfigDownloader& downloader = AdConfigDownloader::Create();
    downloader.LoadConfig();
    EXPECT_EQ(downloader.CurrentConfigSource(), AdConfigDownloader::ConfigSource::Local);
    // Comparing the serialised text covers whatever ToJson writes without comparing field by
    // field.
    EXPECT_EQ(downloader.currentConfig->ToJson(false), config.ToJson(false));
    for (const Logger::Entry& entry : capture.Entries())
        EXPECT_NE(entry.level, Logger::Level::Error) << entry.Text();
}

TEST_F(ShippedAdConfigTest, AFreshInstallationGetsInGameInterstitialsEverywhere) {
    const AdConfig config = Shipped();
    const auto everywhere =
        std::find_if(config.countryGroups.begin(), config.countryGroups.end(),
                     [](const AdConfig::CountryGroup& g) { return Lists(g.countries, "all"); });
    // Fatal, because the iterator is dereferenced below.
    ASSERT_NE(everywhere, config.countryGroups.end()) << "a group serves every locale";

    // The first start of a fresh installation: "session" is 1, every other counter 0.
    const std::map<std::string, int> fresh = {{"session", 1}};
    // A condition on "session" is tested against 1 and one on any other counter against 0. An
    // unnamed condition looks up the empty name, which is not in the map, and so gets 0 too. A
    // subconfig without conditions holds, since all_of is true for an empty range.
    auto holds = [&](const AdConfig::SubConfig& sub) {
        return std::all_of(sub.requiredCounters.begin(), sub.requiredCounters.end(),
                           [&](const auto& condition) {
                               const auto value = fresh.find(condition.counterName.value_or(""));
                               return condition.Holds(value != fresh.end() ? value->second : 0);
                           });
    };
    // The first subconfig in file order whose conditions all hold wins; the group's default is
    // taken only when none does, and it may itself be absent.
    const auto candidate = std::find_if(everywhere->subconfigs.begin(), everywhere->subconfigs.end(), holds);
    const std::optional<AdConfig::SubConfig> active =
        candidate != everywhere->subconfigs.end() ? std::optional(*candidate) : everywhere->defaultConfig;
    ASSERT_TRUE(active.has_value()) << "something applies on a fresh installation";
    EXPECT_TRUE(active->entryEnabled);
    EXPECT_TRUE(Lists(active->showTriggers, "trigger_ingame"));
}

TEST_F(ShippedAdConfigTest, EveryCounterIsNamedCountsMissionsAndKeepsTheSessionCounterGlobal) {
    const AdConfig config = Shipped();
    // Counted so that a configuration without counters fails at the end instead of passing with
    // nothing checked.
    int counters = 0;
    const Logger::Capture capture;
    for (const AdConfig::CountryGroup& group : config.countryGroups) {
        // Works on a copy so that the default, kept apart from the list, goes through the same
        // checks.
        std::vector<AdConfig::SubConfig> subs = group.subconfigs;
        if (group.defaultConfig) subs.push_back(*group.defaultConfig);
        for (const AdConfig::SubConfig& sub : subs) {
            for (const AdConfig::Counter& counter : sub.counters) {
                ++counters;
                SCOPED_TRACE(counter.name.value_or("unnamed"));
                // Ends the whole test on an unnamed counter, which keeps the dereference of the
                // name below valid.
                ASSERT_TRUE(counter.name.has_value());
                EXPECT_TRUE(Lists(counter.triggers, "counter_gameplay"));
                EXPECT_FALSE(*counter.name == "session" && counter.sessionOnly);
                (void)AdConfig::Compare(0, counter.comparison, 0);
            }
            for (const AdConfig::SubConfigCondition& condition : sub.requiredCounters)
                (void)condition.Holds(0);
        }
    }
    EXPECT_GT(counters, 0);
    // The results of Compare and Holds above are dropped; the calls are made only to see whether
    // they leave such a line in the log.
    EXPECT_EQ(capture.Count("Unsupported op: "), 0);
}

// Mission starts until the return to the menu may show an in-game
// interstitial; -1 when 20 are not enough.
int MissionsUntilAnInterstitial(AdConfigHandler& handler) {
    // Asks before counting, so 0 means allowed at once and 3 means allowed after three increments.
    // The increments stay on the handler, so a second call goes on from where the first stopped
    // unless the counters are reset between them.
    for (int missions = 0; missions <= 20; ++missions) {
        if (handler.CanShowIngameInterstitial("trigger_ingame")) return missions;
        handler.IncrementCountersForTrigger("counter_gameplay", 1);
    }
    return -1;
}

TEST_F(ShippedAdConfigTest, TheHandlerSelectsForEveryLocaleAndSpacesInterstitialsByMissions) {
    engine::Engine engine;
    // The list mixes language with region, a bare language and an underscore form.
    for (const char* locale : {"en-US", "de-DE", "pt-BR", "en", "es_ES"}) {
        SCOPED_TRACE(locale);
        // Clears what the previous locale's round left in the preferences, so each round begins as
        // a fresh installation.
        engine::Prefs::DeleteAll();
        const Logger::Capture capture;
        AdConfigHandler& handler = AdConfigHandler::Create();
        // Set before RefreshSubConfig so that the refresh works with this locale.
        handler.currentLocale = locale;
        handler.RefreshSubConfig();
        handler.LoadAdPrefs();
        handler.IncrementSessionCounter();
        ASSERT_TRUE(handler.IsConfigReady());
        EXPECT_TRUE(handler.IsEntryInterstitialEnabled());
        const int first = MissionsUntilAnInterstitial(handler);
        // Fails for 0, allowed too early, and for -1, not allowed within 20 missions.
        EXPECT_GT(first, 0) << "not before the first mission";
        handler.ResetCountersOnIngameShow();
        // Together with the reset above, this puts the handler in the state after a first
        // interstitial. If the first took 3 missions, the next must take 3 or more; 2 or -1 fails.
        handler.firstGameInterstitialShown = true;
        EXPECT_GE(MissionsUntilAnInterstitial(handler), first) << "later ones no closer together";
        for (const Logger::Entry& entry : capture.Entries())
            EXPECT_NE(entry.level, Logger::Level::Error) << entry.Text();
        // The downloader is reached through the handler, so it goes first. Both are destroyed at
        // once, leaving neither in the world when the next locale calls Create.
        if (AdConfigDownloader* downloader = handler.Downloader())
            engine::CurrentWorld().DestroyImmediate(downloader->gameObject());
        engine::CurrentWorld().DestroyImmediate(handler.gameObject());
    }
}

}  // namespace
