#pragma once
// The fixture and helpers of the tests that play the shipped scripts of
// `make run` one after another on one data folder: each run as a new process
// of the program, its log and stored record; the shipped tables' rows, the
// numbers the log tells, and the story of a run checked in order. A line is
// matched anywhere in its text, not from its start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/lib/game_program.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/data/text_file.h"
#include "tests/app/chain_folders.h"
#include "tests/app/program_run_test.h"

namespace script_runs {

using TableRow = std::map<std::string, std::string>;

// The game time each shipped script of `make run` plays (the Makefile's --seconds).
inline constexpr double kFirstRunSeconds = 45;
inline constexpr double kSecondRunSeconds = 100;
inline constexpr double kMenuTourSeconds = 112;
inline constexpr double kMissionsRunSeconds = 610;
inline constexpr double kGunUpgradesSeconds = 172;
inline constexpr double kOnlineRunSeconds = 420;
inline constexpr double kBossRunSeconds = 170;
inline constexpr double kDailyRunSeconds = 390;
inline constexpr double kUnderwaterRunSeconds = 150;
inline constexpr double kRetryRunSeconds = 205;
inline constexpr double kMenusRunSeconds = 97;

// One run of `make run`: its script, game time and options as the Makefile gives them.
struct ChainRun {
    const char* script;
    double seconds;
    bool online;
    engine::SystemLanguage language;
};

// The runs `make run` plays in order, each on the folder the one before leaves.
inline constexpr ChainRun kMakeRun[] = {
    {"first_mission.txt", kFirstRunSeconds, false, engine::SystemLanguage::English},
    {"second_run.txt", kSecondRunSeconds, false, engine::SystemLanguage::English},
    {"menu_tour.txt", kMenuTourSeconds, true, engine::SystemLanguage::German},
    {"missions_run.txt", kMissionsRunSeconds, false, engine::SystemLanguage::English},
    {"gun_upgrades.txt", kGunUpgradesSeconds, true, engine::SystemLanguage::English},
    {"online_run.txt", kOnlineRunSeconds, true, engine::SystemLanguage::English},
    {"boss_run.txt", kBossRunSeconds, false, engine::SystemLanguage::English},
    {"daily_run.txt", kDailyRunSeconds, true, engine::SystemLanguage::English},
    {"underwater_run.txt", kUnderwaterRunSeconds, false, engine::SystemLanguage::English},
    {"retry_run.txt", kRetryRunSeconds, false, engine::SystemLanguage::English},
    {"menus_run.txt", kMenusRunSeconds, true, engine::SystemLanguage::English},
};
inline constexpr size_t kMakeRunRuns = std::size(kMakeRun);

// How many runs of `make run` come before the one that plays `script`.
[[nodiscard]] inline size_t RunsBefore(std::string_view script) {
    size_t k = 0;
    while (k < kMakeRunRuns && script != kMakeRun[k].script) ++k;
    EXPECT_LT(k, kMakeRunRuns) << script << " is no run of make run";
    return k;
}

// The rows of a shipped table (content/Raw/<name>.txt: a caption line, the
// column keys, then the rows), each by its column keys.
[[nodiscard]] inline std::vector<TableRow> ShippedRows(std::string_view table) {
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
    std::vector<TableRow> rows;
    while (std::getline(lines, line)) {
        const std::vector<std::string> values = cells(line);
        TableRow row;
        for (size_t k = 0; k < keys.size() && k < values.size(); ++k) row[keys[k]] = values[k];
        if (!keys.empty()) row[""] = values.empty() ? "" : values[0];  // the first column, whatever its key
        rows.push_back(std::move(row));
    }
    return rows;
}

// The first row whose cells hold every (column key, value) given; "" is the first column.
[[nodiscard]] inline TableRow ShippedRow(std::string_view table,
                                         const std::vector<std::pair<std::string, std::string>>& cells) {
    for (TableRow& row : ShippedRows(table)) {
        bool matches = true;
        for (const auto& [key, value] : cells) {
            const auto found = row.find(key);
            matches = matches && found != row.end() && found->second == value;
        }
        if (matches) return row;
    }
    ADD_FAILURE() << "no such row in " << table;
    return {};
}

// The first row whose column `key` ("" for the first column) holds `value`.
[[nodiscard]] inline TableRow ShippedRowWhere(std::string_view table, const std::string& key,
                                              const std::string& value) {
    return ShippedRow(table, {{key, value}});
}

// The row whose first column holds `id`.
[[nodiscard]] inline TableRow ShippedRow(std::string_view table, int id) {
    return ShippedRow(table, {{"", std::to_string(id)}});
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

// The reward ids of the gold and diamonds in the shop's and offers' goods;
// reward ids 4 to 6 are the usable items 0 to 2.
inline constexpr int kGoldReward = 3;
inline constexpr int kDiamondReward = 1;
inline constexpr int kFirstItemRewardID = 4;
// The guns table's ids: group x 15 + level.
inline constexpr int kGunsPerGroup = 15;

// The balances a delivery line reports: "... delivered: gold A -> B, diamonds C -> D".
struct Delivery {
    int gold = 0;
    int diamonds = 0;
};
[[nodiscard]] inline std::optional<Delivery> DeliveryOf(const std::vector<engine::LogEntry>& story,
                                                        const std::string& product) {
    const std::string head = "[ShopController] \"" + product + "\" delivered: gold ";
    for (const engine::LogEntry& entry : story) {
        const size_t at = entry.text.find(head);
        if (at == std::string::npos) continue;
        int gold[2] = {};
        int diamonds[2] = {};
        if (std::sscanf(entry.text.c_str() + at + head.size(), "%d -> %d, diamonds %d -> %d", &gold[0],
                        &gold[1], &diamonds[0], &diamonds[1]) != 4)
            return std::nullopt;
        return Delivery{gold[1] - gold[0], diamonds[1] - diamonds[0]};
    }
    return std::nullopt;
}

// The gold and diamonds of an offer row's goods ("itemID;amount;sprite;name;shown" entries
// joined by "|===|"); the first `guns` entries are guns.
[[nodiscard]] inline Delivery OfferGoods(const TableRow& row) {
    Delivery goods;
    const std::string items = row.at("iap_items");
    const int guns = IntCell(row, "iap_item_gun");
    int index = 0;
    for (size_t start = 0; start <= items.size(); ++index) {
        const size_t end = std::min(items.find("|===|", start), items.size());
        const std::string entry = items.substr(start, end - start);
        start = end + 5;
        int id = 0;
        int amount = 0;
        if (index < guns || std::sscanf(entry.c_str(), "%d;%d", &id, &amount) != 2) continue;
        if (id == kGoldReward) goods.gold += amount;
        if (id == kDiamondReward) goods.diamonds += amount;
    }
    return goods;
}

// What a results page credits: "rewards credited: G gold, D diamonds, X experience".
struct Credit {
    int gold = 0;
    int diamonds = 0;
    int experience = 0;
};
[[nodiscard]] inline std::vector<Credit> CreditsOf(const std::vector<engine::LogEntry>& story) {
    constexpr std::string_view kHead = "[PostGameController] rewards credited: ";
    std::vector<Credit> credits;
    for (const engine::LogEntry& entry : story) {
        const size_t at = entry.text.find(kHead);
        if (at == std::string::npos) continue;
        Credit credit;
        if (std::sscanf(entry.text.c_str() + at + kHead.size(), "%d gold, %d diamonds, %d experience",
                        &credit.gold, &credit.diamonds, &credit.experience) == 3)
            credits.push_back(credit);
    }
    return credits;
}

// The health each hit line of `name` leaves: "<name> hit: hp A -> B".
[[nodiscard]] inline std::vector<int> HealthLeft(const std::vector<engine::LogEntry>& story,
                                                 const std::string& name) {
    std::vector<int> left;
    for (const engine::LogEntry& entry : story) {
        if (entry.text.find(name + " hit: hp ") == std::string::npos) continue;
        left.push_back(std::stoi(entry.text.substr(entry.text.rfind(" -> ") + 4)));
    }
    return left;
}

// The tutorial step a record keeps.
[[nodiscard]] inline std::string StoredStep(const nlohmann::json& record) {
    const std::string state = record.value("tutorialState", "");
    return state.substr(0, state.find(';'));
}

[[nodiscard]] inline int CountLines(const std::vector<engine::LogEntry>& entries, std::string_view fragment) {
    int count = 0;
    for (const engine::LogEntry& entry : entries) count += entry.text.find(fragment) != std::string::npos;
    return count;
}

// Each chapter in a line of its own after the one before.
inline void ExpectStory(const std::vector<engine::LogEntry>& story,
                        const std::vector<std::string>& chapters) {
    size_t next = 0;
    for (const std::string& chapter : chapters) {
        SCOPED_TRACE(chapter);
        while (next < story.size() && story[next].text.find(chapter) == std::string::npos) ++next;
        ASSERT_LT(next, story.size()) << "missing, or out of the run's order";
        ++next;
    }
}

// The record stored in a data folder, changed by `edit` and written back in
// place of the program's; the record it now holds.
template <typename Edit>
nlohmann::json EditStoredRecord(const std::filesystem::path& dataDir, Edit edit) {
    const std::filesystem::path file = dataDir / engine::Prefs::kFileName;
    std::ifstream in(file);
    nlohmann::json stored = nlohmann::json::parse(in);
    in.close();
    nlohmann::json record = nlohmann::json::parse(stored["FullSnapShot"]["value"].get<std::string>());
    edit(record);
    stored["FullSnapShot"]["value"] = record.dump();
    std::ofstream(file) << stored.dump();
    return record;
}

// The readers of the shipped tables and of a run's log, for a run's test to
// take in one line (`using namespace script_runs::reading;`).
namespace reading {
using script_runs::CountLines;
using script_runs::IntCell;
using script_runs::NumberAfter;
using script_runs::NumbersAfter;
using script_runs::ShippedRow;
using script_runs::ShippedRowWhere;
using script_runs::TableRow;
}  // namespace reading

class ScriptRunTest : public ProgramRunTest {
protected:
    // One program run of a script (a shipped one by its name) on the test's
    // data folder, with the options as they are; with `online`, as a device
    // with a network (the store and the adverts work); `observer` reads the
    // live game after each frame. The stored record it leaves.
    nlohmann::json Play(const std::filesystem::path& script, double seconds, bool online = false,
                        hunt::FrameObserver* observer = nullptr) {
        NewProcess();
        log.Clear();
        options.online = online;
        options.inputScript =
            script.is_absolute() ? script : std::filesystem::path(HUNT_SOURCE_DIR "/tests/app") / script;
        options.seconds = seconds;
        EXPECT_EQ(hunt::RunGame(options, observer), 0) << script;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << script;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << script;
        return nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
    }
    // A run of `make run` with its options; the record it leaves.
    nlohmann::json Play(const ChainRun& run) {
        options.language = run.language;
        nlohmann::json record = Play(run.script, run.seconds, run.online);
        options.language = engine::SystemLanguage::English;
        return record;
    }
    // The runs of `make run` that come before the one that plays `script`;
    // the record the last of them leaves. Where the chain's test kept the
    // folder they leave, it is taken instead of playing them again.
    nlohmann::json PlayRunsBefore(std::string_view script) {
        const size_t runs = RunsBefore(script);
        if (runs == 0) return {};
        if (const std::optional<ChainFolders> kept = ChainFolders::FromEnvironment()) {
            if (std::optional<nlohmann::json> record = kept->Restore(runs - 1, options.dataDir))
                return *record;
        }
        nlohmann::json record;
        for (size_t k = 0; k < runs; ++k) record = Play(kMakeRun[k]);
        return record;
    }
};

}  // namespace script_runs
