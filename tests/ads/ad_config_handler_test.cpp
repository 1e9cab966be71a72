// Which advert rules apply: the country group by locale, the sub-configuration
// by counter conditions and stored scopes, the answers the advert manager
// asks for, the debug text, and the configuration taken from the download.

#include "game/ads/ad_config_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/prefs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/web/web_answers.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/logger.h"
#include "tests/ads/ad_config_handler_test_support.h"

namespace {

using ads_testing::AdConfigHandlerTest;

// Checks how the handler chooses advert rules in two steps, a country group by locale and then a
// sub-configuration in it by counter conditions and stored scopes, and what it answers from that
// choice. Configuration and counters both reach it through the preferences: the first is taken
// when the handler is created, the second by LoadAdPrefs, which also selects again. A test
// therefore stores its texts before the step that reads them, and a change of locale or
// configuration takes effect only on a refresh.
std::string Groups(const std::string& groups) {
    return R"({"countryGroups":[)" + groups + "]}";
}

// Index of the chosen group, -1 none.
int GroupIndex(const AdConfigHandler& handler) {
    // Finds the group by address, which works because the handler points into its own
    // configuration. A null pointer equals no element's address, so an unserved locale falls
    // through to -1.
    const AdConfig::CountryGroup* group = handler.CurrentCountryGroup();
    const auto& groups = handler.Config()->countryGroups;
    for (size_t i = 0; i < groups.size(); ++i)
        if (&groups[i] == group) return static_cast<int>(i);
    return -1;
}

TEST_F(AdConfigHandlerTest, IsCreatedUnderTheManagersObjectWithTheDownloaderAsItsSibling) {
    engine::Prefs::SetString(AdConfigDownloader::ConfigKey, R"({"id":"stored"})");
    engine::GameObject& manager = engine::GameObject::Create("AdManager");
    AdConfigHandler& handler = AdConfigHandler::Create(&manager.transform());
    ASSERT_NE(handler.Downloader(), nullptr);
    EXPECT_EQ(handler.name(), "Vexmo.Ads.Internal.AdConfigHandler");
    EXPECT_EQ(handler.transform().parent(), &manager.transform());
    EXPECT_EQ(handler.Downloader()->transform().parent(), &manager.transform());
    EXPECT_EQ(handler.Config()->id.value_or(""), "stored") << "taken from the downloader at creation";
    EXPECT_TRUE(handler.IsConfigDownloaded()) << "no connection: the download is over at once";
    EXPECT_EQ(handler.CurrentCountryGroup(), nullptr) << "nothing chosen before the manager asks";
    EXPECT_EQ(handler.SessionDuration().timeUnitsToIncrement, 1);
}

// The exact pass looks for the whole locale in every group; only when it finds none does the
// country pass take the first group with all or an entry ending in the same country. For en-US
// over de-DE, es-US and all, nothing is exact, and es-US wins by its -US before all is reached.
TEST_F(AdConfigHandlerTest, TheCountryGroupIsTheFirstHitOfTheExactPassThenTheCountryPass) {
    struct Case {
        const char* name;
        const char* groups;
        const char* locale;
        int group;  // -1: none
        bool formatWarning;
    };
    // A locale that is not of the form xx-XX can be served only by all: en_US misses even the
    // group that lists en_US. A group without the countries key gets the default of all, while an
    // empty list leaves it with nothing to match.
    const Case cases[] = {
        {"all before another language of the country", R"({"countries":["all"]},{"countries":["fr-US"]})",
         "en-US", 0, false},
        {"the exact entry beats an earlier all", R"({"countries":["all"]},{"countries":["fr-US"]})", "fr-US",
         1, false},
        {"the country suffix", R"({"countries":["de-DE"]},{"countries":["es-US"]},{"countries":["all"]})",
         "en-US", 1, false},
        {"the country suffix is case-sensitive", R"({"countries":["es-us"]},{"countries":["all"]})", "en-US",
         1, false},
        {"a language alone", R"({"countries":["en-US"]},{"countries":["all"]})", "en", 1, true},
        {"an underscore", R"({"countries":["en_US"]},{"countries":["all"]})", "en_US", 1, true},
        {"a malformed locale without all", R"({"countries":["en-US"]})", "en", -1, true},
        {"a group without countries serves all", R"({"countries":["de-DE"]},{})", "pt-BR", 1, false},
        {"an empty countries list serves none", R"({"countries":[]})", "pt-BR", -1, false},
        {"no group at all", "", "en-US", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Logger::Capture capture;
        AdConfigHandler& handler = Handler(Groups(c.groups), c.locale);
        EXPECT_EQ(GroupIndex(handler), c.group);
        EXPECT_EQ(capture.Count(std::string("[AdConfigHandler] User locale is not in a correct format: ") +
                                c.locale + " (expecting xx-XX)"),
                  c.formatWarning ? 1 : 0);
        EXPECT_EQ(
            capture.Count(std::string("Subconfig refresh error: Unsupported country and no fallback: ") +
                          c.locale),
            c.group < 0 ? 1 : 0);
        EXPECT_EQ(handler.IsConfigReady(), c.group >= 0) << "every group here has its default";
        Quit(handler);
    }
}

TEST_F(AdConfigHandlerTest, AnUnservedLocaleKeepsThePreviousSubConfig) {
    AdConfigHandler& handler = Handler(Groups(R"({"countries":["en-US"],"subconfigs":[{}]})"));
    const AdConfig::SubConfig* active = handler.CurrentSubConfig();
    ASSERT_NE(active, nullptr);
    // Changing the locale selects nothing by itself. The refresh then clears the group but leaves
    // the sub-configuration, so the handler stays ready with the rules of the former locale.
    handler.currentLocale = "pt-BR";
    const Logger::Capture capture;
    handler.RefreshSubConfig();
    EXPECT_TRUE(capture.Holds("Subconfig refresh error: Unsupported country and no fallback: pt-BR"));
    EXPECT_EQ(handler.CurrentCountryGroup(), nullptr);
    EXPECT_EQ(handler.CurrentSubConfig(), active);
    EXPECT_TRUE(handler.IsConfigReady());
}

// Stored: session 3, global.
const std::string kCandidates = Groups(R"({"subconfigs":[
    {"requiredCounters":[{"counterName":"session","value":5}]},
    {"requiredCounters":[{"counterName":"session","value":2}],
     "counters":[{"name":"session","enabled":false,"sessionOnly":true},{"name":"fresh","sessionOnly":true}]},
    {"requiredCounters":[{"counterName":"session","value":1},{"counterName":"never","value":0,"condition":"=="}]},
    {"requiredCounters":[]}]})");

