#pragma once
// A key-value set of texts: the store behind the tuning values
// (ModificatorsManager) and the project parameters (ParameterManager). Values
// stay texts; the managers' typed getters parse them when asked.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Vexmo::ProjectPluginParameters {

class ParameterConfig {
public:
    // Sorted by key, so the debug text and the JSON form come out the same on every run.
    using Parameters = std::map<std::string, std::string, std::less<>>;
    using KeyPredicate = std::function<bool(const std::string& key)>;

    ParameterConfig() = default;
    explicit ParameterConfig(Parameters values) : parameters(std::move(values)) {}

public:  // lookups
    // A missing key throws std::out_of_range naming it.
    [[nodiscard]] const std::string& Get(std::string_view key) const;
    // The value of key, or none; the pointer holds until the set changes.
    [[nodiscard]] const std::string* Find(std::string_view key) const noexcept;
    // The entries whose key passes; none for an empty predicate.
    [[nodiscard]] Parameters GetAll(const KeyPredicate& predicate) const;
    // A tab, the key, ": ", the value and a line break per entry.
    [[nodiscard]] std::string GetDebugString() const;

public:  // commands
    void SetParams(Parameters values) { parameters = std::move(values); }

public:  // the JSON form: {"parameters": {"key": "value", ...}}
    // A text without "parameters" gives an empty set; a text that is not JSON
    // throws engine::JsonError.
    [[nodiscard]] static ParameterConfig FromJson(std::string_view text);
    // Indented.
    [[nodiscard]] std::string ToJson() const;

public:
    Parameters parameters;
};

// The typed readings the managers share. Whole numbers take blanks around
// them and a sign; decimals a point whatever the device's settings. A text
// that does not parse reads 0.
[[nodiscard]] int IntValue(std::string_view text) noexcept;
[[nodiscard]] float FloatValue(std::string_view text) noexcept;
// Exactly "YES" or "true".
[[nodiscard]] bool BoolValue(std::string_view text) noexcept;

}  // namespace Vexmo::ProjectPluginParameters
