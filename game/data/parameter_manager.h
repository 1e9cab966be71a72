#pragma once
// The project parameters: per-build settings of the in-house modules (advert
// unit ids, the app rater's values), read once from the built-in JSON
// resource "project-plugin-params-config-" + the platform's short name (the
// text of the resource "project-plugin-params-current").

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/parameter_config.h"

namespace Vexmo::ProjectPluginParameters {

class ParameterManager {
public:
    static constexpr std::string_view ResourceConfigPath = "project-plugin-params-config-";
    static constexpr std::string_view ResourceCurrentPlatformPath = "project-plugin-params-current";
    static constexpr std::string_view kLogTag = "[ParameterManager] ";

public:  // the instance, made on first use; a resource that is not JSON throws engine::JsonError
    [[nodiscard]] static ParameterManager& Instance();
    // Forgets the instance, so that the next use loads again.
    static void ResetForTesting() noexcept;

public:  // loading
    // None when the resource is missing.
    [[nodiscard]] static std::optional<ParameterConfig> LoadConfig();
    [[nodiscard]] static std::string GetCurrentPlatformString();

public:  // lookups; a missing key throws std::out_of_range
    [[nodiscard]] const std::string& Get(std::string_view key) const;
    [[nodiscard]] int GetInt(std::string_view key) const;
    [[nodiscard]] bool GetBool(std::string_view key) const;
    [[nodiscard]] ParameterConfig::Parameters GetAll(const ParameterConfig::KeyPredicate& predicate) const;
    [[nodiscard]] const std::optional<ParameterConfig>& currentConfig() const noexcept { return config; }

private:
    ParameterManager();
    [[nodiscard]] const ParameterConfig& Config() const;

    std::optional<ParameterConfig> config;  // none when the resource is missing

    static inline std::unique_ptr<ParameterManager> instance;
};

}  // namespace Vexmo::ProjectPluginParameters
