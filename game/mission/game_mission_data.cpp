/*
 * Turns the table row of a mission, whatever its mode, into one common record, and answers from it
 * who the target is and how the objective reads. Each constructor first copies the shared fields
 * through CopyRow or TakeFreelanceRow and then overwrites what its mode does differently, so that
 * order must hold. Some values are settled at construction, such as the rolled number of freelance
 * targets and the boss's shot count. The texts are built on each call, and the in-game ones also
 * read the running mission's kills or the living boss's health.
 */
#include "game/mission/game_mission_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/math/random.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_manager.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"

namespace {

constexpr std::string_view kEnemyNamePrefix = "enemyName_";

// Builds the string table key of an enemy's name: id 7 gives "enemyName_7".
[[nodiscard]] std::string EnemyNameId(int enemyID) {
    return std::string(kEnemyNamePrefix) + std::to_string(enemyID);
}

[[nodiscard]] bool IsFreelanceMode(MissionModes mode) noexcept {
    return mode == MissionModes::FreelancePrey || mode == MissionModes::FreelanceHunter;
}

// A gun without damage could never kill the boss: the count saturates instead of
// turning the infinite quotient into a garbage integer.
[[nodiscard]] int ShotsToKill(int health, int damage) noexcept {
    if (damage <= 0) return std::numeric_limits<int>::max();
    // A started shot counts as a whole one: 1000 health against 300 damage is 3.33, so 4 shots.
    // The division is done in double because an integer one would drop the fraction before the
    // rounding up.
    const double shots = std::ceil(static_cast<double>(health) / static_cast<double>(damage));
    return static_cast<int>(std::min(shots, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

void GameMissionData::CopyRow(const BasicMission& row, int enemySpawnID, MissionModes mode) {
    // Every base field comes from the row; the constructors then replace what their mode changes.
    static_cast<BasicMission&>(*this) = row;
    // One shot is the default for every mode; only the boss constructor works out a real count.
    // Since the assignment above replaces all base fields, anything set before CopyRow would be
    // lost.
    minimalTargetShots = 1;
    targetEnemySpawnID = enemySpawnID;
    type = mode;
    // Every row but the normal mission's gives zombies the same extra health as the other enemies.
    bonusFakeZombieHP = row.bonusHP;
    bonusFakeZombieHPgunDMG = row.bonusHPgunDMG;
}

// A template because the row types share these three field names; it takes any row that has them.
// The normal mission's constructor doesn't call it.
template <class WaveRow>
void GameMissionData::TakeWaves(const WaveRow& row) {
    delayBetweenWaves = row.delayBetweenWaves;
    delayInWave = row.delayInWave;
    freelanceRoute = row.freelanceRoute;
}

void GameMissionData::TakeFreelanceRow(const FreelanceMission& row, MissionModes mode) {
    CopyRow(row, row.enemySpawnID, mode);
    levelID = row.levelID;
    isFreelanceMechanic = true;
    // Lifts the limit the row gave for the target, so that it doesn't hold back the number rolled
    // below. It must follow CopyRow, which would bring the row's limit back.
    targetEnemy.maximumInMission = std::numeric_limits<int>::max();
    // Both ends included; a range up to the int maximum stops one short rather than overflow.
    targetsToKill = row.enemyAimCountMax < std::numeric_limits<int>::max()
                        ? engine::Random::Range(row.enemyAimCountMin, row.enemyAimCountMax + 1)
                        : engine::Random::Range(row.enemyAimCountMin, row.enemyAimCountMax);
    // More targets than the range's least earn the longer bonus time. With a least of 0 the
    // quotient is infinite for any target and undefined for none, which is not above 1.
    const bool aboveLeast = row.enemyAimCountMin != 0
                                ? static_cast<double>(targetsToKill) / row.enemyAimCountMin > 1.0
                                : targetsToKill > 0;
    // For a range of 3 to 5 the roll is Range(3, 6), which gives 3, 4 or 5. A roll of 3 is a ratio
    // of 1 and earns the shorter time; 4 gives 1.33 and earns the longer one.
    timeBonus = aboveLeast ? row.timeBonusMax : row.timeBonusMin;
    // Leaves a list that is present but empty, so HasHunterEnemies finds no hunters among the
    // others.
    fakeEnemies.emplace();
    TakeWaves(row);
    bonusText = row.bonusText;
    missionName = "Mission " + std::to_string(row.mission);
}

GameMissionData::GameMissionData(const Mission& row, MissionModes mode) {
    CopyRow(row, row.enemySpawnID, mode);
    levelID = row.mapGroupID;
    timeBonus = row.timeBonus;
    lockHeadHuntingID = row.lockHeadHuntingID;
    hunterOrder = row.huntOrder;
    // The normal mission has zombie values of its own; they replace the general bonus that CopyRow
    // has just put there.
    bonusFakeZombieHP = row.bonusFakeZombieHP;
    bonusFakeZombieHPgunDMG = row.bonusFakeZombieHPgunDMG;
}

GameMissionData::GameMissionData(const TutorialMission& row, MissionModes mode) {
    CopyRow(row, row.enemySpawnID, mode);
    levelID = row.mapGroupID;
    // Taken from the mode passed in, not from the row, so a tutorial plays by the freelance rules
    // only when it is started in one of the two freelance modes.
    isFreelanceMechanic = IsFreelanceMode(mode);
    timeBonus = row.timeBonus;
    fakeEnemies.emplace();
    TakeWaves(row);
}

GameMissionData::GameMissionData(const BossMission& row, MissionModes mode) {
    CopyRow(row, row.enemySpawnID, mode);
    levelID = row.mapGroupID;
    timeBonus = row.timeBonus;
    fakeEnemies.emplace();
    lockHeadHuntingID = row.lockHeadHuntingID;
    descrLoadingNo = row.descriptionLoaderNo;
    descrPrevNo = row.descriptionPreviewNo;
    // The extra health counts too: 900 hp and a bonus of 100 against 300 damage give 4 shots. The
    // gun equipped at this moment decides, and the count stays as it is if the player changes guns
    // later.
    const int health = GameDataHolder::enemies[row.targetEnemy.enemyID].hp + row.bonusHP;
    minimalTargetShots = ShotsToKill(health, PlayerData::GetEquipedGun().damage);
}

GameMissionData::GameMissionData(const DailyHunting& row, MissionModes mode) {
    CopyRow(row, row.enemySpawnID, mode);
    levelID = row.mapGroupID;
    attackOnStart = row.attackOnStart;
    // Here the row itself says whether the freelance rules apply, whatever the mode, and the list
    // of other enemies is left as it was copied.
    isFreelanceMechanic = row.isFreelanceMechanic;
    timeBonus = row.timeBonus;
    lockHeadHuntingID = row.lockHeadHuntingID;
    hunterOrder = row.huntOrder;
    TakeWaves(row);
    rewardID = row.rewardID;
    rewardQuant = row.rewardQuant;
    minimalReservedTargets = row.minimalReservedTargets;
}

GameMissionData::GameMissionData(const FreelancePrey& row, MissionModes mode) {
    TakeFreelanceRow(row, mode);
}

GameMissionData::GameMissionData(const FreelanceHunter& row, MissionModes mode) {
    TakeFreelanceRow(row, mode);
    // Prey rows carry no such setting here; this is the one difference between the two freelance
    // constructors.
    attackOnStart = row.attackOnStart;
}

TypesOfEnemies GameMissionData::GetTargetType() const {
    return GameDataHolder::enemies[GetTargetEnemyID()].type;
}

std::string GameMissionData::GetTargetName() const {
    return StringManager::Get(EnemyNameId(GetTargetEnemyID()));
}

std::shared_ptr<StringData> GameMissionData::GetTargetNameData() const {
    return StringManager::GetData(EnemyNameId(GetTargetEnemyID()));
}

std::string GameMissionData::GetTargeEnemyName() const {
    // Goes through the enemy record's own id, whereas GetTargetName builds the key from the target
    // id directly. The boss's in-game text uses this form.
    return StringManager::Get(EnemyNameId(GameDataHolder::enemies[GetTargetEnemyID()].id));
}

std::shared_ptr<StringData> GameMissionData::GetEnemyInformation() const {
    const std::shared_ptr<StringData>& information =
        GameDataHolder::enemies[GetTargetEnemyID()].enemyInformaction;
    if (!information) return nullptr;
    // A copy, so a caller that changes the text data doesn't alter the entry in the enemy table.
    return std::make_shared<StringData>(*information);
}

bool GameMissionData::HasHunterEnemies() const {
    // The target is tested first, then the other enemies; a mission without such a list has only
    // its target to go by.
    if (targetEnemy.IsHunter()) return true;
    if (!fakeEnemies) return false;
    for (const EnemySpawnData& fake : *fakeEnemies) {
        if (fake.IsHunter()) return true;
    }
    return false;
}

namespace {
constexpr std::string_view kObjectiveColour = "#FFDC18FF";
}  // namespace

std::shared_ptr<StringData> GameMissionData::GetLevelDescriptionData(DescriptionOccurence occurence) const {
    const std::string description = "missionDescription_";
    // A boss has a separate text for each place, with its own number and arguments. The other
    // modes know only two: the in-game objective and one description for all the rest. The order
    // of the arguments must fit the placeholders in the string table.
    if (type == MissionModes::Boss) {
        const std::string shots = std::to_string(minimalTargetShots);
        switch (occurence) {
            case DescriptionOccurence::Ingame:
                return GetBossIngameDescriptionData();
            case DescriptionOccurence::MissionPage:
                return StringManager::GetData(description + descriptionNo, {GetTargetName(), shots});
            case DescriptionOccurence::Pregame:
                return StringManager::GetData(description + descrPrevNo, {shots});
            case DescriptionOccurence::Postgame:
                return StringManager::GetData("postgame_boss_objective", {GetTargetName()});
            case DescriptionOccurence::Loader:
            default:
                return StringManager::GetData(description + descrLoadingNo, {shots});
        }
    }
    if (occurence == DescriptionOccurence::Ingame) {
        const MissionProgressController* progress = MissionProgressController::instance.Get();
        // Before a progress controller exists the objective reads as 0 kills.
        const int kills = progress ? progress->currentKills() : 0;
        return StringManager::GetData("gameplay_objective_" + descriptionNo,
                                      {std::to_string(targetsToKill), GetTargetName(),
                                       std::string(kObjectiveColour), std::to_string(kills)});
    }
    return StringManager::GetData(description + descriptionNo,
                                  {std::to_string(targetsToKill), GetTargetName()});
}

std::shared_ptr<StringData> GameMissionData::GetBossIngameDescriptionData() const {
    const int damage = PlayerData::GetEquipedGun().damage;
    double health = 0;
    // Health is read only when there is exactly one target. Otherwise it stays 0, no shots are
    // left, and the text shows the full count as done.
    if (const SpawnController* spawn = SpawnController::instance.Get();
        spawn && spawn->GetTargetEnemies().size() == 1) {
        if (const NavPointEnemyController* boss = spawn->GetTargetEnemies().front().Get())
            health = static_cast<double>(boss->stats.hp);
    }
    // With 4 shots needed, 300 damage and 500 health left, 1.67 rounds up to 2 shots left, so the
    // text shows 4 - 2 = 2 done. The clamp keeps that number between 0 and the total, even if the
    // present gun is weaker than the one the total was worked out for. The damage test avoids a
    // division by zero.
    const int shotsLeft =
        damage > 0 ? std::clamp(static_cast<int>(std::ceil(health / damage)), 0, minimalTargetShots) : 0;
    return StringManager::GetData("gameplay_objective_" + descrLoadingNo,
                                  {std::to_string(minimalTargetShots), std::string(kObjectiveColour),
                                   std::to_string(minimalTargetShots - shotsLeft), GetTargeEnemyName()});
}
