#pragma once
// The part every mission row shares, whatever its mode: where the player
// stands, the season and fog, the cost, the time limit, the target enemy and
// how many must die in which hit zone, the rewards, the QTE modifiers and the
// target arrow's timing. Made empty (every field zero, false or none); the
// mission tables fill it.

#include <optional>
#include <string>
#include <vector>

#include "game/shot/hit_box_type.h"

// The season of a mission; the tables name a member ("day", "night", "Random").
enum class DayTime { day = 0, night = 1, Random = 2 };

class BasicMission {
public:
    // One enemy kind in a mission: the target enemy or a fake (other) enemy.
    struct EnemySpawnData {
        int enemyID = 0;
        int maximumInMission = 0;
        std::optional<std::vector<int>> spawns;  // spawn point numbers; none when the row gives none
        float bonusNormalSpeed = 0;
        float bonusAlertSpeed = 0;
        float bonusAlertBoost = 0;
        float bonusReactionDelay = 0;
        int amountPerWaveMin = 0;
        int amountPerWaveMax = 0;

        // The kind's row in the enemies table is a hunter; an id absent from the table throws.
        [[nodiscard]] bool IsHunter() const;
        [[nodiscard]] bool IsZombie() const noexcept { return enemyID == kZombieEnemyID; }
    };

    static constexpr int kZombieEnemyID = 1;

    BasicMission() = default;
    BasicMission(const BasicMission&) = default;
    BasicMission& operator=(const BasicMission&) = default;
    BasicMission(BasicMission&&) = default;
    BasicMission& operator=(BasicMission&&) = default;
    virtual ~BasicMission() = default;

public:  // queries
    [[nodiscard]] int GetTargetEnemyID() const noexcept { return targetEnemy.enemyID; }
    [[nodiscard]] int GetTargetEnemyQuantity() const noexcept { return targetEnemy.maximumInMission; }
    // The enemy model whose pool holds the targets; an id absent from the enemies table throws.
    [[nodiscard]] int GetTargetTemplateID() const;
    // Every enemy the mission holds: the targets and each fake kind.
    [[nodiscard]] int CountMissionEnemies() const noexcept;
    // The target kind and each fake kind that has any enemies.
    [[nodiscard]] int GetDifferentEnemyTypes() const noexcept;
    [[nodiscard]] virtual bool IsUnderwater() const { return false; }

public:
    int id = 0;
    int mapGroupID = 0;
    int playerSpawnID = 0;
    int playerStartRot = 0;
    DayTime season = DayTime::day;
    int mission = 0;
    int fogChance = 0;
    int fogEffect = 0;
    int lockFinishID = 0;
    int energyCost = 0;
    int timeForKill = 0;  // seconds
    std::string descriptionNo;
    EnemySpawnData targetEnemy;
    int targetsToKill = 0;
    HitBoxType killType = HitBoxType::Any;
    int bonusHP = 0;
    int bonusHPgunDMG = 0;
    int xpSuccess = 0;
    int xpFail = 0;
    int goldSuccess = 0;
    int goldFail = 0;
    int recommendedDamage = 0;
    float qtePart1SuccessAngleMod = 0;
    float qtePart2SuccsessRadiusMod = 0;
    float qtePart2DropSpeedMod = 0;
    int restartCost = 0;
    // Only normal missions and daily hunts have fake enemies; other modes keep none.
    std::optional<std::vector<EnemySpawnData>> fakeEnemies;
    float targetArrowTime = 0;       // seconds
    float targetArrowBlinkTime = 0;  // seconds
};
