#pragma once
// What the scripted runs' tests read their expected values from: rows of
// the shipped tables (content/Raw/<name>.txt: a caption line, the column
// keys, then the rows) and numbers in the run's log.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "game/data/text_file.h"

namespace app_testing {

using TableRow = std::map<std::string, std::string>;

// The row of a shipped table whose `column` holds `value`; the first column when none is named.
[[nodiscard]] inline TableRow ShippedRowWhere(std::string_view table, const std::string& value,
                                              const std::string& column = {}) {
    std::istringstream lines(
        ReadTextFile(std::filesystem::path(HUNT_SOURCE_DIR "/content/Raw") / (std::string(table) + ".txt")));
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) out.push_back(cell);
        return out;
    };
    std::string line;
    std::getline(lines, line);  // the caption
    std::getline(lines, line);
    const std::vector<std::string> keys = cells(line);
    while (std::getline(lines, line)) {
        const std::vector<std::string> values = cells(line);
        TableRow row;
        for (size_t k = 0; k < keys.size() && k < values.size(); ++k) row[keys[k]] = values[k];
        const auto found = column.empty() ? row.find(keys.front()) : row.find(column);
        if (found != row.end() && found->second == value) return row;
    }
    ADD_FAILURE() << "no row " << value << " in " << table;
    return {};
}

[[nodiscard]] inline TableRow ShippedRow(std::string_view table, int id) {
    return ShippedRowWhere(table, std::to_string(id));
}

[[nodiscard]] inline int IntCell(const TableRow& row, const std::string& key) {
    const auto found = row.find(key);
    return found != row.end() && !found->second.empty() && found->second != "-" ? std::stoi(found->second)
                                                                                : 0;
}

// The number that follows `prefix` in the first log line holding it.
[[nodiscard]] inline std::optional<int> NumberAfter(const std::vector<engine::LogEntry>& entries,
                                                    std::string_view prefix) {
    for (const engine::LogEntry& entry : entries) {
        const size_t at = entry.text.find(prefix);
        if (at == std::string::npos) continue;
        return std::stoi(entry.text.substr(at + prefix.size()));
    }
    return std::nullopt;
}

[[nodiscard]] inline int CountLines(const std::vector<engine::LogEntry>& entries, std::string_view fragment) {
    int count = 0;
    for (const engine::LogEntry& entry : entries) count += entry.text.find(fragment) != std::string::npos;
    return count;
}

}  // namespace app_testing
