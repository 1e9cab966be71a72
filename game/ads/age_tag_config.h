#pragma once
// The age gate's configuration: whether the gate asks for an age, the age
// limits of the two request tags, the window's pre-selected date, the
// application's rating letter and the scenarios that pick the age the
// advert content filter is computed from.
//
// A document is read lower-cased as a whole: keys match the field names in
// any letter case, scenario values act as their lower-case form, unknown keys
// are skipped, and the rating letter is upper-cased again afterwards. A text
// that is not a JSON object, a field of the wrong type and a document without
// a rating letter do not read: the configuration in force must stay.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct AgeTagConfig {
    using Scenario = std::pair<std::string, std::string>;  // "age<rating" → "user_age"

    bool SystemEnabled = false;            // the window asks; the tags follow the stored age
    bool AutoComplete = false;             // the window opens with DefaultDate chosen
    int TagForChildDirectedTreatment = 0;  // age limit of the tag; -1: never tag
    int tag_for_under_age_of_consent = 0;  // age limit of the tag; -1: never tag
    std::string DefaultDate;               // "dd.MM.yyyy"
    int DefaultAge = 0;                    // the age of the scenario "custom_age"
    std::string ESRB;                      // "E", "E10+", "T", "M17+" or "AO", upper-case
    std::vector<Scenario> Scenarios;       // in the document's order

public:  // reading
    // The document read as above; none when it does not read.
    [[nodiscard]] static std::optional<AgeTagConfig> FromJson(std::string_view text);
    // The configuration in force when neither a download nor the cache gives one.
    [[nodiscard]] static AgeTagConfig BuiltInDefault();

public:  // queries
    // The scenario named for that comparison; none when the document has none.
    [[nodiscard]] std::optional<std::string> ScenarioFor(std::string_view comparison) const;
    // Every field, one a line, for the logs.
    [[nodiscard]] std::string ToDebug() const;
};