// With session stored as 3, candidate 0 fails at 3>=5. Candidate 1 passes 3>=2 but declares
// session as session-only while the stored one is global, so it is skipped. Candidate 2 passes
// 3>=1, and its never counter, which does not exist, reads 0 and meets ==0. Candidate 3 has no
// conditions and would win too, but order decides.
TEST_F(AdConfigHandlerTest, TheFirstCandidateWhoseConditionsHoldAndWhoseScopesFitWins) {
    engine::Prefs::SetString(AdConfigHandler::counterPrefsKey,
                             R"({"counters":{"session":{"name":"session","value":3,"sessionOnly":false}}})");
    AdConfigHandler& handler = Handler(kCandidates);
    const Logger::Capture capture;
    // Selects again over the stored counters. The selection made inside Handler ran before they
    // were loaded, which is why the capture starts only after it.
    handler.LoadAdPrefs();
    EXPECT_EQ(Active(handler), 2);
    EXPECT_EQ(capture.Count(
                  "[AdConfigHandler] Skipping config: Defined counter (session session: True ) is invalid "
                  "with saved state: [AdCounter: name=session, value=3, sessionOnly=False]"),
              1)
        << "a disabled counter still takes part in the scope check";
    // One skip in all: candidate 0 fails its condition without a report, since the message is kept
    // for scope clashes.
    EXPECT_EQ(capture.Count("Skipping config: "), 1) << "the counter not stored yet fits";
    EXPECT_TRUE(capture.Holds("Subconfig refresh finished: Using specific"));
    EXPECT_FALSE(handler.CounterStatus().CounterExists("fresh")) << "only the active one makes counters";
}

