// The record of the mission being played, built from the rows of each mode:
// what each row type carries over, the freelance draw, the boss's shot count
// and the queries on the mission's enemy kinds.

#include "game/mission/game_mission_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/math/random.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "tests/data/prefs_test_support.h"

namespace {

using EnemySpawnData = BasicMission::EnemySpawnData;

// This is both the expected count for targets that do not run out and the shot count for a gun
// that cannot kill.
constexpr int kIntMax = std::numeric_limits<int>::max();
// These two ids are the keys under which the fixture registers its enemies. An enemy query on
// another id finds no row, which the test with id 404 relies on.
constexpr int kPreyID = 7;
constexpr int kHunterID = 9;

// Only the id and the maximum are filled, so the other fields keep their defaults. The queries
// tested here need no more than these two.
[[nodiscard]] EnemySpawnData SpawnDataFor(int enemyID, int maximumInMission) {
    EnemySpawnData kind;
    kind.enemyID = enemyID;
    kind.maximumInMission = maximumInMission;
    return kind;
}

// The base fields every row type shares, each with a value of its own.
template <class Row>
[[nodiscard]] Row RowWithBase() {
    // The values differ from one another so that a field copied from the wrong source shows up as
    // a mismatch. For example, 3 is the map group and 4 the player spawn.
    Row row;
    row.id = 11;
    row.mapGroupID = 3;
    row.playerSpawnID = 4;
    row.playerStartRot = 90;
    row.season = DayTime::night;
    row.mission = 12;
    row.energyCost = 2;
    row.timeForKill = 60;
    row.descriptionNo = "prey_3";
    // The maximum on the map, 5, differs from the 3 targets to kill, so a record that mixes up the
    // two counts fails its checks.
    row.targetEnemy = SpawnDataFor(kPreyID, 5);
    row.targetsToKill = 3;
    row.killType = HitBoxType::HeartShot;
    row.bonusHP = 50;
    row.bonusHPgunDMG = 20;
    row.goldSuccess = 300;
    row.restartCost = 8;
    row.targetArrowBlinkTime = 1.5f;
    return row;
}

// Adds the freelance fields to the shared base row. The two arguments bound the number of targets
// drawn when a record is built, so the same row can give records with different targetsToKill.
template <class Row>
[[nodiscard]] Row FreelanceRow(int aimMin, int aimMax) {
    Row row = RowWithBase<Row>();
    // The level differs from the base row's map group, 3, so the checks can tell which of the two
    // a freelance record takes. A freelance record is expected to report 100 and to count as
    // underwater.
    row.levelID = 100;
    row.enemySpawnID = 6;
    row.enemyAimCountMin = aimMin;
    row.enemyAimCountMax = aimMax;
    // The two bonuses stand for the two outcomes of the draw: 40 when it gives the least count, 70
    // when it gives more.
    row.timeBonusMin = 40;
    row.timeBonusMax = 70;
    row.delayInWave = 0.5f;
    row.freelanceRoute = std::vector<int>{1, 2};
    row.bonusText = 4;
    return row;
}

// Starts from freshly loaded saved state and puts two enemies in the static table, because the
// records' enemy queries look up the type and the template there by enemy id.
class GameMissionDataTest : public prefs_testing::SavedStateTest {
protected:
    GameMissionDataTest() {
        PlayerInMenu();
        LoadFresh();
        Enemy prey;
        prey.id = kPreyID;
        prey.templateID = 70;
        // With the base row's bonusHP of 50 this makes the 350 health that the boss cases divide
        // by the gun's damage.
        prey.hp = 300;
        GameDataHolder::enemies.Add(kPreyID, prey);
        Enemy hunter;
        hunter.id = kHunterID;
        // The prey above keeps the default type, which the kind queries expect to be Prey, so just
        // this one has to be marked.
        hunter.type = TypesOfEnemies::Hunter;
        GameDataHolder::enemies.Add(kHunterID, hunter);
    }
    // Replaces the whole gun table with one gun and equips it. The table is cleared first because
    // the boss test calls this once per case with the same id, 16, and a new damage.
    static void EquipGunOfDamage(int damage) {
        Gun gun;
        gun.id = 16;
        gun.damage = damage;
        GameDataHolder::guns.Clear();
        GameDataHolder::guns.Add(gun.id, gun);
        PlayerData::SetEquippedGunID(gun.id);
    }
};

TEST_F(GameMissionDataTest, EveryRowTypeCarriesTheSharedFieldsTheRowsSpawnerAndTheMode) {
    // The order matters to the check after the loop, which picks the freelance prey record by its
    // index, 3. The freelance rows use the range 1 to 1, so their draw cannot vary.
    const GameMissionData records[] = {
        {RowWithBase<Mission>(), MissionModes::Mission},
        {RowWithBase<TutorialMission>(), MissionModes::FreelancePrey},
        {RowWithBase<DailyHunting>(), MissionModes::DailyHunting},
        {FreelanceRow<FreelancePrey>(1, 1), MissionModes::FreelancePrey},
        {FreelanceRow<FreelanceHunter>(1, 1), MissionModes::FreelanceHunter},
    };
    for (const GameMissionData& record : records) {
        // Names the mode in a failure message, since the same checks run for five records.
        SCOPED_TRACE(static_cast<int>(record.type));
        EXPECT_EQ(record.id, 11);
        EXPECT_EQ(record.mapGroupID, 3);
        EXPECT_EQ(record.playerStartRot, 90);
        EXPECT_EQ(record.season, DayTime::night);
        EXPECT_EQ(record.descriptionNo, "prey_3");
        EXPECT_EQ(record.killType, HitBoxType::HeartShot);
        EXPECT_EQ(record.goldSuccess, 300);
        EXPECT_EQ(record.restartCost, 8);
        EXPECT_FLOAT_EQ(record.targetArrowBlinkTime, 1.5f);
        EXPECT_EQ(record.GetTargetEnemyID(), kPreyID);
        // No record here is built for the boss mode, so the shot count stays at its default of 1
        // and no equipped gun is needed.
        EXPECT_EQ(record.minimalTargetShots, 1);
        EXPECT_FALSE(record.freelanceAttackRoutes.has_value());
    }
    // FreelanceRow sets enemySpawnID to 6, and the record holds it under another name,
    // targetEnemySpawnID.
    EXPECT_EQ(records[3].targetEnemySpawnID, 6);
    EXPECT_EQ(GameMissionData().minimalTargetShots, 1);
}

TEST_F(GameMissionDataTest, FreelanceDrawStaysInItsRangeAndEarnsTheLongerBonusAboveTheLeast) {
    // The fixed seed makes the 400 draws the same on each run, so the check that all three counts
    // turn up cannot fail by chance.
    engine::Random::InitState(12);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        const GameMissionData prey(FreelanceRow<FreelancePrey>(2, 4), MissionModes::FreelancePrey);
        const GameMissionData hunter(FreelanceRow<FreelanceHunter>(2, 4), MissionModes::FreelanceHunter);
        for (const GameMissionData* record : {&prey, &hunter}) {
            drawn.insert(record->targetsToKill);
            // The least count, 2, earns timeBonusMin, 40. The counts 3 and 4 both earn
            // timeBonusMax, 70: the bonus does not grow with the count.
            EXPECT_EQ(record->timeBonus, record->targetsToKill == 2 ? 40 : 70) << record->targetsToKill;
        }
    }
    // Both ends of the range belong to the draw. An exclusive upper end would leave out 4.
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
}

