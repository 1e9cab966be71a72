#pragma once
// What the tests of the shipped scripts read beside the run: rows of the
// shipped tables (content/Raw/<name>.txt) and the numbers and the order of
// the run's log lines. Lines are matched anywhere in their text, not at
// their start.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "game/data/text_file.h"

namespace run_story {

using TableRow = std::map<std::string, std::string>;

// The row of a shipped table (a caption line, the column keys, then the rows)
// whose first column holds `id`.
[[nodiscard]] inline TableRow ShippedRow(std::string_view table, std::string_view id) {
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
        if (values.empty() || values[0] != id) continue;
        TableRow row;
        for (size_t k = 0; k < keys.size() && k < values.size(); ++k) row[keys[k]] = values[k];
        return row;
    }
    ADD_FAILURE() << "no row " << id << " in " << table;
    return {};
}

[[nodiscard]] inline TableRow ShippedRow(std::string_view table, int id) {
    return ShippedRow(table, std::to_string(id));
}

[[nodiscard]] inline int IntCell(const TableRow& row, const std::string& key) {
    const auto found = row.find(key);
    return found != row.end() && !found->second.empty() && found->second != "-" ? std::stoi(found->second)
                                                                                : 0;
}

// The numbers that follow `prefix` in the log lines holding it, in order.
[[nodiscard]] inline std::vector<int> NumbersAfter(const std::vector<engine::LogEntry>& entries,
                                                   std::string_view prefix) {
    std::vector<int> numbers;
    for (const engine::LogEntry& entry : entries) {
        const size_t at = entry.text.find(prefix);
        if (at != std::string::npos) numbers.push_back(std::stoi(entry.text.substr(at + prefix.size())));
    }
    return numbers;
}

// The number that follows `prefix` in the first log line holding it.
[[nodiscard]] inline std::optional<int> NumberAfter(const std::vector<engine::LogEntry>& entries,
                                                    std::string_view prefix) {
    const std::vector<int> numbers = NumbersAfter(entries, prefix);
    return numbers.empty() ? std::nullopt : std::optional<int>(numbers.front());
}

[[nodiscard]] inline int CountLines(const std::vector<engine::LogEntry>& entries, std::string_view fragment) {
    int count = 0;
    for (const engine::LogEntry& entry : entries) count += entry.text.find(fragment) != std::string::npos;
    return count;
}

// Every chapter is in the log, each after the one before.
inline void ExpectInOrder(const std::vector<engine::LogEntry>& story,
                          std::initializer_list<std::string> chapters) {
    size_t next = 0;
    for (const std::string& chapter : chapters) {
        SCOPED_TRACE(chapter);
        while (next < story.size() && story[next].text.find(chapter) == std::string::npos) ++next;
        ASSERT_LT(next, story.size()) << "missing, or out of the run's order";
        ++next;
    }
}

}  // namespace run_story
