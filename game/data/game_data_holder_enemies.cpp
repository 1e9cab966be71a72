/*
 * Turns tab-separated rows into enemy records and per-map lists of enemy ids, then answers which
 * enemy bundles a player can meet. Each loader without arguments reads its resource and hands the
 * rows to the overload that parses them. The bundle look-up uses only the per-map lists, not the
 * enemy records, so those lists must be loaded before it is called. The two tables are not checked
 * against each other here: an id listed for a map becomes a bundle name even if no enemy record
 * has it.
 */
#include "game/data/game_data_holder.h"

// The enemy tables: the enemy kinds, and the enemies that appear on each map.

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "game/data/player_data.h"

namespace {

constexpr std::array<std::string_view, 2> kTypesOfEnemies{"Prey", "Hunter"};
constexpr int kLastMapGroup = 5;

// "x;y;z"; any other number of parts leaves the vector at zero.
void ReadVector(const ContentRow& row, std::string_view column, engine::Vector3& into) {
    // The parts are collected in a local array and assigned together at the end, so a part that
    // does not parse never leaves the vector half written. "0;1.5;-2" gives (0, 1.5, -2), while
    // "1;2" returns early and keeps what the caller had.
    const std::optional<std::string_view> found = row.Cell(column);
    if (!found) return;
    const std::string_view cell = *found;
    const std::vector<std::string> parts = engine::Split(cell, ';');
    if (parts.size() != 3) return;
    std::array<float, 3> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<float> value = engine::TryParseFloat(parts[i]);
        if (!value)
            row.Fail(column, "the part \"" + parts[i] + "\" of \"" + std::string(cell) +
                                 "\" is not a decimal number");
        values[i] = *value;
    }
    into = {values[0], values[1], values[2]};
}

// −1 when the table does not give the size.
[[nodiscard]] float SizeOf(const ContentRow& row, std::string_view column) {
    const std::optional<std::string_view> cell = row.FilledCell(column);
    return cell ? row.FloatOf(column, *cell) : -1.0f;
}

[[nodiscard]] Enemy ReadEnemy(const ContentRow& row) {
    Enemy enemy;
    row.ReadPresent("id", enemy.id);
    row.ReadPresent("template_id", enemy.templateID);
    if (const std::optional<std::string_view> type = row.Cell("type"))
        enemy.type = row.MemberOf<TypesOfEnemies>("type", *type, kTypesOfEnemies);
    row.ReadPresent("hp", enemy.hp);
    row.ReadPresent("speed_1", enemy.normalSpeed);
    row.ReadPresent("speed_2", enemy.actionSpeed);
    row.ReadPresent("acceleration", enemy.acceleration);
    row.ReadPresent("reaction_time", enemy.reactionDelay);
    row.ReadPresent("QTEAngleMod", enemy.qtePart1SuccsessAngleMod);
    row.ReadPresent("QTERadiusMod", enemy.qtePart2SuccsessRadiusMod);
    row.ReadPresent("QTEDropSpeedMod", enemy.qtePart2DropSpeedMod);
    // Either size may arrive as -1, so the receiver has to tell that mark from a real measurement.
    enemy.SetInformationTemplate(SizeOf(row, "height"), SizeOf(row, "length"));
    ReadVector(row, "presentation_position", enemy.presentationPosition);
    ReadVector(row, "presentation_rotation", enemy.presentationRotation);
    ReadVector(row, "presentation_scale", enemy.presentationScale);
    return enemy;
}

// Empty pieces are skipped, so "3;;5;" lists 3 and 5.
[[nodiscard]] std::vector<int> ReadMapEnemies(const ContentRow& row) {
    std::vector<int> ids;
    // A map without listed enemies still yields an empty list, which is stored under its key. The
    // look-up can then tell it from a map that has no row, which is an error there.
    if (!row.Present("enemies")) return ids;
    const std::string_view cell = row.Text("enemies");
    for (const std::string& piece : engine::Split(cell, ';')) {
        if (piece.empty()) continue;
        const std::optional<int> id = engine::TryParseInt(piece);
        if (!id)
            row.Fail("enemies",
                     "the piece \"" + piece + "\" of \"" + std::string(cell) + "\" is not a whole number");
        // Repeated ids are kept here; GetEnemiesList drops them when it merges the maps.
        ids.push_back(*id);
    }
    return ids;
}

}  // namespace

void GameDataHolder::LoadEnemies() {
    LoadEnemies(ReadTable("enemies"), enemies);
}

void GameDataHolder::LoadEnemies(const TSVData& rows, ContentDictionary<int, Enemy>& dictionary,
                                 std::string_view table) {
    LoadContentTable(rows, table, dictionary, "id", &ReadEnemy, &Enemy::id);
}

void GameDataHolder::LoadEnemiesOnMap() {
    LoadEnemiesOnMap(ReadTable("enemiesonmap"));
}

void GameDataHolder::LoadEnemiesOnMap(const TSVData& rows, std::string_view table) {
    // Cleared before the rows are read, so a load that fails partway does not bring the former
    // lists back.
    enemiesOnMap.Clear();
    // The key is read before the list, so a row bad in both names its key.
    ForEachContentRow(rows, table, [](const ContentRow& row) {
        int mapID = -1;
        row.ReadPresent("mapID", mapID);
        row.AddTo(enemiesOnMap, mapID, ReadMapEnemies(row), "mapID");
    });
}

std::vector<std::string> GameDataHolder::GetEnemiesList() {
    return GetEnemiesList(PlayerData::latestTier());
}

std::vector<std::string> GameDataHolder::GetEnemiesList(int latestTier) {
    std::vector<int> ids;
    const auto addMap = [&ids](int mapID) {
        const std::vector<int>* listed = enemiesOnMap.Find(mapID);
        if (listed == nullptr) {
            throw std::out_of_range(std::string(kLogTag) + "Raw/enemiesonmap has no row for map " +
                                    std::to_string(mapID));
        }
        for (const int id : *listed) {
            // The search keeps the order of first appearance: lists 3;5 and then 5;7 merge to 3,
            // 5, 7.
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    };
    addMap(kUnderwaterMapID);
    // Map 5 is included whatever the tier, so its row and the underwater map's must always exist.
    // Tier 0 visits maps 100 and 5, tier 2 visits 100, 1, 2 and 5, and tier 6 visits 100 and 1 to
    // 6, throwing if one of them has no row.
    if (latestTier < 1) {
        addMap(kLastMapGroup);
    } else {
        for (int map = 1; map <= latestTier; ++map) addMap(map);
        if (latestTier <= kLastMapGroup - 1) addMap(kLastMapGroup);
    }
    std::vector<std::string> bundles;
    bundles.reserve(ids.size());
    for (const int id : ids) bundles.push_back("enemies/enemy" + std::to_string(id));
    return bundles;
}