TEST_F(GameMissionDataTest, FreelanceDrawComesFromTheSeededSource) {
    // Builds twenty records from a wide range, 1 to 30, so that two runs agree by accident with
    // next to no likelihood. The draw happens in the record's constructor, so building a record is
    // what moves the random source on.
    const auto draws = [] {
        std::vector<int> counts;
        for (int i = 0; i < 20; ++i)
            counts.push_back(GameMissionData(FreelanceRow<FreelancePrey>(1, 30), MissionModes::FreelancePrey)
                                 .targetsToKill);
        return counts;
    };
    engine::Random::InitState(5);
    const std::vector<int> first = draws();
    // Seeding again with the same number restarts the sequence, so the second run must repeat the
    // first count for count.
    engine::Random::InitState(5);
    EXPECT_EQ(draws(), first);
}

TEST_F(GameMissionDataTest, FreelanceDrawEdges) {
    struct Case {
        const char* name;
        int aimMin, aimMax, targets, timeBonus;
    };
    // In the upside-down case, 5 to 2, the draw gives the first bound, 5, and with it the shorter
    // bonus. The last case guards the upper end: making an inclusive bound exclusive by adding 1
    // would overflow an int at its maximum.
    const Case cases[] = {
        {"one-value range", 3, 3, 3, 40},
        {"least 0 with none drawn", 0, 0, 0, 40},
        {"range upside down draws the least", 5, 2, 5, 40},
        {"range to the int maximum", kIntMax, kIntMax, kIntMax, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameMissionData record(FreelanceRow<FreelancePrey>(c.aimMin, c.aimMax),
                                     MissionModes::FreelancePrey);
        EXPECT_EQ(record.targetsToKill, c.targets);
        EXPECT_EQ(record.timeBonus, c.timeBonus);
    }
}

TEST_F(GameMissionDataTest, FreelanceRecordsNeverRunOutOfTargetsAndPlayAsFreelance) {
    FreelanceHunter hunterRow = FreelanceRow<FreelanceHunter>(1, 1);
    // Only the hunter row is given this flag, and the two checks at the end compare it with the
    // prey record, which must stay false.
    hunterRow.attackOnStart = true;
    const GameMissionData prey(FreelanceRow<FreelancePrey>(1, 1), MissionModes::FreelancePrey);
    const GameMissionData hunter(hunterRow, MissionModes::FreelanceHunter);
    for (const GameMissionData* record : {&prey, &hunter}) {
        // The row asks for 5 on the map, but a freelance record replaces that with the int
        // maximum. The enemy count below then has to stay at that value too.
        EXPECT_EQ(record->targetEnemy.maximumInMission, kIntMax);
        EXPECT_EQ(record->CountMissionEnemies(), kIntMax);
        EXPECT_TRUE(record->isFreelanceMechanic);
        EXPECT_EQ(record->levelID, 100);
        EXPECT_TRUE(record->IsUnderwater());
        // The name is built from the row's mission number, 12, and not from its id, 11.
        EXPECT_EQ(record->missionName, "Mission 12");
        EXPECT_EQ(record->bonusText, 4);
        EXPECT_EQ(record->freelanceRoute, (std::vector<int>{1, 2}));
        // The row sets no fakes, yet the record must hold an empty list rather than no list. The
        // optional is asserted first because the next line dereferences it.
        ASSERT_TRUE(record->fakeEnemies.has_value());
        EXPECT_TRUE(record->fakeEnemies->empty());
        // The fake zombies' bonuses come from the row's bonusHP and bonusHPgunDMG here, since
        // FreelanceRow sets no separate zombie values.
        EXPECT_EQ(record->bonusFakeZombieHP, 50);
        EXPECT_EQ(record->bonusFakeZombieHPgunDMG, 20);
    }
    EXPECT_FALSE(prey.attackOnStart);
    EXPECT_TRUE(hunter.attackOnStart);
}

TEST_F(GameMissionDataTest, BossShotsComeFromTheTargetsHealthAndTheEquippedGun) {
    struct Case {
        const char* name;
        int damage, shots;
    };
    // The shot count is the health divided by the damage, rounded up: 350 / 100 gives 4 and 350 /
    // 175 gives exactly 2. The second case also shows that bonusHPgunDMG, 20, is not added, as 370
    // / 175 would round up to 3. Zero damage must not reach the division and gives the int maximum
    // instead.
    const Case cases[] = {
        {"300 + 50 health at 100 damage", 100, 4},
        {"exactly divisible", 175, 2},
        {"one shot", 1000, 1},
        {"a gun without damage never kills", 0, kIntMax},
    };
    BossMission row = RowWithBase<BossMission>();
    row.descriptionLoaderNo = "boss_load";
    row.descriptionPreviewNo = "boss_prev";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gun has to be equipped before the record is built, because the shot count is worked
        // out in the constructor.
        EquipGunOfDamage(c.damage);
        const GameMissionData boss(row, MissionModes::Boss);
        EXPECT_EQ(boss.minimalTargetShots, c.shots);
        EXPECT_EQ(boss.descrLoadingNo, "boss_load");
        EXPECT_EQ(boss.descrPrevNo, "boss_prev");
        // A boss row gets its level from the map group, 3.
        EXPECT_EQ(boss.levelID, 3);
        EXPECT_EQ(boss.bonusFakeZombieHP, 50);
    }
}

