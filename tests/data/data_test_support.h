#pragma once
// Helpers of the data tests: a content folder and a persistent data folder of
// the test's own, restored afterwards, and a compact text of a table's rows.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/resources.h"
#include "game/data/tsv_data.h"
#include "tests/engine/app/temp_folder.h"

namespace data_testing {

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Points the resources at a fresh content folder and the application at a
// fresh data folder for the test's lifetime.
class Folders {
public:
    Folders() : previousRoot(engine::Resources::ContentRoot()) {
        engine::Resources::SetContentRoot(content.path());
        (void)engine::Application::SetPersistentDataPath(data.path().string());
    }
    ~Folders() {
        engine::Resources::SetContentRoot(previousRoot);
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    void Resource(std::string_view name, std::string_view text) const {
        WriteFile(content.path() / name, text);
    }
    void Stored(std::string_view name, std::string_view text) const { WriteFile(data.path() / name, text); }
    [[nodiscard]] std::filesystem::path DataFile(std::string_view name) const { return data.path() / name; }

private:
    engine::testing::TempFolder content;
    engine::testing::TempFolder data;
    std::filesystem::path previousRoot;
};

// "id=1,name=a|id=2,name=b": the named columns of every row, "-" where a row
// lacks the column, "(n)" after a row with another number of entries than named.
inline std::string RowsText(const TSVData& table, const std::vector<std::string>& columns) {
    std::string text;
    for (const TSVData::Row& row : table.list()) {
        if (!text.empty()) text += "|";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::optional<std::string_view> cell = row.Find(columns[i]);
            text += (i ? "," : "") + columns[i] + "=" + std::string(cell.value_or("-"));
        }
        if (row.Count() != static_cast<int>(columns.size())) text += "(" + std::to_string(row.Count()) + ")";
    }
    return text;
}

}  // namespace data_testing
