#pragma once
// The sheets the sheet-access module knows, keyed by internal name, in the
// order they were added. A new list holds the test sheet "testfile".

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/services/sheets/tsv_file.h"

namespace Vexmo::GoogleDriveAccess {

class TSVFileList final {
public:
    using Map = std::vector<std::pair<std::string, TSVFile>>;  // in the order of addition

    TSVFileList();

public:  // queries
    // None when no sheet has that name.
    [[nodiscard]] const TSVFile* operator[](std::string_view internalName) const;
    [[nodiscard]] TSVFile* operator[](std::string_view internalName);
    [[nodiscard]] bool TryGetValue(std::string_view internalName, TSVFile& file) const;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(tsvs.size()); }
    [[nodiscard]] auto begin() const noexcept { return tsvs.begin(); }
    [[nodiscard]] auto end() const noexcept { return tsvs.end(); }

public:  // commands
    // A name already present throws std::invalid_argument.
    void Add(const TSVFile& tsvFile);
    void Remove(const TSVFile& tsvFile);
    // Sets each sheet's internal name to the key it is held under.
    void RefreshKeys();

public:  // JSON: {"editorTSVStorageOverride": .., "externalTSVStorageOverride": .., "tsvs": {name: sheet}}
    [[nodiscard]] std::string ToJson() const;  // pretty printed
    // A text that is not JSON throws engine::JsonError.
    [[nodiscard]] static TSVFileList FromJson(std::string_view json);

    [[nodiscard]] static std::string GetTag() { return "[TSVFileList] "; }

    std::optional<std::string> editorTSVStorageOverride;
    std::optional<std::string> externalTSVStorageOverride;
    Map tsvs;

private:
    [[nodiscard]] Map::const_iterator Find(std::string_view internalName) const;
    [[nodiscard]] Map::iterator Find(std::string_view internalName);
};

}  // namespace Vexmo::GoogleDriveAccess
