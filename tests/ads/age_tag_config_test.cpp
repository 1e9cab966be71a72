// The age gate's configuration document: read lower-cased with keys in any
// letter case, unknown keys skipped, the rating letter upper-cased again; a
// document that does not read, a wrong type and a missing rating letter
// refused whole; the built-in default and the debug text.

#include "game/ads/age_tag_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/ads/age_tag_manager.h"

namespace {

TEST(AgeTagConfigTest, KeysInAnyLetterCaseFillTheFieldsAndTheRatingIsHeldUpperCase) {
    // The text mixes key spellings on purpose, and the values come lower-cased out of the read,
    // which is why "m17+" has to be put back to "M17+" before the rating letters can match it.
    const std::optional<AgeTagConfig> config = AgeTagConfig::FromJson(R"({
        "SYSTEMENABLED": true, "autoComplete": true, "TagForChildDirectedTreatment": 12,
        "Tag_For_Under_Age_Of_Consent": -1, "DefaultDate": "05.06.2001", "defaultage": 30,
        "esrb": "m17+", "Comment": "ignored", "Scenarios": {"AGE<RATING": "Custom_Age", "age>rating": "USER_AGE"}})");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->SystemEnabled);
    EXPECT_TRUE(config->AutoComplete);
    // No range is enforced on the two age limits: 12 and even -1 come through as written.
    EXPECT_EQ(config->TagForChildDirectedTreatment, 12);
    EXPECT_EQ(config->tag_for_under_age_of_consent, -1);
    EXPECT_EQ(config->DefaultDate, "05.06.2001");
    EXPECT_EQ(config->DefaultAge, 30);
    EXPECT_EQ(config->ESRB, "M17+");
    EXPECT_EQ(config->ScenarioFor("age<rating"), "custom_age") << "scenario values act lower-cased";
    EXPECT_EQ(config->ScenarioFor("age>rating"), "user_age");
    // A scenario the document leaves out stays absent. It is not filled in from the built-in
    // default, which would answer "user_age" here.
    EXPECT_EQ(config->ScenarioFor("age=rating"), std::nullopt);
}

TEST(AgeTagConfigTest, DocumentsThatDoNotReadAreRefusedWhole) {
    struct Case {
        const char* name;
        const char* text;
        bool reads;
    };
    // Only ESRB is required, and it has to be a string: an empty one passes, null does not. Each
    // other field may be absent, but once present with a wrong type it sinks the whole document,
    // even beside a good rating.
    const Case cases[] = {
        {"the smallest configuration", R"({"ESRB":"T"})", true},
        {"an empty rating letter", R"({"ESRB":""})", true},
        {"not JSON", R"({"ESRB":)", false},
        {"empty", "", false},
        {"not an object", R"(["ESRB","T"])", false},
        {"null", "null", false},
        {"no rating letter", R"({"SystemEnabled":false,"DefaultAge":21})", false},
        {"a null rating letter", R"({"ESRB":null})", false},
        {"a switch as text", R"({"ESRB":"E","SystemEnabled":"yes"})", false},
        {"an age limit as a fraction", R"({"ESRB":"E","TagForChildDirectedTreatment":12.5})", false},
        {"an age beyond an int", R"({"ESRB":"E","DefaultAge":99999999999})", false},
        {"scenarios as a list", R"({"ESRB":"E","Scenarios":["user_age"]})", false},
        {"a scenario as a number", R"({"ESRB":"E","Scenarios":{"age<rating":3}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal has to come back as an empty optional; an exception leaving FromJson would
        // fail the test as well.
        EXPECT_EQ(AgeTagConfig::FromJson(c.text).has_value(), c.reads);
    }
}

TEST(AgeTagConfigTest, TheBuiltInDefaultGatesAtThirteenAndOpensTheWindowBlank) {
    const AgeTagConfig config = AgeTagConfig::BuiltInDefault();
    EXPECT_TRUE(config.SystemEnabled);
    EXPECT_FALSE(config.AutoComplete) << "a player who only taps confirm must not be stored as born in 1900";
    EXPECT_EQ(config.TagForChildDirectedTreatment, 13);
    EXPECT_EQ(config.tag_for_under_age_of_consent, 13);
    EXPECT_EQ(config.DefaultAge, 21);
    EXPECT_EQ(config.ESRB, "E");
    // The rating follows its label with no separator, so "E" prints as "ESRBE". Scenarios are
    // joined by ";" and a line break, with nothing after the last one.
    EXPECT_EQ(config.ToDebug(),
              "SystemEnabled: True\nAutoComplete: False\nTagForChildDirectedTreatment: 13\n"
              "tag_for_under_age_of_consent: 13\nDefaultDate: 01.01.1900\nDefaultAge: 21\nESRBE\n"
              "age<rating=user_age;\nage=rating=user_age;\nage>rating=content_rating");
    // A value-initialised config has no scenarios, so the text stops right after the line break of
    // the rating line.
    EXPECT_EQ(AgeTagConfig{}.ToDebug(),
              "SystemEnabled: False\nAutoComplete: False\nTagForChildDirectedTreatment: 0\n"
              "tag_for_under_age_of_consent: 0\nDefaultDate: \nDefaultAge: 0\nESRB\n");
}

TEST(AgeTagConfigTest, EachRatingLetterHasItsAge) {
    struct Case {
        const char* letter;
        std::optional<int> age;
    };
    // The lookup is exact and case-sensitive: "e" and "M" have no age. A document's "e" still
    // works because FromJson turns it into "E". The optional keeps E's age of 0 apart from an
    // unknown letter.
    const Case cases[] = {{"E", 0},   {"E10+", 10},        {"T", 13},           {"M17+", 17},
                          {"AO", 18}, {"e", std::nullopt}, {"M", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(AgeTagManager::esrbToAge(c.letter), c.age);
    }
}

}  // namespace
