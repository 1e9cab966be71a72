#pragma once
// The tuning values ("modificators"): one key-value table read from the
// built-in resource "Raw/modificators-" + the platform's short name (the text
// of the resource "modificators-current"), which a stored copy in the
// persistent data folder replaces when its "ContentVersion" is higher.
//
// Table: column names on line 0, data from line 2 (line 1 is never read);
// columns `key`, `val` and, for keys beginning "SM_", `val2` and `val3`, which
// give the derived keys key + "DmgChange" and key + "BonusGold". Rows with an
// empty key are skipped; the first occurrence of every key wins.
//
// The built-in table is trusted content: its faults throw. A stored copy that
// cannot be read is logged (file and line) and ignored, and left on disk.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/data/parameter_config.h"
#include "game/data/tsv_data.h"

namespace Vexmo::ProjectModificators {

class ModificatorsManager {
public:
    using ParameterConfig = ProjectPluginParameters::ParameterConfig;

    static constexpr std::string_view ResourceConfigPath = "Raw/modificators-";
    static constexpr std::string_view ResourceCurrentPlatformPath = "modificators-current";
    // The stored copy's name in the persistent data folder, whatever the platform.
    static constexpr std::string_view kStoredCopyName = "modificators-and.txt";
    static constexpr std::string_view kLogTag = "[ModificatorsManager] ";

public:  // the instance, made with the built-in table on first use
    [[nodiscard]] static ModificatorsManager& Instance();
    // Instance().TryLoadLocalConfig(builtIn) for a table the caller has read:
    // an instance made here starts from it instead of reading it again.
    static ModificatorsManager& InstanceFrom(std::optional<ParameterConfig> builtIn);
    // Forgets the instance, so that the next use loads again.
    static void ResetForTesting() noexcept;

public:  // loading
    // The built-in table, or none when the resource is missing.
    [[nodiscard]] static std::optional<ParameterConfig> LoadConfig();
    // The built-in table of the platform named, when it is the current one.
    [[nodiscard]] static std::optional<ParameterConfig> LoadConfig(std::string_view platform);
    [[nodiscard]] static std::string GetCurrentPlatformString();
    // The map of the table text at path replaces the instance's map; no file
    // changes nothing, and a file that cannot be read throws.
    static void LoadLocalConfig(const std::filesystem::path& path);
    // The built-in table, or the stored copy when its "ContentVersion" is higher.
    void TryLoadLocalConfig();
    // The same with the built-in table already read.
    void TryLoadLocalConfig(std::optional<ParameterConfig> builtIn);
    // The persistent data folder + "/modificators-and.txt"; none without a folder.
    [[nodiscard]] static std::optional<std::filesystem::path> StoredCopyPath();

public:  // lookups; a missing key throws std::out_of_range
    // The reference holds until the table is loaded again.
    [[nodiscard]] const std::string& Get(std::string_view key) const;
    // The text of key, or none (also without a table); holds until the table loads again.
    [[nodiscard]] const std::string* Find(std::string_view key) const noexcept;
    [[nodiscard]] int GetInt(std::string_view key) const;
    [[nodiscard]] float GetFloat(std::string_view key) const;
    [[nodiscard]] bool GetBool(std::string_view key) const;
    [[nodiscard]] ParameterConfig::Parameters GetAll(const ParameterConfig::KeyPredicate& predicate) const;
    [[nodiscard]] const std::optional<ParameterConfig>& currentConfig() const noexcept { return config; }

private:
    ModificatorsManager();
    explicit ModificatorsManager(std::optional<ParameterConfig> builtIn) noexcept
        : config(std::move(builtIn)) {}
    [[nodiscard]] const ParameterConfig& Config() const;

    std::optional<ParameterConfig> config;  // none when the built-in table is missing

    static inline std::unique_ptr<ModificatorsManager> instance;
};

// The key-value map of a tuning table, by the rules above. A table without
// the `val` column, or with an "SM_" row but no `val2` or `val3`, throws the
// row's missing-key error.
[[nodiscard]] ModificatorsManager::ParameterConfig::Parameters ModificatorsOf(const TSVData& table);

}  // namespace Vexmo::ProjectModificators
