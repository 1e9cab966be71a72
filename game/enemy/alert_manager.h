#pragma once
// How a mission's enemies react to the player's first shot: every walking
// enemy is handed an escape or attack route and a reaction delay, chosen one
// enemy at a time in order of travel time, so that no two enemies pass a
// route crossing at the same time and none runs into a crossing where an
// enemy placed before it still stands.

#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/reset_handler.h"
#include "game/enemy/alert_route.h"

class GroundNavPointEnemyController;
class NavPointEnemyController;

class AlertManager final : public engine::Component, public IReset {
public:
    // What one scheduling call did, for the log and for measurements.
    struct ScheduleStats {
        int candidates = 0;
        int passes = 0;
        int forcedHandOvers = 0;  // placements made when the pass bound ran out
    };

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // the mission's alerts
    [[nodiscard]] static AlertManager& Instance();
    // The first shot; later shots do nothing.
    void Alert();
    // Places the candidates from reactionTime on, 0.125 s apart; returns the
    // reaction time after the last placement.
    float SetAlertPriority(std::vector<AlertRoute>& alertRouteList, float reactionTime,
                           std::vector<GroundNavPointEnemyController*> enemyList);
    // A total order by time: non-finite times after every finite one.
    // The stun grenade: every enemy stands for the stun time, then runs its route.
    void Stun();
    // Places the stun candidates from stunCooldown on, 0.125 s apart; returns the delay after the loop.
    float SetStunPriority(std::vector<AlertRoute>& alertRouteList, float stunCooldown);
    [[nodiscard]] static int CompareRouteByTime(const AlertRoute& route1, const AlertRoute& route2);
    // The route's time with every non-finite time as +infinity: ascending keys,
    // ties by list place, give the order of CompareRouteByTime.
    [[nodiscard]] static float SortKey(const AlertRoute& route);
    static void AddEnemies(const std::vector<engine::Ref<NavPointEnemyController>>& enemies,
                           std::vector<GroundNavPointEnemyController*>& hunters,
                           std::vector<GroundNavPointEnemyController*>& prey);
    static void AddEnemies(const std::vector<engine::Ref<NavPointEnemyController>>& enemies,
                           std::vector<GroundNavPointEnemyController*>& zombies,
                           std::vector<GroundNavPointEnemyController*>& hunters,
                           std::vector<GroundNavPointEnemyController*>& prey);
    void ClearCrossTimes();
    void ResetToDefault() override { isAlerted = false; }

public:  // queries
    [[nodiscard]] static float StunTime();
    [[nodiscard]] bool IsAlerted() const noexcept { return isAlerted; }
    [[nodiscard]] const ScheduleStats& LastSchedule() const noexcept { return lastSchedule; }

public:
    static inline engine::Ref<AlertManager> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

    float stunTime = 0;
    bool isAlerted = false;

private:
    void FreelanceAlert();
    void MissionAlert();
    void MissionStun(float stun);
    void FreelanceStun(float stun);
    void StartStunCountDown(float seconds);
    engine::Routine EndStun();

    ScheduleStats lastSchedule;
    engine::Routine endStunRoutine;
};
