/*
 * Builds the mission dictionaries from six tables: normal, boss, freelance prey, freelance hunter,
 * daily hunting and tutorial. Each loader passes its rows and a row reader to LoadContentTable;
 * the reader starts from a default mission and overwrites the fields its columns supply. Columns
 * common to all the tables go through ReadSharedColumns, which also reads the target enemy, while
 * QTE columns and fake enemies are added just by the readers that use them. GetMission serves the
 * normal missions alone and needs them loaded first.
 */
#include "game/data/game_data_holder.h"

// The six mission tables. Which columns a table reads, and whether a column
// is read when present or only when filled, differs from table to table;
// each reader below lists its table's columns.

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Spellings accepted in the "season" cell, passed to MemberOf together with the enum type; a new
// season needs its name here as well.
constexpr std::array<std::string_view, 3> kDayTimeNames{"day", "night", "Random"};
constexpr std::array<std::string_view, 6> kHitBoxTypeNames{"Any",       "BodyShot",  "HeadShot",
                                                           "BrainShot", "HeartShot", "LungShot"};

// The columns every table reads the same way; all present but the arrows.
void ReadSharedColumns(const ContentRow& row, BasicMission& mission) {
    row.ReadPresent("map_group_id", mission.mapGroupID);
    row.ReadPresent("player_spawn_id", mission.playerSpawnID);
    // Without a cell the mission keeps its initial season, and MemberOf is not called at all.
    if (const std::optional<std::string_view> season = row.Cell("season"))
        mission.season = row.MemberOf<DayTime>("season", *season, kDayTimeNames);
    row.ReadPresent("fog_chance", mission.fogChance);
    row.ReadPresent("fog_effect", mission.fogEffect);
    row.ReadPresent("energy_cost", mission.energyCost);
    row.ReadPresent("descr_no", mission.descriptionNo);
    if (const std::optional<std::string_view> killBy = row.Cell("kill_by"))
        mission.killType = row.MemberOf<HitBoxType>("kill_by", *killBy, kHitBoxTypeNames);
    row.ReadPresent("mod_hp", mission.bonusHP);
    row.ReadPresent("mod_hp_rec_dmg", mission.bonusHPgunDMG);
    row.ReadPresent("xp_success", mission.xpSuccess);
    row.ReadPresent("xp_fail", mission.xpFail);
    row.ReadPresent("gold_success", mission.goldSuccess);
    row.ReadPresent("gold_fail", mission.goldFail);
    row.ReadPresent("rec_dmg", mission.recommendedDamage);
    // An empty arrow cell keeps the initial time, where the present-only reads above would try to
    // take the cell's content.
    row.ReadFilled("targert_arrow_time", mission.targetArrowTime);
    row.ReadFilled("targert_arrow_blink_time", mission.targetArrowBlinkTime);
    // GetTargetEnemy returns a default target as soon as "enemy_id" is not filled, so the row's
    // aim and speed columns have no effect without an enemy.
    mission.targetEnemy = GameDataHolder::GetTargetEnemy(row);
}

// Kept apart from the shared columns because the prey table is read without them; the other five
// readers call this.
void ReadQteColumns(const ContentRow& row, BasicMission& mission) {
    row.ReadPresent("QTEAngleMod", mission.qtePart1SuccessAngleMod);
    row.ReadPresent("QTERadiusMod", mission.qtePart2SuccsessRadiusMod);
    row.ReadPresent("QTEDropSpeedMod", mission.qtePart2DropSpeedMod);
}

// Both ends are written together or not at all: "2;5" gives 2 and 5, a lone "3" gives 3 and 3, and
// a missing cell leaves the caller's values as they were. It goes by Cell, not FilledCell, so it
// differs from the spawn amount reader in which cells it passes on.
void ReadRange(const ContentRow& row, std::string_view column, int& minimum, int& maximum) {
    const std::optional<std::string_view> cell = row.Cell(column);
    if (!cell) return;
    const auto [low, high] = row.RangeOf(column, *cell);
    minimum = low;
    maximum = high;
}

