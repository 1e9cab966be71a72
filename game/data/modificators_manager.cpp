/*
 * Turns tuning tables into key-value maps and settles which map the game's lookups read. ReadTable
 * parses the text and ModificatorsOf flattens its rows; the result lands in `config`, which the
 * getters consult through Config or Find. Instance loads the built-in table alone, so a stored
 * copy takes effect only after TryLoadLocalConfig, or InstanceFrom, which calls it. That step
 * installs the built-in table first and then compares versions. Faults in a stored copy end in
 * ReadStoredCopy as a log entry, while faults in the built-in table reach the caller.
 */
#include "game/data/modificators_manager.h"

#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "engine/core/resources.h"
#include "game/core/static_reset.h"
#include "game/data/text_file.h"

namespace Vexmo::ProjectModificators {
namespace {

using ParameterConfig = ModificatorsManager::ParameterConfig;

constexpr std::string_view kContentVersionKey = "ContentVersion";
constexpr std::string_view kDerivedPrefix = "SM_";

[[nodiscard]] TSVData ReadTable(std::string_view text, std::string_view source) {
    return TSVData::GetDataFromTSVText(text, 0, 2, source);
}

[[nodiscard]] std::string LineOfKey(const TSVData& table, std::string_view key) {
    for (const TSVData::Row& row : table.list()) {
        if (row.Find("key") == key) return "line " + std::to_string(row.line() + 1) + ": ";
    }
    return {};
}

struct StoredCopy {
    ParameterConfig config;
    int version = 0;
};

// The one place where a stored copy's faults are absorbed: a copy that cannot
// be read, breaks the table rules or lacks a whole-number "ContentVersion" is
// logged and passed over, and the file stays where it is for inspection.
[[nodiscard]] std::optional<StoredCopy> ReadStoredCopy(const std::filesystem::path& path) {
    // This check stands outside the try block, so it uses the overload that reports through an
    // error code instead of throwing. A path that cannot be examined counts as absent, and nothing
    // is logged.
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return std::nullopt;
    const std::string where = path.string();
    const std::string outcome = "; the built-in tuning table stays";
    try {
        const TSVData table = ReadTable(ReadTextFile(path), where);
        ParameterConfig config(ModificatorsOf(table));
        const auto found = config.parameters.find(kContentVersionKey);
        if (found == config.parameters.end()) {
            engine::LogError(std::string(ModificatorsManager::kLogTag) + where +
                             ": no \"ContentVersion\" row" + outcome);
            return std::nullopt;
        }
        const std::optional<int> version = engine::TryParseInt(found->second);
        // Parsed here rather than through IntValue, which would turn an unreadable version into 0
        // and hide the fault from the log.
        if (!version) {
            engine::LogError(std::string(ModificatorsManager::kLogTag) + where + ": " +
                             LineOfKey(table, kContentVersionKey) + "\"ContentVersion\" is \"" +
                             found->second + "\", not a whole number" + outcome);
            return std::nullopt;
        }
        // `version` holds its own int, so moving the map out from under `found` does not affect
        // it.
        return StoredCopy{std::move(config), *version};
    } catch (const std::exception& failure) {
        engine::LogError(std::string(ModificatorsManager::kLogTag) + failure.what() + outcome);
        return std::nullopt;
    }
}

}  // namespace

// Flattens each row into one entry, or three for a derived prefix. For example, key "SM_7" with
// val 5, val2 1.2 and val3 40 gives "SM_7" = 5, "SM_7DmgChange" = 1.2 and "SM_7BonusGold" = 40.
ParameterConfig::Parameters ModificatorsOf(const TSVData& table) {
    ParameterConfig::Parameters map;
    for (const TSVData::Row& row : table.list()) {
        const std::string_view key = row["key"];
        if (key.empty()) continue;
        // try_emplace leaves an existing entry alone, which is what makes the first occurrence
        // win. That also holds between a derived key and a row that spells the same key out: the
        // earlier one stays.
        map.try_emplace(std::string(key), row["val"]);
        if (engine::StartsWith(key, kDerivedPrefix)) {
            map.try_emplace(std::string(key) + "DmgChange", row["val2"]);
            map.try_emplace(std::string(key) + "BonusGold", row["val3"]);
        }
    }
    return map;
}

ModificatorsManager::ModificatorsManager() : config(LoadConfig()) {}

ModificatorsManager& ModificatorsManager::Instance() {
    // The constructor is private, so std::make_unique could not call it. If loading throws,
    // `instance` is still null and the next call tries again.
    if (!instance) instance = std::unique_ptr<ModificatorsManager>(new ModificatorsManager());
    return *instance;
}

ModificatorsManager& ModificatorsManager::InstanceFrom(std::optional<ParameterConfig> builtIn) {
    // The nullopt picks the constructor that reads nothing; the caller's table is installed by the
    // next line, which also replaces the table of an instance that already existed.
    if (!instance) instance = std::unique_ptr<ModificatorsManager>(new ModificatorsManager(std::nullopt));
    instance->TryLoadLocalConfig(std::move(builtIn));
    return *instance;
}

void ModificatorsManager::ResetForTesting() noexcept {
    instance.reset();
}

std::string ModificatorsManager::GetCurrentPlatformString() {
    const auto resource = engine::Resources::LoadText(ResourceCurrentPlatformPath);
    // A missing platform resource gives an empty name, so LoadConfig then looks for the bare path
    // prefix.
    return resource ? resource->text : std::string();
}

std::optional<ParameterConfig> ModificatorsManager::LoadConfig() {
    return LoadConfig(GetCurrentPlatformString());
}

std::optional<ParameterConfig> ModificatorsManager::LoadConfig(std::string_view platform) {
    const std::string path = std::string(ResourceConfigPath) + std::string(platform);
    const auto resource = engine::Resources::LoadText(path);
    if (!resource) return std::nullopt;
    return ParameterConfig(ModificatorsOf(ReadTable(resource->text, path)));
}

void ModificatorsManager::LoadLocalConfig(const std::filesystem::path& path) {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return;
    // The file is read and parsed in full before the instance is touched, so a throw leaves the
    // current map as it was. No versions are compared here: the file's map wins whatever its
    // "ContentVersion".
    ParameterConfig::Parameters map = ModificatorsOf(ReadTable(ReadTextFile(path), path.string()));
    ModificatorsManager& manager = Instance();
    if (manager.config) {
        manager.config->SetParams(std::move(map));
    } else {
        manager.config.emplace(std::move(map));
    }
}

void ModificatorsManager::TryLoadLocalConfig() {
    TryLoadLocalConfig(LoadConfig());
}

// The built-in table must be in `config` before GetInt, which reads the version from there. An
// empty `builtIn` or one without a "ContentVersion" row therefore throws, even when no stored copy
// exists.
void ModificatorsManager::TryLoadLocalConfig(std::optional<ParameterConfig> builtIn) {
    config = std::move(builtIn);
    const int builtInVersion = GetInt(kContentVersionKey);
    const auto path = StoredCopyPath();
    if (!path) return;
    std::optional<StoredCopy> stored = ReadStoredCopy(*path);
    // Strictly higher wins: with built-in version 12, a stored 13 replaces the table and a stored
    // 12 does not. A built-in version that is not a whole number counts as 0.
    if (stored && builtInVersion < stored->version) config = std::move(stored->config);
}

std::optional<std::filesystem::path> ModificatorsManager::StoredCopyPath() {
    // Without a data folder the path would fall to the file-system root.
    const std::string& folder = engine::Application::persistentDataPath();
    if (folder.empty()) return std::nullopt;
    return std::filesystem::path(folder + "/" + std::string(kStoredCopyName));
}

// The gate for the throwing lookups. A missing table gives std::logic_error and a missing key
// std::out_of_range, which derives from it, so a handler for std::logic_error catches both.
const ParameterConfig& ModificatorsManager::Config() const {
    if (!config) {
        throw std::logic_error(std::string(kLogTag) + "the built-in tuning table \"" +
                               std::string(ResourceConfigPath) + GetCurrentPlatformString() +
                               "\" is missing");
    }
    return *config;
}

const std::string& ModificatorsManager::Get(std::string_view key) const {
    return Config().Get(key);
}

const std::string* ModificatorsManager::Find(std::string_view key) const noexcept {
    // Tests `config` directly because Config can throw, which would end the program inside a
    // noexcept function.
    return config ? config->Find(key) : nullptr;
}

// A missing key throws, but a value that does not parse reads 0, so a result of 0 does not prove
// that the table says 0.
int ModificatorsManager::GetInt(std::string_view key) const {
    return ProjectPluginParameters::IntValue(Get(key));
}

float ModificatorsManager::GetFloat(std::string_view key) const {
    return ProjectPluginParameters::FloatValue(Get(key));
}

bool ModificatorsManager::GetBool(std::string_view key) const {
    return ProjectPluginParameters::BoolValue(Get(key));
}

ParameterConfig::Parameters ModificatorsManager::GetAll(
    const ParameterConfig::KeyPredicate& predicate) const {
    return Config().GetAll(predicate);
}

}  // namespace Vexmo::ProjectModificators

static const StaticReset kReset{"ModificatorsManager",
                                &Vexmo::ProjectModificators::ModificatorsManager::ResetForTesting};
