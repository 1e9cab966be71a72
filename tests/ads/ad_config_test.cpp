// The advert configuration's text form: documents read and written back in
// the stored (compact) form, the reads that fail whole, and the comparison
// operators of conditions and counters.

#include "game/ads/ad_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/json_fields.h"
#include "game/ads/logger.h"
#include "tests/ads/ads_test_support.h"

namespace {

// Pins down the JSON form of the advert configuration in both directions: what a document reads
// as, what text is written back, and which documents are refused. The expected texts are put
// together from kSub, kGroup and Top, which spell out the defaults in the order the writer puts
// the keys, so a new key or another default has to be entered there too. The last tests cover the
// comparison operators, first on bare numbers and then through conditions read from a document.
const std::string kSub = R"({"requiredCounters":[],"entryEnabled":false,"showTriggers":[],"counters":[]})";
const std::string kGroup = R"({"countries":["all"],"subconfigs":[],"defaultConfig":)" + kSub + "}";

// The top level with every default but the given groups and leading fields.
std::string Top(const std::string& lead, const std::string& groups = "[]", int remoteTimeout = 5) {
    // The lead goes in straight after the brace and has to bring its own trailing comma, as the id
    // entries below do, or the result is not valid JSON.
    return "{" + lead + R"("remoteConfigUrl":null,"mediationSwitch":null,"appVersionNoAds":[],)" +
           R"("maxAdContentRating":null,"remoteTimeout":)" + std::to_string(remoteTimeout) +
           R"(,"snrTimeout":5,"snrIngameTimeout":5,"snrRewardedTimeout":5,"customPrefsTimeout":60,)" +
           R"("countryGroups":)" + groups + "}";
}

class AdConfigTest : public ::testing::Test {
protected:
    AdConfigTest() { ads_testing::ResetAdsStatics(); }
    ~AdConfigTest() override { ads_testing::ResetAdsStatics(); }
};

TEST_F(AdConfigTest, DocumentsRoundTripThroughTheStoredForm) {
    struct Case {
        const char* name;
        std::string document;
        std::string stored;
    };
    // The texts are compared byte for byte, so key order counts. RemoteTimeout with a capital is
    // an unknown key and leaves the 5, while -3 is taken as it is, without a range check. The
    // operator => also survives reading and writing; it is refused only when a comparison is made.
    const Case cases[] = {
        {"{} is all defaults", "{}", Top(R"("id":null,)")},
        {"unknown and wrongly cased keys are dropped", R"({"comment":"x","RemoteTimeout":9,"id":"v1"})",
         Top(R"("id":"v1",)")},
        {"a present number replaces its default, out of range or not", R"({"remoteTimeout":-3})",
         Top(R"("id":null,)", "[]", -3)},
        {"a group without keys serves all and has an empty default", R"({"countryGroups":[{}]})",
         Top(R"("id":null,)", "[" + kGroup + "]")},
        {"no countries serves none; a null default is none",
         R"({"countryGroups":[{"countries":[],"defaultConfig":null}]})",
         Top(R"("id":null,)", R"([{"countries":[],"subconfigs":[],"defaultConfig":null}])")},
        {"nested records fill their own defaults",
         R"({"countryGroups":[{"countries":["en-GB"],"subconfigs":[{"requiredCounters":[{}],)"
         R"("counters":[{"name":"games","triggers":["counter_gameplay"],"comparison":"=>"}]}]}]})",
         Top(R"("id":null,)",
             R"([{"countries":["en-GB"],"subconfigs":[{"requiredCounters":[{"counterName":"new","value":0,)"
             R"("condition":">="}],"entryEnabled":false,"showTriggers":[],"counters":[{"enabled":true,)"
             R"("name":"games","triggers":["counter_gameplay"],"firstCounter":0,"counter":0,)"
             R"("resetOnShow":false,"resetOnEntryShow":false,"sessionOnly":false,"comparison":"=>",)"
             R"("decrementedByRewardedVideo":false}]}],"defaultConfig":)" +
                 kSub + "}]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AdConfig config = AdConfig::FromJson(c.document);
        EXPECT_EQ(config.ToJson(false), c.stored);
        EXPECT_EQ(AdConfig::FromJson(c.stored).ToJson(false), c.stored)
            << "the stored form reads back as itself";
        // Compared as parsed values, because the pretty form differs in white space.
        EXPECT_EQ(engine::ParseJson(config.ToJson(true)), engine::ParseJson(c.stored));
    }
}

TEST_F(AdConfigTest, TheEmptyDocumentHasTheStartUpDefaults) {
    const AdConfig config = AdConfig::FromJson("{}");
    EXPECT_EQ(config.remoteTimeout, 5);
    EXPECT_EQ(config.customPrefsTimeout, 60);
    EXPECT_FALSE(config.HasConfigUrl());
    EXPECT_TRUE(config.countryGroups.empty());
    EXPECT_FALSE(AdConfig::FromJson(R"({"remoteConfigUrl":""})").HasConfigUrl());
    EXPECT_TRUE(AdConfig::FromJson(R"({"remoteConfigUrl":"https://a.test/c"})").HasConfigUrl());
    EXPECT_NE(config.ToJson(true).find("\n  \"remoteTimeout\": 5"), std::string::npos) << "the pretty form";
}

TEST_F(AdConfigTest, AValueOfTheWrongTypeFailsTheWholeRead) {
    // Null passes only where the key allows it, as defaultConfig does; remoteTimeout,
    // appVersionNoAds and triggers refuse it. 5.5 is not rounded, 3000000000 does not fit a 32-bit
    // int, and a wrong type deep inside a group fails the document instead of leaving a default.
    const char* const documents[] = {
        "null",
        "[]",
        "7",
        R"("{}")",
        "{",
        R"({"remoteTimeout":"5"})",
        R"({"remoteTimeout":5.5})",
        R"({"remoteTimeout":3000000000})",
        R"({"remoteTimeout":null})",
        R"({"appVersionNoAds":null})",
        R"({"id":5})",
        R"({"countryGroups":{}})",
        R"({"countryGroups":[{"countries":"all"}]})",
        R"({"countryGroups":[{"subconfigs":[{"entryEnabled":1}]}]})",
        R"({"countryGroups":[{"defaultConfig":{"counters":[{"triggers":null}]}}]})",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        // One exception type covers broken JSON and wrong types alike, so a caller needs a single
        // catch. The cast marks the result as unused on purpose.
        EXPECT_THROW((void)AdConfig::FromJson(document), AdConfigError);
    }
}

TEST_F(AdConfigTest, SixOperatorsCompareTheCounterOnTheLeft) {
    struct Case {
        std::optional<std::string> op;
        int left;
        int right;
        bool holds;
    };
    const Case cases[] = {
        {">", 3, 2, true},   {">", 2, 2, false},          {">=", 2, 2, true}, {">=", 1, 2, false},
        {"<=", 2, 2, true},  {"<=", 3, 2, false},         {"==", 2, 2, true}, {"==", 1, 2, false},
        {"!=", 1, 2, true},  {"!=", 2, 2, false},         {"<", 1, 2, true},  {"<", 2, 2, false},
        {"=>", 5, 2, false}, {std::nullopt, 5, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op.value_or("none") + " " + std::to_string(c.left) + " " + std::to_string(c.right));
        const Logger::Capture capture;
        EXPECT_EQ(AdConfig::Compare(c.left, c.op, c.right), c.holds);
        // No operator and an unknown one both give false and one report; without an operator
        // nothing follows the colon.
        const bool known = c.op && *c.op != "=>";
        EXPECT_EQ(capture.Count("Unsupported op: " + c.op.value_or("")), known ? 0 : 1);
    }
}

TEST_F(AdConfigTest, AConditionTestsTheStoredValueAndReadsAsOneWord) {
    const AdConfig config = AdConfig::FromJson(
        R"({"countryGroups":[{"subconfigs":[{"requiredCounters":[{"counterName":"session","value":3},)"
        R"({"counterName":"games","value":2,"condition":"<"}]}]}]})");
    const auto& conditions = config.countryGroups.at(0).subconfigs.at(0).requiredCounters;
    // The first condition names no operator and gets the default >=, so it needs 3 or more, and
    // 0>=3 fails. The second holds at 0 by 0<2, which lets a rule apply before its counter exists.
    EXPECT_EQ(conditions[0].ToString(), "session>=3");
    EXPECT_EQ(conditions[1].ToString(), "games<2");
    EXPECT_TRUE(conditions[0].Holds(3));
    EXPECT_FALSE(conditions[0].Holds(0)) << "a counter never made reads 0";
    EXPECT_TRUE(conditions[1].Holds(0));
}

}  // namespace