// The id read here is also the dictionary key, since LoadNormalMissions passes &Mission::id as the
// key member.
[[nodiscard]] Mission ReadNormal(const ContentRow& row) {
    Mission mission;
    row.ReadPresent("id", mission.id);
    ReadSharedColumns(row, mission);
    row.ReadFilled("player_spawn_rot", mission.playerStartRot);
    row.ReadPresent("enemy_spawn_point", mission.enemySpawnID);
    row.ReadPresent("mission", mission.mission);
    row.ReadPresent("lock_finish_id", mission.lockFinishID);
    row.ReadPresent("lock_head_hunting_id", mission.lockHeadHuntingID);
    row.ReadPresent("time", mission.timeForKill);
    // A single count in this table; the freelance tables read the same column name as a range.
    row.ReadPresent("aim_mission", mission.targetsToKill);
    row.ReadFilled("hunter_order", mission.huntOrder);
    row.ReadPresent("mod_fake_humanosaur_hp", mission.bonusFakeZombieHP);
    row.ReadPresent("mod_fake_humanosaur_hp_rec_dmg", mission.bonusFakeZombieHPgunDMG);
    ReadQteColumns(row, mission);
    row.ReadPresent("base_restart_cost", mission.restartCost);
    row.ReadPresent("time_bonus_time", mission.timeBonus);
    // The list has one element per group whose quantity is above 0, so it may be empty. With
    // "enemy_quant_1" empty and "enemy_quant_2" at 4, it holds one element, read from the suffix 2
    // columns with maximumInMission 4. An index in the list is therefore not the column suffix.
    mission.fakeEnemies = GameDataHolder::GetFakeData(row);
    return mission;
}

// Boss rows have no fake enemies, player rotation or hunter order; in exchange they carry separate
// description numbers for loading and preview.
[[nodiscard]] BossMission ReadBoss(const ContentRow& row) {
    BossMission mission;
    row.ReadPresent("id", mission.id);
    ReadSharedColumns(row, mission);
    row.ReadPresent("enemy_spawn_point", mission.enemySpawnID);
    row.ReadPresent("mission", mission.mission);
    row.ReadPresent("lock_finish_id", mission.lockFinishID);
    row.ReadPresent("lock_head_hunting_id", mission.lockHeadHuntingID);
    row.ReadPresent("time", mission.timeForKill);
    row.ReadPresent("descr_loading_no", mission.descriptionLoaderNo);
    row.ReadPresent("descr_preview_no", mission.descriptionPreviewNo);
    row.ReadPresent("aim_mission", mission.targetsToKill);
    ReadQteColumns(row, mission);
    // Filled, not present, unlike the other mission tables: a boss row may leave the restart cost
    // blank and keep the initial one.
    row.ReadFilled("base_restart_cost", mission.restartCost);
    row.ReadPresent("time_bonus_time", mission.timeBonus);
    return mission;
}

// The columns the two freelance tables share.
void ReadFreelanceColumns(const ContentRow& row, FreelanceMission& mission) {
    // The id is set through the FreelanceMission reference, so the prey and hunter readers don't
    // read their key themselves.
    row.ReadPresent("id", mission.id);
    ReadSharedColumns(row, mission);
    row.ReadPresent("level_id", mission.levelID);
    row.ReadFilled("player_spawn_rot", mission.playerStartRot);
    row.ReadPresent("enemy_spawn_point", mission.enemySpawnID);
    row.ReadPresent("mission", mission.mission);
    row.ReadPresent("lock_finish_id", mission.lockFinishID);
    row.ReadPresent("lock_finish_max_id", mission.lockFinishMaxID);
    row.ReadPresent("time", mission.timeForKill);
    // "3;6" sets a minimum of 3 and a maximum of 6 targets, while the normal, boss, daily and
    // tutorial tables hold one number in this column.
    ReadRange(row, "aim_mission", mission.enemyAimCountMin, mission.enemyAimCountMax);
    row.ReadPresent("delay_between_waves", mission.delayBetweenWaves);
    row.ReadPresent("time_between_spawning", mission.delayInWave);
    row.ReadPresent("floatingText", mission.bonusText);
    row.ReadFilled("freelance_route", mission.freelanceRoute);
    row.ReadFilled("attack_route", mission.attackRoute);
    row.ReadPresent("base_restart_cost", mission.restartCost);
    // The time bonus is a range here too; the other tables read it into a single timeBonus.
    ReadRange(row, "time_bonus_time", mission.timeBonusMin, mission.timeBonusMax);
}

