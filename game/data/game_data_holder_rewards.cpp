#include "game/data/game_data_holder.h"

// The tables of the recurring goals: bounties, the daily-reward calendar,
// the daily missions and their modificators.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/strings.h"
#include "game/economy/reward_dispatcher.h"

namespace {

// True only for a cell of exactly "1".
[[nodiscard]] bool TextFlag(const ContentRow& row, std::string_view column) {
    return row.Filled(column) && row.Text(column) == "1";
}

// "Any" and "All" stand for any target.
[[nodiscard]] std::optional<std::vector<int>> ReadTargets(const ContentRow& row) {
    if (!row.Present("target_id")) return std::nullopt;
    const std::string_view cell = row.Text("target_id");
    if (cell == "Any" || cell == "All") return std::vector<int>{BountyItem::kAnyTarget};
    return row.List("target_id");
}

[[nodiscard]] BountyItem ReadBounty(const ContentRow& row) {
    BountyItem bounty;
    bounty.order = row.Int("order");
    bounty.nameID = row.Int("name_id");
    bounty.descriptionID = row.Text("description_no");
    row.ReadFilled("description_params", bounty.desciptionParams);
    bounty.targetsID = ReadTargets(row);
    bounty.quantity = row.Int("quantity");
    // A claim pays through the reward dispatcher, so a row it could not pay is refused here.
    RewardDispatcher::ReadRewardID(row, "reward_id", bounty.rewardID);
    bounty.rewardQuantity = row.Int("reward_quantity");
    bounty.medalSpriteID = row.Int("medal_sprite_id");
    return bounty;
}

[[nodiscard]] std::runtime_error TableFault(std::string_view table, const std::string& what) {
    return std::runtime_error(std::string(GameDataHolder::kLogTag) + std::string(table) + ": " + what);
}

// The calendar looks rows up by tier clamped to 1..count.
void CheckDailyRewards(const ContentDictionary<int, DailyItem>& items, std::string_view table) {
    for (int id = 1; id <= items.Count(); ++id) {
        if (!items.ContainsKey(id))
            throw TableFault(
                table, "the ids must run from 1 to the row count; " + std::to_string(id) + " is missing");
    }
}

// The draws visit keys 0..count-1 and look every one of them up. What the
// draws need beyond that (tutorial rows, enough weighted rows) they do without:
// re-weighting stops at 100 and an empty draw has its fallback.
void CheckDailyMissions(const ContentDictionary<int, DailyMissionData>& missions, std::string_view table) {
    for (int key = 0; key < missions.Count(); ++key) {
        if (!missions.ContainsKey(key))
            throw TableFault(table, "the ids must run from 0 to the row count - 1; " + std::to_string(key) +
                                        " is missing");
    }
}

// "n" sets both ends, "min;max" each; three pieces or more set neither.
void ReadQuantity(const ContentRow& row, DailyMissionData& mission) {
    if (!row.Filled("QUANTITY")) return;
    if (engine::Split(row.Text("QUANTITY"), ';').size() > 2) return;
    const auto [minimum, maximum] = row.Range("QUANTITY");
    mission.missionTargetQuantityMin = minimum;
    mission.missionTargetQuantityMax = maximum;
}

[[nodiscard]] DailyMissionData ReadDailyMission(const ContentRow& row) {
    DailyMissionData mission;
    row.ReadFilled("ID", mission.id);
    row.ReadFilled("Name_Text_ID", mission.nameTextNo);
    row.ReadFilled("Progress_Text_ID", mission.progressTextNo);
    mission.imageNo = -1;
    row.ReadFilled("ImageID", mission.imageNo);
    ReadQuantity(row, mission);
    row.ReadFilled("Probability", mission.probability);
    mission.isRandom = TextFlag(row, "Random");
    // The claim marks the mission claimed and pays this id: one that pays
    // nothing would take the mission for nothing.
    if (row.Filled("Reward_ID")) RewardDispatcher::ReadRewardID(row, "Reward_ID", mission.rewardId);
    row.ReadFilled("RewardQuantity", mission.rewardQuantity);
    mission.firstTimeFake = TextFlag(row, "First_Time_Fake");
    row.ReadFilled("Apply_Modificator", mission.applyModificator);
    mission.inTutorial = TextFlag(row, "InTutorial");
    return mission;
}

[[nodiscard]] DailyItem ReadDailyItem(const ContentRow& row) {
    DailyItem item;
    row.ReadPresent("id", item.id);
    row.ReadPresent("order", item.day);
    if (row.Present("loop")) item.loop = row.Int("loop") == 1;
    row.ReadPresent("reward_id1", item.rewardID1);
    row.ReadPresent("reward_quantity1", item.rewardQuant1);
    // The second reward is always a usable item: the claim pays it as item id − 4.
    RewardDispatcher::ReadItemRewardID(row, "reward_id2", item.rewardID2, RewardDispatcher::Column::Required);
    row.ReadPresent("reward_quantity2", item.rewardQuant2);
    return item;
}

[[nodiscard]] DailyQuestMod ReadQuestModificator(const ContentRow& row) {
    DailyQuestMod mod;
    row.ReadPresent("id", mod.id);
    row.ReadPresent("additional_quant1", mod.aditionalQuant1);
    row.ReadPresent("additional_quant2", mod.aditionalQuant2);
    row.ReadPresent("mission_id", mod.lastMission);
    row.ReadPresent("additional_reward_quant", mod.additionalRewardQuant);
    return mod;
}

}  // namespace

void GameDataHolder::LoadBounties() {
    LoadBountiesData(ReadTable("bounties"));
}

// The bounties iterate by `order`: the rows are sorted (stably) once all have
// loaded; a failing row leaves the rows before it unsorted.
void GameDataHolder::LoadBountiesData(const TSVData& rows, std::string_view table) {
    bounties.Clear();
    ForEachContentRow(rows, table, [](const ContentRow& row) {
        if (row.Filled("active") && row.Int("active") == 0) return;
        std::string id(row.Text("id"));
        row.AddTo(bounties, std::move(id), ReadBounty(row), "id");
    });
    std::vector<std::pair<std::string, BountyItem>> sorted(bounties.begin(), bounties.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
    bounties.Clear();
    for (auto& [id, bounty] : sorted) bounties.Add(std::move(id), std::move(bounty));
}

void GameDataHolder::LoadDailyRewards() {
    LoadDailyRewardsData(ReadTable("dailyrewards"));
    CheckDailyRewards(dailyItems, "Raw/dailyrewards");
}

void GameDataHolder::LoadDailyRewardsData(const TSVData& rows, std::string_view table) {
    LoadContentTable(rows, table, dailyItems, "id", &ReadDailyItem, &DailyItem::id);
}

void GameDataHolder::LoadDailyMissions() {
    LoadDailyMissions(ReadTable("dailymissions"));
    CheckDailyMissions(dailyMissions, "Raw/dailymissions");
}

void GameDataHolder::LoadDailyMissions(const TSVData& rows, std::string_view table) {
    LoadContentTable(rows, table, dailyMissions, "ID", &ReadDailyMission, &DailyMissionData::id);
}

void GameDataHolder::LoadDailyQuestsModificators() {
    LoadDailyQuestModificators(ReadTable("dailyquestsmodificators"));
}

void GameDataHolder::LoadDailyQuestModificators(const TSVData& rows, std::string_view table) {
    LoadContentTable(rows, table, dailyQuestMod, "id", &ReadQuestModificator, &DailyQuestMod::id);
}
