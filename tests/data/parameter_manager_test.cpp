// The project parameters: the JSON resource chosen by platform short name,
// its typed getters and its JSON form.

#include "game/data/parameter_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/json_fields.h"
#include "tests/data/data_test_support.h"

namespace {

using Vexmo::ProjectPluginParameters::ParameterConfig;
using Vexmo::ProjectPluginParameters::ParameterManager;

// Drives the parameter manager through resources written to a test folder. The fixture clears the
// instance and names the platform "tst", a test then writes the JSON for that platform, and the
// first Instance() call loads it. This order matters, and a test that changes the resource later
// has to reset the manager before the next use. The last test works on ParameterConfig alone,
// without the manager or resources.
class ParameterManagerTest : public ::testing::Test {
protected:
    ParameterManagerTest() {
        ParameterManager::ResetForTesting();
        folders.Resource("project-plugin-params-current.txt", "tst");
    }
    ~ParameterManagerTest() override { ParameterManager::ResetForTesting(); }
    void Parameters(const std::string& json) const {
        folders.Resource("project-plugin-params-config-tst.json", json);
    }

    data_testing::Folders folders;
};

// The second resource has a name without a platform part. Its key must stay unknown, which shows
// that it is neither merged in nor used as a fallback.
TEST_F(ParameterManagerTest, AnswersTheKeysOfItsPlatformsResourceOnly) {
    Parameters(R"({"parameters": {"ad_tag_url": "https://config.example.com/age-gate.json"}})");
    folders.Resource("project-plugin-params-config-.json", R"({"parameters": {"ads_admob_fs_entry": "x"}})");
    const ParameterManager& parameters = ParameterManager::Instance();
    EXPECT_EQ(parameters.Get("ad_tag_url"), "https://config.example.com/age-gate.json");
    EXPECT_THROW((void)parameters.Get("ads_admob_fs_entry"), std::out_of_range);
    EXPECT_THROW((void)parameters.GetInt("ads_admob_fs_entry"), std::out_of_range);
    EXPECT_THROW((void)parameters.GetBool("ads_admob_fs_entry"), std::out_of_range);
}

// A value that cannot be parsed gives 0 or false, whereas the missing keys of the test above
// throw. The filter drops ads_admob_fs_video, which lacks the prefix, and a null filter selects
// nothing.
TEST_F(ParameterManagerTest, GetAllTakesTheKeysThatPassAndTypedGettersParse) {
    Parameters(R"({"parameters": {"apprater_enabled": "YES", "apprater_not_now_never_show": "12",
                                  "ads_admob_fs_video": "unit", "apprater_link": "not a number"}})");
    const ParameterManager& parameters = ParameterManager::Instance();
    const auto rater = parameters.GetAll([](const std::string& key) { return key.starts_with("apprater_"); });
    EXPECT_EQ(rater, (ParameterConfig::Parameters{{"apprater_enabled", "YES"},
                                                  {"apprater_link", "not a number"},
                                                  {"apprater_not_now_never_show", "12"}}));
    EXPECT_TRUE(parameters.GetAll(nullptr).empty());
    EXPECT_EQ(parameters.GetInt("apprater_not_now_never_show"), 12);
    EXPECT_EQ(parameters.GetInt("apprater_link"), 0);
    EXPECT_TRUE(parameters.GetBool("apprater_enabled"));
    EXPECT_FALSE(parameters.GetBool("apprater_link"));
}

// Separates three outcomes: a config with no entries, an exception from Instance() itself, and an
// instance without a config whose getters throw.
TEST_F(ParameterManagerTest, ResourceFaults) {
    {
        SCOPED_TRACE("a text without \"parameters\" gives an empty set");
        Parameters(R"({"other": {"a": "b"}})");
        EXPECT_TRUE(ParameterManager::Instance().currentConfig()->parameters.empty());
    }
    {
        SCOPED_TRACE("a text that is not JSON fails the first use");
        ParameterManager::ResetForTesting();
        // Both braces stay open, so the text ends in the middle of an object.
        Parameters(R"({"parameters": {)");
        EXPECT_THROW((void)ParameterManager::Instance(), engine::JsonError);
    }
    {
        SCOPED_TRACE("a missing resource leaves no config");
        // Needed so that the next Instance() call looks for the resource after it has been
        // removed.
        ParameterManager::ResetForTesting();
        std::filesystem::remove(engine::Resources::ContentRoot() / "project-plugin-params-config-tst.json");
        const ParameterManager& parameters = ParameterManager::Instance();
        EXPECT_FALSE(parameters.currentConfig().has_value());
        EXPECT_THROW((void)parameters.Get("ad_tag_url"), std::logic_error);
    }
}

// The entries go in as b, a and come out as a, b in both texts, so the output is ordered by key
// and does not depend on the order of insertion.
TEST(ParameterConfig, JsonFormRoundTripsAndDebugTextListsEveryEntry) {
    const ParameterConfig config(ParameterConfig::Parameters{{"b", "2"}, {"a", "x y"}});
    EXPECT_EQ(config.ToJson(), "{\n  \"parameters\": {\n    \"a\": \"x y\",\n    \"b\": \"2\"\n  }\n}");
    EXPECT_EQ(ParameterConfig::FromJson(config.ToJson()).parameters, config.parameters);
    EXPECT_EQ(config.GetDebugString(), "\ta: x y\n\tb: 2\n");

    ParameterConfig replaced = config;
    // The new set replaces the old one: "c" is found and "a" is gone. The change is made on a
    // copy, which leaves config as it was.
    replaced.SetParams({{"c", "3"}});
    EXPECT_EQ(replaced.Get("c"), "3");
    EXPECT_THROW((void)replaced.Get("a"), std::out_of_range);
}

}  // namespace
