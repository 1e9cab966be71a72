/*
 * Turns four tab-separated text resources into static tables of lines, then into the component's
 * arrays of numbers and names. A row request loads the tables if needed, checks the row and cuts
 * it into cells; SetData makes such requests for a fixed set of rows and converts the numeric
 * ones. The tables are shared by the whole process, while the filled arrays belong to each
 * component.
 */
#include "game/tools/debug_attack_area.h"

#include <optional>
#include <stdexcept>

#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "engine/core/resources.h"
#include "game/core/static_reset.h"

std::vector<std::string> DebugAttackArea::LoadLines(std::string_view path) {
    const std::optional<engine::TextAsset> resource = engine::Resources::LoadText(path);
    if (!resource)
        throw std::runtime_error("DebugAttackArea: there is no text resource \"" + std::string(path) + "\"");
    // Each load replaces the shared text, so after a full Initialize it holds the last table read,
    // Freelance2.
    tsv = resource->text;
    // Cut at line feeds only: a "\r" of a "\r\n" line end stays with the last
    // cell, where the integer parser reads over it as a blank.
    return engine::Split(tsv, '\n');
}

void DebugAttackArea::Initialize() {
    if (Init) return;
    // All four loads go into locals first. If one throws, the tables and Init are untouched, and
    // the next call starts the loading again.
    std::vector<std::string> missions = LoadLines(kMissionsPath);
    std::vector<std::string> bosses = LoadLines(kBossesPath);
    std::vector<std::string> freelance1 = LoadLines(kFreelance1Path);
    std::vector<std::string> freelance2 = LoadLines(kFreelance2Path);
    missionData = std::move(missions);
    bossData = std::move(bosses);
    freelance1Data = std::move(freelance1);
    freelance2Data = std::move(freelance2);
    // Set last, so the flag is true only once all four tables are in place.
    Init = true;
}

std::vector<std::string> DebugAttackArea::RowOf(const std::vector<std::string>& table, std::string_view name,
                                                int row) {
    // The table arrives as a reference to the static vector, so what is loaded here is visible in
    // it below. Taking the table by value would hand the first call an empty copy.
    Initialize();
    // The negative test must come first: -1 cast to size_t would become a huge index. A table of 8
    // lines accepts rows 0 to 7.
    if (row < 0 || static_cast<size_t>(row) >= table.size())
        throw std::out_of_range("DebugAttackArea: " + std::string(name) + " has no row " +
                                std::to_string(row));
    return engine::Split(table[static_cast<size_t>(row)], '\t');
}

std::vector<std::string> DebugAttackArea::GetMissionDataRow(int row) {
    return RowOf(missionData, kMissionsPath, row);
}
std::vector<std::string> DebugAttackArea::GetBossDataRow(int row) {
    return RowOf(bossData, kBossesPath, row);
}
std::vector<std::string> DebugAttackArea::GetFreelance1DataRow(int row) {
    return RowOf(freelance1Data, kFreelance1Path, row);
}
std::vector<std::string> DebugAttackArea::GetFreelance2DataRow(int row) {
    return RowOf(freelance2Data, kFreelance2Path, row);
}

std::vector<int> DebugAttackArea::IntegersOf(const std::vector<std::string>& cells) {
    std::vector<int> values;
    values.reserve(cells.size());
    // Order and count follow the cells, so value i belongs to cell i; one cell the parser rejects
    // abandons the whole list.
    for (const std::string& cell : cells) values.push_back(engine::ParseInt(cell));
    return values;
}

void DebugAttackArea::SetData() {
    // The row numbers are the tables' layout: the mission table needs at least 8 lines, the boss
    // table 4 and each freelance table 3. Moving a line in a resource means changing its number
    // here. The arrays are filled one after another, so an exception midway leaves the earlier
    // ones new and the later ones as they were.
    missionPlayerSpawnPoints = IntegersOf(GetMissionDataRow(0));
    missionEnemySpawnPoints = IntegersOf(GetMissionDataRow(1));
    enemyID = IntegersOf(GetMissionDataRow(2));
    // Kept as text, so the cells of this row need not be numbers.
    enemySpawnPointID = GetMissionDataRow(3);
    enemyFake1ID = IntegersOf(GetMissionDataRow(4));
    enemyFake2ID = IntegersOf(GetMissionDataRow(5));
    enemyFake1SpawnPointID = GetMissionDataRow(6);
    enemyFake2SpawnPointID = GetMissionDataRow(7);
    bossPlayerSpawnPoints = IntegersOf(GetBossDataRow(0));
    bossEnemySpawnPoints = IntegersOf(GetBossDataRow(1));
    bossenemyID = IntegersOf(GetBossDataRow(2));
    bossenemySpawnPointID = GetBossDataRow(3);
    freelance1PlayerSpawnPoints = IntegersOf(GetFreelance1DataRow(0));
    freelance1RoutePoints = GetFreelance1DataRow(1);
    freelance1LevelID = IntegersOf(GetFreelance1DataRow(2));
    freelance2PlayerSpawnPoints = IntegersOf(GetFreelance2DataRow(0));
    freelance2RoutePoints = GetFreelance2DataRow(1);
    freelance2LevelID = IntegersOf(GetFreelance2DataRow(2));
}

void DebugAttackArea::ResetForTesting() {
    missionData.clear();
    bossData.clear();
    freelance1Data.clear();
    freelance2Data.clear();
    tsv.clear();
    // Cleared along with the tables, so the next row request reads the resources again.
    Init = false;
}

static const StaticReset kReset{"DebugAttackArea", &DebugAttackArea::ResetForTesting};