// The stored runs of 1 fails the candidate's 1>=9, so each case comes down to the default. A
// missing key gives an empty default, which serves; an explicit null gives none.
TEST_F(AdConfigHandlerTest, TheDefaultServesWhenNoCandidateHoldsUnlessItIsMissingOrItsScopesClash) {
    const std::string stored = R"({"counters":{"runs":{"name":"runs","value":1,"sessionOnly":false}}})";
    const std::string candidate = R"("subconfigs":[{"requiredCounters":[{"counterName":"runs","value":9}]}])";
    struct Case {
        const char* name;
        std::string defaultConfig;
        bool active;
        const char* report;
    };
    const Case cases[] = {
        {"a default", R"({"entryEnabled":true})", true, "Subconfig refresh finished: Using default"},
        {"the key absent", "", true, "Subconfig refresh finished: Using default"},
        {"a null default", "null", false,
         "Subconfig refresh error: No matching subconfig and no default for country: en-US"},
        {"a default whose scope clashes", R"({"counters":[{"name":"runs","sessionOnly":true}]})", false,
         "Subconfig refresh error: No matching subconfig and no valid default for country: en-US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetString(AdConfigHandler::counterPrefsKey, stored);
        const std::string group =
            "{" + candidate + (c.defaultConfig.empty() ? "" : R"(,"defaultConfig":)" + c.defaultConfig) + "}";
        AdConfigHandler& handler = Handler(Groups(group));
        const Logger::Capture capture;
        handler.LoadAdPrefs();
        EXPECT_TRUE(capture.Holds(c.report));
        // -1 is the default and -2 nothing at all. A selection that fails here leaves the handler
        // not ready, whereas an unserved locale keeps the earlier sub-configuration.
        EXPECT_EQ(Active(handler), c.active ? -1 : -2);
        EXPECT_EQ(handler.IsConfigReady(), c.active);
        EXPECT_EQ(handler.IsSubConfigMissing(), !c.active);
        if (!c.active) {
            EXPECT_FALSE(handler.IsEntryInterstitialEnabled());
            EXPECT_FALSE(handler.CanShowIngameInterstitial("trigger_ingame"));
        }
        if (c.defaultConfig.find("sessionOnly") != std::string::npos) {
            EXPECT_TRUE(capture.Holds(
                "[AdConfigHandler] Skipping default config: Defined counter (runs session: True ) "
                "is invalid with saved state: [AdCounter: name=runs, value=1, "
                "sessionOnly=False]"));
        }
        if (c.active) {
            EXPECT_NE(handler.GetDebugString().find("\n<color=#EE4422>Default [Current]</color>\n--------"),
                      std::string::npos);
        }
        Quit(handler);
    }
}

TEST_F(AdConfigHandlerTest, EveryAnswerIsFalseBeforeASelectionAndWithoutASubConfig) {
    engine::Prefs::SetString(
        AdConfigDownloader::ConfigKey,
        Groups(R"({"defaultConfig":{"entryEnabled":true,"showTriggers":["trigger_ingame"]}})"));
    // Created directly, because Handler from the fixture would already select. The configuration
    // is present, yet the answers stay false until RefreshSubConfig.
    AdConfigHandler& handler = AdConfigHandler::Create();
    handler.currentLocale = "en-US";
    EXPECT_FALSE(handler.IsConfigReady());
    // Missing means that a selection ran and found nothing, so a caller can tell that from one
    // still to come.
    EXPECT_FALSE(handler.IsSubConfigMissing()) << "no selection has run yet";
    EXPECT_FALSE(handler.IsEntryInterstitialEnabled());
    EXPECT_FALSE(handler.AreAnyIngameInterstitialsActive());
    EXPECT_FALSE(handler.IsIngameInterstitialActive("trigger_ingame"));
    EXPECT_FALSE(handler.AreAllCountersSatisfied());
    EXPECT_FALSE(handler.CanShowIngameInterstitial("trigger_ingame"));

    handler.RefreshSubConfig();
    EXPECT_TRUE(handler.IsConfigReady());
    EXPECT_TRUE(handler.IsEntryInterstitialEnabled());
    EXPECT_TRUE(handler.AreAnyIngameInterstitialsActive());
    EXPECT_TRUE(handler.IsIngameInterstitialActive("trigger_ingame"));
    EXPECT_FALSE(handler.IsIngameInterstitialActive("Trigger_ingame")) << "exact, case-sensitive";
}

// Counters start at 0. One game gives games 1>=1 and menus 0>=0, so both first thresholds hold.
// Once the flag is set the same values face 3 and 2 and fail, until two more games and two menus
// bring them to 3>=3 and 2>=2.
TEST_F(AdConfigHandlerTest, ThresholdsAreFirstCounterUntilTheFirstIngameInterstitialThenCounter) {
    AdConfigHandler& handler =
        Started(Groups(R"({"defaultConfig":{"showTriggers":["trigger_ingame"],"counters":[
        {"name":"games","triggers":["counter_gameplay"],"firstCounter":1,"counter":3},
        {"name":"menus","triggers":["counter_menu"],"firstCounter":0,"counter":2,"comparison":">="}]}})"));
    const AdConfig::SubConfig& active = *handler.CurrentSubConfig();
    EXPECT_FALSE(handler.CanShowIngameInterstitial("trigger_ingame"));
    handler.IncrementCountersForTrigger("counter_gameplay", 1);
    EXPECT_TRUE(handler.IsCounterSatisfied(active.counters[0]));
    EXPECT_TRUE(handler.IsCounterSatisfied(active.counters[1]));
    EXPECT_TRUE(handler.CanShowIngameInterstitial("trigger_ingame"));
    EXPECT_FALSE(handler.CanShowIngameInterstitial("trigger_other")) << "not a show trigger";

    handler.firstGameInterstitialShown = true;
    EXPECT_FALSE(handler.IsCounterSatisfied(active.counters[0]));
    EXPECT_FALSE(handler.IsCounterSatisfied(active.counters[1])) << "every counter switches at once";
    handler.IncrementCountersForTrigger("counter_gameplay", 2);
    handler.IncrementCountersForTrigger("counter_menu", 2);
    EXPECT_TRUE(handler.CanShowIngameInterstitial("trigger_ingame"));
}