// Prey hunts have no QTE: predators never reach the player.
[[nodiscard]] FreelancePrey ReadFreelancePrey(const ContentRow& row) {
    FreelancePrey mission;
    ReadFreelanceColumns(row, mission);
    return mission;
}

// Extends the shared freelance columns with the start aggression and the QTE settings, the two
// things the prey reader leaves out.
[[nodiscard]] FreelanceHunter ReadFreelanceHunter(const ContentRow& row) {
    FreelanceHunter mission;
    ReadFreelanceColumns(row, mission);
    row.ReadPresent("aggro_on_start", mission.attackOnStart);
    ReadQteColumns(row, mission);
    return mission;
}

// Mixes columns of the normal and freelance tables: head hunting lock, hunter order and fake
// enemies from the former, wave delays and the freelance route from the latter. A column that
// moves in one of those tables is not changed here by itself.
[[nodiscard]] DailyHunting ReadDailyHunting(const ContentRow& row) {
    DailyHunting mission;
    row.ReadPresent("id", mission.id);
    ReadSharedColumns(row, mission);
    row.ReadFilled("player_spawn_rot", mission.playerStartRot);
    // Unlike the other tables, a daily row may leave the spawn point blank and keep the initial
    // id.
    row.ReadFilled("enemy_spawn_point", mission.enemySpawnID);
    row.ReadPresent("is_freelance_mechanic", mission.isFreelanceMechanic);
    row.ReadPresent("aggro_on_start", mission.attackOnStart);
    row.ReadPresent("mission", mission.mission);
    row.ReadPresent("lock_finish_id", mission.lockFinishID);
    row.ReadPresent("lock_head_hunting_id", mission.lockHeadHuntingID);
    // From here to the hunter order, blank cells are allowed and keep the initial values, so a row
    // fills just the timing and count columns it uses.
    row.ReadFilled("time", mission.timeForKill);
    row.ReadFilled("aim_mission", mission.targetsToKill);
    row.ReadFilled("aim_min_count", mission.minimalReservedTargets);
    row.ReadFilled("delay_between_waves", mission.delayBetweenWaves);
    row.ReadFilled("time_between_spawning", mission.delayInWave);
    row.ReadFilled("hunter_order", mission.huntOrder);
    row.ReadPresent("reward_id", mission.rewardID);
    row.ReadPresent("reward_quant", mission.rewardQuant);
    ReadQteColumns(row, mission);
    row.ReadFilled("freelance_route", mission.freelanceRoute);
    row.ReadPresent("skip_cost", mission.skipCost);
    row.ReadPresent("base_restart_cost", mission.restartCost);
    row.ReadPresent("time_bonus_time", mission.timeBonus);
    // Normal and daily missions are the two kinds that read fake enemies, with the same column
    // names.
    mission.fakeEnemies = GameDataHolder::GetFakeData(row);
    return mission;
}

[[nodiscard]] TutorialMission ReadTutorial(const ContentRow& row) {
    TutorialMission mission;
    // The key is text here and is taken straight from Text, so the missing column is reported
    // first, with a message that says what it means for the mission.
    if (!row.Present("id")) row.Fail("id", "the header has no such column, so the mission has no key");
    mission.type = row.Text("id");
    ReadSharedColumns(row, mission);
    row.ReadFilled("player_spawn_rot", mission.playerStartRot);
    row.ReadPresent("enemy_spawn_point", mission.enemySpawnID);
    row.ReadPresent("time", mission.timeForKill);
    row.ReadFilled("aim_mission", mission.targetsToKill);
    row.ReadFilled("delay_between_waves", mission.delayBetweenWaves);
    row.ReadFilled("time_between_spawning", mission.delayInWave);
    ReadQteColumns(row, mission);
    row.ReadFilled("freelance_route", mission.freelanceRoute);
    row.ReadPresent("base_restart_cost", mission.restartCost);
    row.ReadPresent("time_bonus_time", mission.timeBonus);
    // A row without a gun keeps the initial gunID; no other mission table reads this column.
    row.ReadFilled("gun_id", mission.gunID);
    return mission;
}

}  // namespace

