#pragma once
// What the tests of the shipped scripts share: one run of a script on the
// test's data folder as a new process, the shipped tables' rows that price
// and pay what the run did, and the log read as the run's story.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/lib/game_program.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/data/text_file.h"
#include "tests/app/program_run_test.h"

namespace scripted_run {

// The game time each shipped script of `make run` is played for.
constexpr double kFirstRunSeconds = 45;
constexpr double kSecondRunSeconds = 100;
constexpr double kGunUpgradesSeconds = 172;

using TableRow = std::map<std::string, std::string>;

// The first row of a shipped table (content/Raw/<name>.txt: a caption line,
// the column keys, then the rows) whose column `key` holds `value`.
[[nodiscard]] inline TableRow ShippedRowWhere(std::string_view table, const std::string& key,
                                              const std::string& value) {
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
        const auto found = row.find(key);
        if (found != row.end() && found->second == value) return row;
    }
    ADD_FAILURE() << "no row with " << key << " " << value << " in " << table;
    return {};
}

// The row whose first column, the id, holds `id`.
[[nodiscard]] inline TableRow ShippedRow(std::string_view table, int id) {
    return ShippedRowWhere(table, "id", std::to_string(id));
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

// Each chapter is a fragment of a line after the line of the one before;
// the first that is missing, or out of the run's order, fails.
inline void ExpectChaptersInOrder(const std::vector<engine::LogEntry>& story,
                                  const std::vector<std::string>& chapters) {
    size_t next = 0;
    for (const std::string& chapter : chapters) {
        while (next < story.size() && story[next].text.find(chapter) == std::string::npos) ++next;
        if (next == story.size()) {
            ADD_FAILURE() << "missing, or out of the run's order: " << chapter;
            return;
        }
    }
}

class ScriptedRunTest : public ProgramRunTest {
protected:
    // One program run of the shipped script on the test's data folder; the
    // stored record it leaves.
    // With `online`, as a device with a network (the store and the adverts work).
    nlohmann::json Play(const std::filesystem::path& script, double seconds, bool online = false) {
        NewProcess();
        log.Clear();
        options.online = online;
        options.inputScript =
            script.is_absolute() ? script : std::filesystem::path(HUNT_SOURCE_DIR "/tests/app") / script;
        options.seconds = seconds;
        EXPECT_EQ(hunt::RunGame(options), 0) << script;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << script;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << script;
        return nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
    }
};

}  // namespace scripted_run
