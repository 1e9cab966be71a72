#include "game/data/game_data_holder.h"

// The readers of the enemy columns that the mission tables share.

#include <optional>
#include <string_view>

namespace {

// The columns of one group of fake enemies, by its suffix.
struct FakeColumns {
    std::string_view quantity;
    std::string_view enemy;
    std::string_view spawns;
    std::string_view normalSpeed;
    std::string_view alertSpeed;
    std::string_view cooldown;
    std::string_view spawnAmount;
};

// Named once, not built a row: every mission row reads every group.
constexpr FakeColumns kFakeGroups[] = {
    {"enemy_quant_1", "enemy_fake_1", "enemy_sp_1", "mod_normal_spd_fake_1", "mod_alert_spd_fake_1",
     "mod_cooldown_fake_1", "fake_spawn_amount_1"},
    {"enemy_quant_2", "enemy_fake_2", "enemy_sp_2", "mod_normal_spd_fake_2", "mod_alert_spd_fake_2",
     "mod_cooldown_fake_2", "fake_spawn_amount_2"},
    {"enemy_quant_3", "enemy_fake_3", "enemy_sp_3", "mod_normal_spd_fake_3", "mod_alert_spd_fake_3",
     "mod_cooldown_fake_3", "fake_spawn_amount_3"},
};

// A "min;max" cell of spawn amounts: one piece sets both.
void ReadSpawnAmount(const ContentRow& row, std::string_view column, BasicMission::EnemySpawnData& into) {
    const std::optional<std::string_view> cell = row.FilledCell(column);
    if (!cell) return;
    const auto [minimum, maximum] = row.RangeOf(column, *cell);
    into.amountPerWaveMin = minimum;
    into.amountPerWaveMax = maximum;
}

void ReadSpawns(const ContentRow& row, std::string_view column, BasicMission::EnemySpawnData& into) {
    if (const std::optional<std::string_view> cell = row.FilledCell(column))
        into.spawns = row.ListOf(column, *cell);
}

}  // namespace

bool GameDataHolder::IsFieldCorrect(const TSVData::Row& row, std::string_view key) noexcept {
    return ContentRow(row, {}).Filled(key);
}

GameDataHolder::EnemySpawnData GameDataHolder::GetTargetEnemy(const ContentRow& row) {
    EnemySpawnData target;
    const std::optional<std::string_view> enemy = row.FilledCell("enemy_id");
    if (!enemy) return target;
    target.enemyID = row.IntOf("enemy_id", *enemy);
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
    for (const FakeColumns& group : kFakeGroups) {
        const std::optional<std::string_view> quantityCell = row.FilledCell(group.quantity);
        if (!quantityCell) continue;
        const int quantity = row.IntOf(group.quantity, *quantityCell);
        if (quantity <= 0) continue;
        EnemySpawnData& fake = fakes.emplace_back();
        row.ReadFilled(group.enemy, fake.enemyID);
        fake.maximumInMission = quantity;
        ReadSpawns(row, group.spawns, fake);
        row.ReadFilled(group.normalSpeed, fake.bonusNormalSpeed);
        row.ReadFilled(group.alertSpeed, fake.bonusAlertSpeed);
        row.ReadFilled(group.cooldown, fake.bonusReactionDelay);
        ReadSpawnAmount(row, group.spawnAmount, fake);
    }
    return fakes;
}