TEST_F(GameMissionDataTest, TutorialRowUsesTheFreelanceMechanicOnlyWhenBuiltForAFreelanceMode) {
    TutorialMission row = RowWithBase<TutorialMission>();
    row.timeBonus = 25;
    row.delayBetweenWaves = 4;
    row.freelanceRoute = std::vector<int>{3};
    struct Case {
        MissionModes mode;
        bool freelance;
    };
    // The same row is built for three modes, so the mode passed to the constructor, not the row
    // type, decides whether the mission plays as freelance.
    const Case cases[] = {{MissionModes::FreelanceHunter, true},
                          {MissionModes::FreelancePrey, true},
                          {MissionModes::Mission, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const GameMissionData record(row, c.mode);
        EXPECT_EQ(record.isFreelanceMechanic, c.freelance);
        EXPECT_EQ(record.type, c.mode);
        // Unlike the freelance rows, a tutorial row keeps its own numbers even in a freelance
        // mode: 3 targets with no draw, a fixed time bonus of 25 and a maximum of 5 instead of the
        // int maximum.
        EXPECT_EQ(record.targetsToKill, 3);
        EXPECT_EQ(record.timeBonus, 25);
        EXPECT_FLOAT_EQ(record.delayBetweenWaves, 4);
        EXPECT_EQ(record.freelanceRoute, (std::vector<int>{3}));
        EXPECT_EQ(record.targetEnemy.maximumInMission, 5);
    }
}

TEST_F(GameMissionDataTest, DailyHuntOnMapGroup100IsUnderwater) {
    DailyHunting row = RowWithBase<DailyHunting>();
    row.levelID = 5;  // the table never fills it; the map group decides
    row.rewardID = 2;
    row.rewardQuant = 3;
    row.minimalReservedTargets = 4;
    row.isFreelanceMechanic = true;
    row.fakeEnemies = std::vector<EnemySpawnData>{SpawnDataFor(kHunterID, 2)};
    // Map group 100 must override the row's level of 5, so the record's levelID becomes 100.
    row.mapGroupID = 100;
    const GameMissionData underwater(row, MissionModes::DailyHunting);
    // The question is asked through the base type as well, so the answer must not depend on the
    // caller holding a GameMissionData.
    const BasicMission& asRow = underwater;
    EXPECT_TRUE(asRow.IsUnderwater());
    EXPECT_EQ(underwater.levelID, 100);
    EXPECT_EQ(underwater.rewardQuant, 3);
    EXPECT_EQ(underwater.minimalReservedTargets, 4);
    EXPECT_TRUE(underwater.isFreelanceMechanic);
    // 5 of the target kind and 2 fakes. The row's freelance mechanic does not raise the target's
    // maximum to the int maximum, as a freelance row would.
    EXPECT_EQ(underwater.CountMissionEnemies(), 7);

    row.mapGroupID = 5;
    EXPECT_FALSE(GameMissionData(row, MissionModes::DailyHunting).IsUnderwater());
    // The row itself, taken as a plain BasicMission, must give the same answer as the record built
    // from it.
    EXPECT_FALSE(BasicMission(row).IsUnderwater());
}

TEST_F(GameMissionDataTest, NormalMissionKeepsItsFakesAndItsOwnZombieBonus) {
    Mission row = RowWithBase<Mission>();
    // The second fake kind has a maximum of 0. It still counts in the size of the list, 2, but
    // adds nothing to the enemy total or to the number of kinds.
    row.fakeEnemies = std::vector<EnemySpawnData>{SpawnDataFor(kHunterID, 2), SpawnDataFor(1, 0)};
    row.huntOrder = std::vector<int>{2, 1};
    row.bonusFakeZombieHP = 9;
    row.bonusFakeZombieHPgunDMG = 10;
    row.lockHeadHuntingID = 13;
    const GameMissionData record(row, MissionModes::Mission);
    EXPECT_EQ(record.fakeEnemies->size(), 2U);
    EXPECT_EQ(record.hunterOrder, (std::vector<int>{2, 1}));
    // The row has its own zombie bonuses, 9 and 10, and these must win over the 50 and 20 of
    // bonusHP and bonusHPgunDMG that other row types pass on.
    EXPECT_EQ(record.bonusFakeZombieHP, 9);
    EXPECT_EQ(record.bonusFakeZombieHPgunDMG, 10);
    EXPECT_EQ(record.lockHeadHuntingID, 13);
    EXPECT_FALSE(record.freelanceRoute.has_value());
    EXPECT_FALSE(record.isFreelanceMechanic);
    // 5 targets plus 2 and 0 fakes.
    EXPECT_EQ(record.CountMissionEnemies(), 7);
    EXPECT_EQ(record.GetDifferentEnemyTypes(), 2);  // a fake kind with no enemies is not a kind
    // The template is found through the enemy table: target id 7 leads to the prey registered with
    // template 70.
    EXPECT_EQ(record.GetTargetTemplateID(), 70);
}

TEST_F(GameMissionDataTest, EnemyKindQueries) {
    struct Case {
        const char* name;
        EnemySpawnData target;
        std::optional<std::vector<EnemySpawnData>> fakes;
        bool hasHunters;
        TypesOfEnemies targetType;
        int kinds;
    };
    // The kinds are counted per entry and not per distinct id. In the last case the target and the
    // first fake are both enemy 7, and with the hunter the count is 3. The first two cases cover
    // no fake list and an empty one, which must both count the target alone.
    const Case cases[] = {
        {"prey without fakes", SpawnDataFor(kPreyID, 3), std::nullopt, false, TypesOfEnemies::Prey, 1},
        {"hunter target", SpawnDataFor(kHunterID, 3), std::vector<EnemySpawnData>{}, true,
         TypesOfEnemies::Hunter, 1},
        {"hunter among the fakes", SpawnDataFor(kPreyID, 3),
         std::vector<EnemySpawnData>{SpawnDataFor(kPreyID, 1), SpawnDataFor(kHunterID, 1)}, true,
         TypesOfEnemies::Prey, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMissionData record;
        record.targetEnemy = c.target;
        record.fakeEnemies = c.fakes;
        EXPECT_EQ(record.HasHunterEnemies(), c.hasHunters);
        EXPECT_EQ(record.GetTargetType(), c.targetType);
        EXPECT_EQ(record.GetDifferentEnemyTypes(), c.kinds);
    }
    EXPECT_TRUE(SpawnDataFor(1, 1).IsZombie());
    EXPECT_FALSE(SpawnDataFor(kPreyID, 1).IsZombie());
    // Enemy 404 is not in the table, so its type cannot be looked up. The query must throw rather
    // than answer that there are no hunters.
    GameMissionData unknown;
    unknown.targetEnemy = SpawnDataFor(404, 1);
    EXPECT_THROW((void)unknown.HasHunterEnemies(), std::out_of_range);
}

TEST_F(GameMissionDataTest, EnemyCountSaturatesInsteadOfWrapping) {
    BasicMission mission;
    // The target alone is already at the int maximum, so adding the 5 fakes as plain ints would
    // overflow, which is undefined behaviour for signed numbers. The sum has to stop at the
    // maximum.
    mission.targetEnemy = SpawnDataFor(kPreyID, kIntMax);
    mission.fakeEnemies = std::vector<EnemySpawnData>{SpawnDataFor(kHunterID, 5)};
    EXPECT_EQ(mission.CountMissionEnemies(), kIntMax);
}

}  // namespace