TEST_F(AdConfigHandlerTest, ASubConfigWithoutCountersAllowsAnIngameInterstitialAtEveryReturn) {
    AdConfigHandler& handler = Started(Groups(R"({"defaultConfig":{"showTriggers":["trigger_ingame"]}})"));
    // Goes through the steps of an interstitial being shown: reset the counters, set the flag,
    // count the next trigger. With no counters to fail, the answer is true in each round.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(handler.CanShowIngameInterstitial("trigger_ingame"));
        handler.ResetCountersOnIngameShow();
        handler.firstGameInterstitialShown = true;
        handler.IncrementCountersForTrigger("counter_gameplay", 1);
    }
}

TEST_F(AdConfigHandlerTest, AnUnsupportedOperatorFailsItsTestAndIsReportedAtEveryEvaluation) {
    AdConfigHandler& handler = Started(Groups(R"({"defaultConfig":{"showTriggers":["t"],"counters":[
        {"name":"a","firstCounter":1},{"name":"b","comparison":"=>"}]}})"));
    const Logger::Capture capture;
    // Counter a fails first at 0>=1. Both calls still reach b, one report each, which makes the
    // count 2; stopping at the first failure would give 0.
    EXPECT_FALSE(handler.AreAllCountersSatisfied());
    EXPECT_FALSE(handler.CanShowIngameInterstitial("t"));
    EXPECT_EQ(capture.Count("Unsupported op: =>"), 2) << "tested even after another counter failed";
    EXPECT_FALSE(AdConfigHandler::IsConditionSatisfied(1, std::nullopt, 1));
    EXPECT_TRUE(AdConfigHandler::IsConditionSatisfied(-1, "<", 0));
}

