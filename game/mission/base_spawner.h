#pragma once
// The base of every spawner of a map: the routes it spawns on by route
// number, the crossings of the routes the prepared mission uses, and the four
// operations through which the spawn controller prepares a mission. The base
// itself spawns nothing; the normal, wave and daily-hunt spawners do.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "game/enemy/cross_point_manager.h"
#include "game/enemy/dictionary_int_nav_point_route.h"
#include "game/mission/basic_mission.h"

class GameMissionData;
class NavPointEnemyController;

class BaseSpawner : public engine::Component {
public:
    enum class SpawnState { Break = 0, Spawn = 1 };

public:  // the spawn controller's operations, in slot order
    virtual void PrepareSpawner(const GameMissionData& /*mission*/) {}
    virtual void PostSpawnSetup(NavPointEnemyController& /*enemy*/) {}
    virtual void GetCrossPointsMission(const GameMissionData& /*mission*/) {}
    virtual void MissionStarted() {}

public:  // routes
    // The target kind's routes, then each fake kind's, in order.
    void PrepareRoutes(const BasicMission& mission);
    // Numbers the table does not hold are skipped.
    void PrepareRouteForEnemy(const std::optional<std::vector<int>>& routeNumbers);
    // None when the number is not in the table.
    [[nodiscard]] NavPointRoute* FindRoute(int routeNumber) const;
    // The route of the kind's i-th enemy; none past its route numbers.
    [[nodiscard]] NavPointRoute* FindRoute(const BasicMission::EnemySpawnData& kind, int i) const;

protected:
    // An enemy of that kind from the mission's pools; none (the pools log it)
    // when no pool serves the kind, and the caller skips that enemy.
    [[nodiscard]] static NavPointEnemyController* TakeEnemy(int enemyID);
    // A route number drawn uniformly from the list and taken out of it, so each
    // call hands out one not handed out before; none once the list is used up.
    [[nodiscard]] static std::optional<int> GetSpawner(std::vector<int>& remaining);

public:
    DictionaryIntNavPointRoute navPointSpawnDict;
    std::vector<CrossPointManager::CrossPoint> crossPointList;
};
