#pragma once
// The mission being played, with its mode: built from one row of a mission
// table by whoever selects the mission and then shared (the selected-mission
// slot and the mission set-up hold the same record through every restart).
// The row is only read. Building a freelance record draws its target count
// from the engine's random source, so each construction draws anew.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/mission.h"
#include "game/data/string_data.h"
#include "game/enemy/enemy.h"
#include "game/mission/basic_mission.h"
#include "game/mission/boss_mission.h"
#include "game/mission/daily_hunting.h"
#include "game/mission/freelance_hunter.h"
#include "game/mission/freelance_prey.h"
#include "game/mission/mission_modes.h"
#include "game/mission/tutorial_mission.h"

class GameMissionData final : public BasicMission {
public:
    // Where a description text is shown.
    enum class DescriptionOccurence { Ingame = 0, MissionPage = 1, Loader = 2, Pregame = 3, Postgame = 4 };

    static constexpr int kUnderwaterLevelID = 100;

public:  // construction; `mode` is the mode the record is played in, kept in `type`
    GameMissionData() = default;
    GameMissionData(const Mission& row, MissionModes mode);
    // A tutorial row plays like a freelance mission when built for a freelance mode.
    GameMissionData(const TutorialMission& row, MissionModes mode);
    // Reads the target's enemy row and the player's equipped gun.
    GameMissionData(const BossMission& row, MissionModes mode);
    GameMissionData(const DailyHunting& row, MissionModes mode);
    GameMissionData(const FreelancePrey& row, MissionModes mode);
    GameMissionData(const FreelanceHunter& row, MissionModes mode);

public:  // queries; those on the target's enemy row throw for an id absent from the enemies table
    [[nodiscard]] bool IsUnderwater() const override { return levelID == kUnderwaterLevelID; }
    [[nodiscard]] TypesOfEnemies GetTargetType() const;
    // The translated "enemyName_<target enemy id>".
    [[nodiscard]] std::string GetTargetName() const;
    [[nodiscard]] std::shared_ptr<StringData> GetTargetNameData() const;
    [[nodiscard]] std::string GetTargeEnemyName() const;
    // A copy of the target row's information text; none when the row has none.
    [[nodiscard]] std::shared_ptr<StringData> GetEnemyInformation() const;
    // The target kind first, then the fake kinds, stopping at the first hunter.
    [[nodiscard]] bool HasHunterEnemies() const;
    // The mission's description for that occasion; the in-game objective of a
    // non-boss mission shows the progress controller's kill count.
    [[nodiscard]] std::shared_ptr<StringData> GetLevelDescriptionData(DescriptionOccurence occurence) const;
    // A boss mission's objective: shots made of the shots the boss needs, from
    // the health of the one target on the map (0 when there is not exactly one).
    [[nodiscard]] std::shared_ptr<StringData> GetBossIngameDescriptionData() const;

private:
    // The base fields of the row, the row's spawner and the mode.
    void CopyRow(const BasicMission& row, int enemySpawnID, MissionModes mode);
    // What the prey and the hunter rows share: a target kind that never runs out, the
    // target count drawn from the row's range, the time bonus that count earns, the waves.
    // The wave timing and route of the rows that spawn in waves.
    template <class WaveRow>
    void TakeWaves(const WaveRow& row);
    void TakeFreelanceRow(const FreelanceMission& row, MissionModes mode);

public:
    int levelID = 0;  // map scene number
    bool attackOnStart = false;
    std::string missionName;
    int targetEnemySpawnID = 0;  // the map's spawner that runs the mission
    int lockHeadHuntingID = 0;
    std::optional<std::vector<int>> hunterOrder;
    float delayBetweenWaves = 0;  // seconds
    float delayInWave = 0;        // seconds
    int bonusText = 0;
    MissionModes type = MissionModes::Mission;
    std::optional<std::vector<int>> freelanceRoute;
    std::optional<std::vector<int>> freelanceAttackRoutes;  // no row fills it
    bool isFreelanceMechanic = false;
    int rewardID = 0;
    int rewardQuant = 0;
    int timeBonus = 0;           // seconds
    int minimalTargetShots = 1;  // shots a boss needs; 1 in other modes
    std::string descrLoadingNo;
    std::string descrPrevNo;
    int minimalReservedTargets = 0;
    int bonusFakeZombieHP = 0;
    int bonusFakeZombieHPgunDMG = 0;
};