// The overload without arguments fills the member dictionary from the named table; the one below
// takes the rows and the target dictionary, so the same reader can fill another dictionary.
void GameDataHolder::LoadNormalMissions() {
    LoadNormalMissions(ReadTable("normalmissions"), missions);
}
void GameDataHolder::LoadNormalMissions(const TSVData& rows, ContentDictionary<int, Mission>& dictionary,
                                        std::string_view table) {
    // The column name, the reader and the key member must agree: ReadNormal has to fill
    // Mission::id from "id". The same holds for the loaders below.
    LoadContentTable(rows, table, dictionary, "id", &ReadNormal, &Mission::id);
}

void GameDataHolder::LoadBossMissions() {
    LoadBossMissions(ReadTable("bossmissions"), bosses);
}
void GameDataHolder::LoadBossMissions(const TSVData& rows, ContentDictionary<int, BossMission>& dictionary,
                                      std::string_view table) {
    LoadContentTable(rows, table, dictionary, "id", &ReadBoss, &BossMission::id);
}

void GameDataHolder::LoadFreelancePreyMissions() {
    LoadFreelancePreyMissions(ReadTable("freelancepreymissions"), freelancePreyMissions);
}
void GameDataHolder::LoadFreelancePreyMissions(const TSVData& rows,
                                               ContentDictionary<int, FreelancePrey>& dictionary,
                                               std::string_view table) {
    // The key member is named through FreelancePrey, though ReadFreelanceColumns fills it.
    LoadContentTable(rows, table, dictionary, "id", &ReadFreelancePrey, &FreelancePrey::id);
}

void GameDataHolder::LoadFreelanceHunterMissions() {
    LoadFreelanceHunterMissions(ReadTable("freelancehuntermissions"), freelanceHunterMissions);
}
void GameDataHolder::LoadFreelanceHunterMissions(const TSVData& rows,
                                                 ContentDictionary<int, FreelanceHunter>& dictionary,
                                                 std::string_view table) {
    LoadContentTable(rows, table, dictionary, "id", &ReadFreelanceHunter, &FreelanceHunter::id);
}

void GameDataHolder::LoadDailyHuntingMissions() {
    LoadDailyHuntingMissions(ReadTable("dailyhuntingmissions"), dailyHuntingMissions);
}
void GameDataHolder::LoadDailyHuntingMissions(const TSVData& rows,
                                              ContentDictionary<int, DailyHunting>& dictionary,
                                              std::string_view table) {
    LoadContentTable(rows, table, dictionary, "id", &ReadDailyHunting, &DailyHunting::id);
}

void GameDataHolder::LoadTutorialMissions() {
    LoadTutorialMissions(ReadTable("tutorialmissions"), tutorialMissions);
}
// The one mission dictionary with text keys: TutorialMission::type holds the row's "id" text.
void GameDataHolder::LoadTutorialMissions(const TSVData& rows,
                                          ContentDictionary<std::string, TutorialMission>& dictionary,
                                          std::string_view table) {
    LoadContentTable(rows, table, dictionary, "id", &ReadTutorial, &TutorialMission::type);
}

// Searches the normal missions alone, so a boss, freelance or daily id throws unless a normal
// mission shares it. The result refers to the dictionary's own entry, not a copy; copy it if it
// must outlive a change to the dictionary.
const Mission& GameDataHolder::GetMission(int id) {
    if (const Mission* mission = missions.Find(id)) return *mission;
    throw std::out_of_range(std::string(kLogTag) + "no mission " + std::to_string(id) +
                            " in Raw/normalmissions");
}
