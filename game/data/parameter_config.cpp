/*
 * Implements the text store shared by the two managers: lookups on a sorted map, conversion to and
 * from JSON, and lenient parsing of values. The parsing functions stand apart from the class, so a
 * manager first fetches a text with Get, which may throw, and then converts it, which falls back
 * to a default.
 */
#include "game/data/parameter_config.h"

#include <stdexcept>

#include "engine/base/json_fields.h"
#include "engine/base/parse.h"

// Must come before FromJson and ToJson below, which use this mapping. The string is the key in the
// JSON text, so changing it would stop existing resources from filling the map.
template <>
struct engine::JsonFields<Vexmo::ProjectPluginParameters::ParameterConfig> {
    static constexpr auto fields = std::make_tuple(
        engine::Field("parameters", &Vexmo::ProjectPluginParameters::ParameterConfig::parameters));
};

namespace Vexmo::ProjectPluginParameters {

const std::string& ParameterConfig::Get(std::string_view key) const {
    const auto found = parameters.find(key);
    if (found == parameters.end()) {
        throw std::out_of_range("The given key '" + std::string(key) +
                                "' was not present in the dictionary.");
    }
    return found->second;
}

const std::string* ParameterConfig::Find(std::string_view key) const noexcept {
    // Searches with the string_view itself; the map's transparent std::less<> spares building a
    // std::string.
    const auto found = parameters.find(key);
    return found == parameters.end() ? nullptr : &found->second;
}

ParameterConfig::Parameters ParameterConfig::GetAll(const KeyPredicate& predicate) const {
    Parameters passing;
    // Calling an empty std::function would throw std::bad_function_call.
    if (!predicate) return passing;
    for (const auto& [key, value] : parameters) {
        if (predicate(key)) passing.emplace(key, value);
    }
    return passing;
}

std::string ParameterConfig::GetDebugString() const {
    std::string text;
    for (const auto& [key, value] : parameters)
        text.append("\t").append(key).append(": ").append(value).append("\n");
    return text;
}

ParameterConfig ParameterConfig::FromJson(std::string_view text) {
    return engine::FromJson<ParameterConfig>(text);
}

std::string ParameterConfig::ToJson() const {
    return engine::ToJson(*this, engine::JsonStyle::Pretty);
}

int IntValue(std::string_view text) noexcept {
    return engine::TryParseInt(text).value_or(0);
}

float FloatValue(std::string_view text) noexcept {
    return engine::TryParseFloat(text).value_or(0.0f);
}

// The comparison is case-sensitive: "yes", "True" and "1" all read false.
bool BoolValue(std::string_view text) noexcept {
    return text == "YES" || text == "true";
}

}  // namespace Vexmo::ProjectPluginParameters
