#include "game/data/game_data_holder.h"

// The player ranks and the look sensitivities.

#include "engine/base/parse.h"
#include "game/economy/reward_dispatcher.h"
#include "game/player/sensitivity_manager.h"

namespace {

// These cells never fail: a text that is no number reads 0.
void ReadLenient(const ContentRow& row, std::string_view column, int& field) {
    if (row.Filled(column)) field = engine::TryParseInt(row.Text(column)).value_or(0);
}
void ReadLenient(const ContentRow& row, std::string_view column, float& field) {
    if (row.Filled(column)) field = engine::TryParseFloat(row.Text(column)).value_or(0.0f);
}

}  // namespace

void GameDataHolder::LoadPlayerRanks() {
    LoadPlayerRanks(ReadTable("playerranks"));
}

void GameDataHolder::LoadPlayerRanks(const TSVData& rows, std::string_view table) {
    int total = 0;  // the experience of all ranks up to the row's
    LoadContentTable(
        rows, table, playerRanks, "id",
        [&total](const ContentRow& row) {
            PlayerRank rank;
            row.ReadPresent("id", rank.id);
            row.ReadPresent("xp", rank.xpToGain);
            total += rank.xpToGain;
            rank.sumXP = total;
            row.ReadPresent("reward_id1", rank.rewardID1);
            row.ReadPresent("reward_quantity1", rank.rewardQuant1);
            // The second reward is always a usable item, paid at every rank-up
            // as item id − 4: a table without the column is bad content, not
            // a rank-up that fails half-paid.
            RewardDispatcher::ReadItemRewardID(row, "reward_id2", rank.rewardID2,
                                               RewardDispatcher::Column::Required);
            row.ReadPresent("reward_quantity2", rank.rewardQuant2);
            return rank;
        },
        &PlayerRank::id);
}

void GameDataHolder::LoadSensitivities() {
    LoadSensitivitiesData(ReadTable("sensitivities"));
}

void GameDataHolder::LoadSensitivitiesData(const TSVData& rows, std::string_view table) {
    sensitivities.Clear();
    // A skipped row keeps its position: the next row does not take its key.
    for (int position = 0; position < rows.Count(); ++position) {
        const ContentRow row(rows[position], table);
        if (row.IsEmpty()) continue;
        SensitivityData data;
        ReadLenient(row, "diagonal", data.diagonal);
        ReadLenient(row, "MinSensitivity", data.minSensitivity);
        ReadLenient(row, "MaxSensitivity", data.maxSensitivity);
        sensitivities.Add(position, data);
    }
    SensitivityManager::SetSensitivity();
}
