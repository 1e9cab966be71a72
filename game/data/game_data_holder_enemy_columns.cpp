#include "game/data/game_data_holder.h"

// The readers of the enemy columns that the mission tables share.

#include <string>

namespace {

constexpr int kFakeGroups = 3;

// A "min;max" cell of spawn amounts: one piece sets both.
void ReadSpawnAmount(const ContentRow& row, std::string_view column, BasicMission::EnemySpawnData& into) {
    if (!row.Filled(column)) return;
    const auto [minimum, maximum] = row.Range(column);
    into.amountPerWaveMin = minimum;
    into.amountPerWaveMax = maximum;
}

void ReadSpawns(const ContentRow& row, std::string_view column, BasicMission::EnemySpawnData& into) {
    if (row.Filled(column)) into.spawns = row.List(column);
}

[[nodiscard]] std::string Suffixed(std::string_view column, int suffix) {
    return std::string(column) + std::to_string(suffix);
}

}  // namespace

bool GameDataHolder::IsFieldCorrect(const TSVData::Row& row, std::string_view key) noexcept {
    return ContentRow(row, {}).Filled(key);
}

GameDataHolder::EnemySpawnData GameDataHolder::GetTargetEnemy(const ContentRow& row) {
    EnemySpawnData target;
    if (!row.Filled("enemy_id")) return target;
    target.enemyID = row.Int("enemy_id");
    row.ReadFilled("aim_count", target.maximumInMission);
    ReadSpawns(row, "aim_spawns", target);
    row.ReadFilled("mod_normal_spd", target.bonusNormalSpeed);
    row.ReadFilled("mod_alert_spd", target.bonusAlertSpeed);
    row.ReadFilled("mod_spd_boost", target.bonusAlertBoost);
    row.ReadFilled("mod_cooldown", target.bonusReactionDelay);
    ReadSpawnAmount(row, "target_spawn_amount", target);
    return target;
}

// Each element is read from the columns of the suffix that counted, so a
// group left empty under suffix 1 does not shift group 2 into its place.
std::vector<GameDataHolder::EnemySpawnData> GameDataHolder::GetFakeData(const ContentRow& row) {
    std::vector<EnemySpawnData> fakes;
    for (int suffix = 1; suffix <= kFakeGroups; ++suffix) {
        const std::string quantity = Suffixed("enemy_quant_", suffix);
        if (!row.Filled(quantity) || row.Int(quantity) <= 0) continue;
        EnemySpawnData& fake = fakes.emplace_back();
        row.ReadFilled(Suffixed("enemy_fake_", suffix), fake.enemyID);
        fake.maximumInMission = row.Int(quantity);
        ReadSpawns(row, Suffixed("enemy_sp_", suffix), fake);
        row.ReadFilled(Suffixed("mod_normal_spd_fake_", suffix), fake.bonusNormalSpeed);
        row.ReadFilled(Suffixed("mod_alert_spd_fake_", suffix), fake.bonusAlertSpeed);
        row.ReadFilled(Suffixed("mod_cooldown_fake_", suffix), fake.bonusReactionDelay);
        ReadSpawnAmount(row, Suffixed("fake_spawn_amount_", suffix), fake);
    }
    return fakes;
}
