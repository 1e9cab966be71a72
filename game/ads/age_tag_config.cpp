#include "game/ads/age_tag_config.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/strings.h"

namespace {

using Json = nlohmann::ordered_json;

// A field of the wrong type makes the whole document unreadable, as a
// half-read configuration would switch the gate by accident.
struct Unreadable {};

bool ReadBool(const Json& value) {
    if (!value.is_boolean()) throw Unreadable{};
    return value.get<bool>();
}

int ReadInt(const Json& value) {
    if (!value.is_number_integer()) throw Unreadable{};
    const auto number = value.get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw Unreadable{};
    return static_cast<int>(number);
}

// A null text is no text.
std::string ReadText(const Json& value) {
    if (value.is_null()) return {};
    if (!value.is_string()) throw Unreadable{};
    return value.get<std::string>();
}

std::vector<AgeTagConfig::Scenario> ReadScenarios(const Json& value) {
    std::vector<AgeTagConfig::Scenario> scenarios;
    if (value.is_null()) return scenarios;
    if (!value.is_object()) throw Unreadable{};
    for (const auto& [key, scenario] : value.items()) scenarios.emplace_back(key, ReadText(scenario));
    return scenarios;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::optional<AgeTagConfig> AgeTagConfig::FromJson(std::string_view text) {
    const Json document = Json::parse(engine::ToLower(text), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    AgeTagConfig config;
    bool hasRating = false;
    try {
        // The document is lower-case: so are its keys, whatever they were.
        for (const auto& [key, value] : document.items()) {
            if (key == "systemenabled") {
                config.SystemEnabled = ReadBool(value);
            } else if (key == "autocomplete") {
                config.AutoComplete = ReadBool(value);
            } else if (key == "tagforchilddirectedtreatment") {
                config.TagForChildDirectedTreatment = ReadInt(value);
            } else if (key == "tag_for_under_age_of_consent") {
                config.tag_for_under_age_of_consent = ReadInt(value);
            } else if (key == "defaultdate") {
                config.DefaultDate = ReadText(value);
            } else if (key == "defaultage") {
                config.DefaultAge = ReadInt(value);
            } else if (key == "esrb") {
                hasRating = value.is_string();
                config.ESRB = engine::ToUpper(ReadText(value));
            } else if (key == "scenarios") {
                config.Scenarios = ReadScenarios(value);
            }
        }
    } catch (const Unreadable&) {
        return std::nullopt;
    }
    // Every reader of the configuration takes its rating letter: a document
    // without one is not a configuration.
    if (!hasRating) return std::nullopt;
    return config;
}

AgeTagConfig AgeTagConfig::BuiltInDefault() {
    AgeTagConfig config;
    config.SystemEnabled = true;
    // A pre-selected date would let a player who only taps confirm be stored
    // as born on it (about 125 years old, so never tagged as a child): without
    // a configuration of its own, the window opens blank. A downloaded one may
    // still ask for a pre-selection.
    config.AutoComplete = false;
    config.TagForChildDirectedTreatment = 13;
    config.tag_for_under_age_of_consent = 13;
    config.DefaultAge = 21;
    config.DefaultDate = "01.01.1900";
    config.ESRB = "E";
    config.Scenarios = {
        {"age<rating", "user_age"}, {"age=rating", "user_age"}, {"age>rating", "content_rating"}};
    return config;
}

std::optional<std::string> AgeTagConfig::ScenarioFor(std::string_view comparison) const {
    for (const auto& [key, scenario] : Scenarios) {
        if (key == comparison) return scenario;
    }
    return std::nullopt;
}

std::string AgeTagConfig::ToDebug() const {
    std::string text = std::string("SystemEnabled: ") + TrueFalse(SystemEnabled);
    text += std::string("\nAutoComplete: ") + TrueFalse(AutoComplete);
    text += "\nTagForChildDirectedTreatment: " + std::to_string(TagForChildDirectedTreatment);
    text += "\ntag_for_under_age_of_consent: " + std::to_string(tag_for_under_age_of_consent);
    text += "\nDefaultDate: " + DefaultDate;
    text += "\nDefaultAge: " + std::to_string(DefaultAge);
    text += "\nESRB" + ESRB + "\n";
    for (size_t i = 0; i < Scenarios.size(); ++i) {
        if (i > 0) text += ";\n";
        text += Scenarios[i].first + "=" + Scenarios[i].second;
    }
    return text;
}
