/*
 * Loads the project parameters from a JSON resource on first use and answers lookups from them.
 * The platform name completes the resource path, FromJson fills `config`, and the getters go
 * through Config and then parse the text. No stored copy is consulted, so the values stay the same
 * until the instance is reset.
 */
#include "game/data/parameter_manager.h"

#include <stdexcept>

#include "engine/core/resources.h"
#include "game/core/static_reset.h"

namespace Vexmo::ProjectPluginParameters {

ParameterManager::ParameterManager() : config(LoadConfig()) {}

ParameterManager& ParameterManager::Instance() {
    // Assigned only after construction succeeds, so a JSON error leaves no instance and the next
    // call loads again.
    if (!instance) instance = std::unique_ptr<ParameterManager>(new ParameterManager());
    return *instance;
}

void ParameterManager::ResetForTesting() noexcept {
    instance.reset();
}

std::string ParameterManager::GetCurrentPlatformString() {
    const auto resource = engine::Resources::LoadText(ResourceCurrentPlatformPath);
    return resource ? resource->text : std::string();
}

std::optional<ParameterConfig> ParameterManager::LoadConfig() {
    const auto resource =
        engine::Resources::LoadText(std::string(ResourceConfigPath) + GetCurrentPlatformString());
    // A missing resource is not an error yet; it surfaces as std::logic_error at the first lookup,
    // through Config.
    if (!resource) return std::nullopt;
    return ParameterConfig::FromJson(resource->text);
}

const ParameterConfig& ParameterManager::Config() const {
    if (!config) {
        // The platform name is read again here so that the message names the resource that was
        // sought.
        throw std::logic_error(std::string(kLogTag) + "the built-in parameters \"" +
                               std::string(ResourceConfigPath) + GetCurrentPlatformString() +
                               "\" are missing");
    }
    return *config;
}

const std::string& ParameterManager::Get(std::string_view key) const {
    return Config().Get(key);
}

int ParameterManager::GetInt(std::string_view key) const {
    return IntValue(Get(key));
}

bool ParameterManager::GetBool(std::string_view key) const {
    return BoolValue(Get(key));
}

ParameterConfig::Parameters ParameterManager::GetAll(const ParameterConfig::KeyPredicate& predicate) const {
    return Config().GetAll(predicate);
}

}  // namespace Vexmo::ProjectPluginParameters

static const StaticReset kReset{"ParameterManager",
                                &Vexmo::ProjectPluginParameters::ParameterManager::ResetForTesting};