// Session is 1, below the 3 of candidate 0, so candidate 1 is active. Its counter_gameplay stands
// at 2 and is held against firstCounter, giving 2>=3 False; the disabled quiet is listed with 0<1
// True.
TEST_F(AdConfigHandlerTest, TheDebugTextShowsCandidatesTheActiveOneInColourItsCountersAndUnusedOnes) {
    engine::Prefs::SetString(AdConfigHandler::counterPrefsKey,
                             R"({"counters":{"old":{"name":"old","value":4,"sessionOnly":false}}})");
    AdConfigHandler& handler = Started(R"({"countryGroups":[{"countries":["en-US","all"],"subconfigs":[
        {"requiredCounters":[{"counterName":"session","value":3}]},
        {"entryEnabled":true,"showTriggers":["trigger_ingame"],"counters":[
            {"name":"counter_gameplay","triggers":["counter_gameplay","x"],"firstCounter":3,"counter":5},
            {"name":"quiet","enabled":false,"sessionOnly":true,"comparison":"<","firstCounter":1}]}]}]})");
    handler.IncrementCountersForTrigger("counter_gameplay", 2);
    // g marks a global counter and s a session-only one, e an enabled and !e a disabled one.
    // session is listed as unused though candidate 0 tests it, because the active
    // sub-configuration does not declare it as a counter.
    EXPECT_EQ(handler.GetDebugString(),
              "Subconfig locale: en-US,all\n"
              "\nSubconfig 0\n\\- session>=3\n"
              "<color=#EE4422>\nSubconfig 1 [Current]\n(No counters)\n</color>"
              "--------"
              "\nEntry enabled: True"
              "\nShow triggers: \n \\- trigger_ingame"
              "\n\nCurrent ingame conditions:"
              "\n[g][e]counter_gameplay 2>=3 -> False\n \\- Triggers: counter_gameplay,x"
              "\n[s][!e]quiet 0<1 -> True\n \\- Triggers: "
              "\nUnused counters:\n \\- [g]old 4\n \\- [g]session 1");
}

TEST_F(AdConfigHandlerTest, TheConfigurationComesFromTheDownloaderWhenAsked) {
    // Both parameters have to be set before Handler creates the downloader, which would otherwise
    // find no connection and be finished at once.
    AdParameters::current.waitForConfigUrl = true;
    AdParameters::current.isConnected = [] { return true; };
    engine::WebAnswers::Answer("https://ads.test/AdConfig.json",
                               engine::WebAnswer::Text(R"({"id":"remote"})", 200, 2));
    AdConfigHandler& handler = Handler(R"({"id":"stored"})");
    engine.RunFrames(5);
    EXPECT_FALSE(handler.IsConfigDownloaded()) << "waits for the address";

    handler.SetConfigUrl("https://ads.test/AdConfig.json");
    handler.StartDownloader();
    EXPECT_FALSE(handler.IsConfigDownloaded());
    engine.RunFrames(3);
    EXPECT_TRUE(handler.IsConfigDownloaded());
    EXPECT_EQ(handler.Config()->id.value_or(""), "stored") << "taken only when asked";
    // The handler keeps the configuration it took at creation until this call, so a finished
    // download does not by itself change the rules in use.
    handler.RefreshConfig();
    EXPECT_EQ(handler.Config()->id.value_or(""), "remote");

    // With the downloader gone the handler must not hold on to it: the pointer reads null, and the
    // download counts as not over, although it had finished.
    engine::CurrentWorld().DestroyImmediate(handler.Downloader()->gameObject());
    EXPECT_FALSE(handler.IsConfigDownloaded());
    EXPECT_EQ(handler.Downloader(), nullptr);
}

}  // namespace
