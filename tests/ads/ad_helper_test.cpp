// The ads library's stored advert settings, read tolerantly and flushed when
// set; the age from a birth date; the scenario and the content filter the age
// gate stores; and the two optional request tags.

#include "game/ads/ad_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "game/ads/age_tag_manager.h"
#include "tests/ads/ads_test_support.h"

namespace {

using ContentFilter = AdHelper::AdContentFiltering;
using Mediation = AdHelper::MediationSource;

// Today is 15 March 2026 for every test here.
class AdHelperTest : public ::testing::Test {
protected:
    // The advert settings are static and outlive a fixture, so they are reset both before and
    // after a test. The built-in configuration goes in after the reset, as the known state that
    // the tests then modify.
    AdHelperTest() {
        ads_testing::ResetAdsStatics();
        AgeTagManager::currentConfig = AgeTagConfig::BuiltInDefault();
        AgeTagManager::isConfigSet = true;
    }
    ~AdHelperTest() override { ads_testing::ResetAdsStatics(); }
    // A birth date `age` years before today.
    static engine::DateTime BornYearsAgo(int age) { return {ads_testing::FixedToday::kYear - age, 3, 15}; }

    // Fixes the current date for as long as the fixture lives; the ages expected below would
    // otherwise drift as real time passes.
    ads_testing::FixedToday today;
};

TEST_F(AdHelperTest, EverySettingIsFlushedWhenSetAndReadBackTolerantly) {
    int saves = engine::Prefs::SaveCount();
    AdHelper::SetMediationSrc(Mediation::heyzap);
    AdHelper::SetAdContentFilteringVal(ContentFilter::PG);
    AdHelper::SetAppVersionNoAds({12, 15});
    // Each setter saves on its own, so three calls make three saves.
    EXPECT_EQ(engine::Prefs::SaveCount(), saves + 3);
    EXPECT_EQ(engine::Prefs::GetString("mediationSource"), "heyzap");
    EXPECT_EQ(engine::Prefs::GetString("adContentFiltering"), "PG");
    EXPECT_EQ(engine::Prefs::GetString("appVersionNoAds"), "12,15") << "no comma after the last code";
    EXPECT_EQ(AdHelper::MediationSrc(), Mediation::heyzap);
    EXPECT_EQ(AdHelper::AdContentFilteringVal(), ContentFilter::PG);
    EXPECT_EQ(AdHelper::AppVersionNoAds(), (std::vector<int>{12, 15}));

    struct Case {
        const char* name;
        const char* source;
        const char* filter;
        const char* versions;
        Mediation readSource;
        ContentFilter readFilter;  // PG: what the cache held
        std::vector<int> readVersions;
    };
    // The rows depend on their order, since an unreadable filter falls back to the last one read.
    // The first row still sees the PG set above, and the last sees the G from the row before it.
    // Filter names ignore case, so "ma" is MA, but source names do not, so "Heyzap" falls back to
    // adMob. In the version list, parts that are empty or no number are skipped: "12,x,,15" gives
    // 12 and 15.
    const Case cases[] = {
        {"a first run", "", "", "", Mediation::adMob, ContentFilter::PG, {}},
        {"a capitalised source, a lower-case filter",
         "Heyzap",
         "ma",
         "7",
         Mediation::adMob,
         ContentFilter::MA,
         {7}},
        {"an older build's trailing comma gains no version 0",
         "adMob",
         "None",
         "7,",
         Mediation::adMob,
         ContentFilter::None,
         {7}},
        {"an empty list written by an older build",
         "heyzap",
         "g",
         ",",
         Mediation::heyzap,
         ContentFilter::G,
         {}},
        {"a filter name that is none keeps the cached one",
         "adMob",
         "PG13",
         "12,x,,15",
         Mediation::adMob,
         ContentFilter::G,
         {12, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The texts are written straight to the settings, past the setters, so the cached filter
        // changes only when a row is read.
        engine::Prefs::SetString("mediationSource", c.source);
        engine::Prefs::SetString("adContentFiltering", c.filter);
        engine::Prefs::SetString("appVersionNoAds", c.versions);
        EXPECT_EQ(AdHelper::MediationSrc(), c.readSource);
        EXPECT_EQ(AdHelper::AdContentFilteringVal(), c.readFilter);
        EXPECT_EQ(AdHelper::AppVersionNoAds(), c.readVersions);
    }
    saves = engine::Prefs::SaveCount();
    // An empty list is stored as empty text and saved like any other, replacing the versions that
    // were there.
    AdHelper::SetAppVersionNoAds({});
    EXPECT_EQ(engine::Prefs::GetString("appVersionNoAds"), "");
    EXPECT_EQ(engine::Prefs::SaveCount(), saves + 1);
}

TEST_F(AdHelperTest, ABirthdayTodayCountsTheYearAndTomorrowDoesNot) {
    struct Case {
        const char* name;
        engine::DateTime born;
        int age;
    };
    // The day counts only within the birth month. Born on 1 April 2000 is still 25, although 1 is
    // less than 15, and born on 28 February 2000 is already 26, although 28 is more than 15.
    const Case cases[] = {
        {"birthday today", {2000, 3, 15}, 26},      {"birthday tomorrow", {2000, 3, 16}, 25},
        {"birthday yesterday", {2000, 3, 14}, 26},  {"a later month", {2000, 4, 1}, 25},
        {"an earlier month", {2000, 2, 28}, 26},    {"born yesterday", {2026, 3, 14}, 0},
        {"born on 29 February", {2004, 2, 29}, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AdHelper::DateToAge(c.born), c.age);
    }
}

TEST_F(AdHelperTest, TheStoredFilterFollowsTheRatingAndTheScenarios) {
    struct Case {
        const char* name;
        const char* rating;
        int age;
        ContentFilter filter;
        const char* lessScenario = "user_age";  // of "age<rating"
    };
    // The rating and the player's age pick a scenario, and the scenario gives the age that is
    // turned into a filter. For T at 6 the user's own age applies and gives G, while at 40 the
    // rating's age applies and gives T, not MA. For M17+ at 15 the custom age of 21 gives MA,
    // where the player's own age would give T. For AO at 10 the fallback age of 3 gives G, where
    // 10 would give PG.
    const Case cases[] = {
        {"E, a baby", "E", 0, ContentFilter::G},
        {"E, a child", "E", 9, ContentFilter::G},
        {"E, an adult", "E", 40, ContentFilter::G},
        {"T, 6", "T", 6, ContentFilter::G},
        {"T, 7", "T", 7, ContentFilter::PG},
        {"T, 11", "T", 11, ContentFilter::PG},
        {"T, 12", "T", 12, ContentFilter::T},
        {"T, 13 takes the rating", "T", 13, ContentFilter::T},
        {"T, 40 takes the rating", "T", 40, ContentFilter::T},
        {"M17+, a custom age of 21 for younger players", "M17+", 15, ContentFilter::MA, "custom_age"},
        {"an unknown scenario gives 3", "AO", 10, ContentFilter::G, "nobody"},
        {"an unknown rating counts as E", "X", 40, ContentFilter::G},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AgeTagConfig& config = AgeTagManager::currentConfig;
        // Each row starts from the defaults again, or the rating and scenario of the row before
        // would carry over.
        config = AgeTagConfig::BuiltInDefault();
        config.ESRB = c.rating;
        // Only the scenario for players younger than the rating is replaced; those at or above it
        // keep the built-in one.
        config.Scenarios[0].second = c.lessScenario;
        AdHelper::SetAgeFilter(BornYearsAgo(c.age));
        // The stored age is the player's real one even where the filter comes from another: the
        // M17+ row stores 15 while its filter is based on 21.
        EXPECT_EQ(AgeTagManager::GetAge(), c.age);
        EXPECT_EQ(AdHelper::AdContentFilteringVal(), c.filter);
    }
}

TEST_F(AdHelperTest, AgesMapToTheFourFiltersAndNeverToNone) {
    // The pairs 6 and 7, 11 and 12, 15 and 16 sit on either side of the three limits. An age of -1
    // gets the strictest filter, G.
    const std::pair<int, ContentFilter> cases[] = {
        {-1, ContentFilter::G}, {6, ContentFilter::G},  {7, ContentFilter::PG},  {11, ContentFilter::PG},
        {12, ContentFilter::T}, {15, ContentFilter::T}, {16, ContentFilter::MA}, {99, ContentFilter::MA}};
    for (const auto& [age, filter] : cases) {
        SCOPED_TRACE(age);
        EXPECT_EQ(AdHelper::AgeToAdmobFilter(age), filter);
    }
}

TEST_F(AdHelperTest, TheTagsFollowTheStoredAgeWhileTheGateIsOn) {
    struct Case {
        const char* name;
        bool gate;
        int limit;
        std::optional<int> storedAge;
        std::optional<bool> tag;
    };
    // The tag has three states, and an empty optional is not the same as false. It is empty when
    // the gate is off or the limit is -1. Otherwise it is true up to and including the limit, so
    // 13 is tagged and 14 is not. An age that was never stored counts as tagged.
    const Case cases[] = {
        {"at the limit", true, 13, 13, true},         {"above it", true, 13, 14, false},
        {"no age yet", true, 13, std::nullopt, true}, {"an age of 0", true, 13, 0, true},
        {"never tag", true, -1, 5, std::nullopt},     {"the gate off", false, 13, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The age is kept in the settings, so without this the row with no age would still find
        // the 14 of the row before.
        engine::Prefs::DeleteAll();
        if (c.storedAge) AgeTagManager::SetAge(*c.storedAge);
        AgeTagConfig& config = AgeTagManager::currentConfig;
        config.SystemEnabled = c.gate;
        // Each tag has its own limit: the other one never tags.
        config.TagForChildDirectedTreatment = c.limit;
        config.tag_for_under_age_of_consent = -1;
        EXPECT_EQ(AdHelper::GetTagForChildDirectedTreatmentVal(), c.tag);
        EXPECT_EQ(AdHelper::Gettag_for_under_age_of_consentVal(), std::nullopt);
        // The limits are now exchanged and the checks repeated, which shows that neither tag reads
        // the other's limit.
        config.tag_for_under_age_of_consent = c.limit;
        config.TagForChildDirectedTreatment = -1;
        EXPECT_EQ(AdHelper::Gettag_for_under_age_of_consentVal(), c.tag);
        EXPECT_EQ(AdHelper::GetTagForChildDirectedTreatmentVal(), std::nullopt);
    }
}

TEST_F(AdHelperTest, ConnectivityIsTheParametersTest) {
    EXPECT_FALSE(AdHelper::IsConnected()) << "without a test";
    for (const bool connected : {true, false}) {
        // The test is stored in a static and called later, so the lambda copies the flag instead
        // of referring to the loop variable.
        AdParameters::current.isConnected = [connected] { return connected; };
        EXPECT_EQ(AdHelper::IsConnected(), connected);
    }
}

}  // namespace
