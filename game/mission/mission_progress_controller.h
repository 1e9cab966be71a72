#pragma once
// The mission's progress: the enemies report every death and escape here; it
// counts the kills that meet the mission's zone rule and the targets still
// available, feeds the bounties, daily missions and lifetime counters, and
// decides the win, or the loss once the goal can no longer be met. It also
// answers whether a given kill would end the mission (the shot resolver's kill
// camera, the QTE).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/core/reset_handler.h"
#include "game/shot/hit_box_type.h"

class NavPointEnemyController;

class MissionProgressController final : public engine::Component, public IReset {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void OnActivated() override;  // joins the reset registry
    void OnDeactivated() override;

public:  // set-up
    void InitializeMissionConditions(int targetID, int toKill, HitBoxType killType, float time,
                                     int available);
    // Restores the available targets; keeps the kills and organ bonuses after a paid respawn.
    void ResetToDefault() override;

public:  // reports
    void TargetEscaped(NavPointEnemyController& enemy);
    // The player's lifetime kill counters.
    void ReportKill(int id);
    // A death of that enemy kind by a kill in that zone; true when it won the mission.
    bool UpdateMissionProgress(int killedEnemyID, HitBoxType killShotType, int gunID);

public:  // queries
    [[nodiscard]] bool IsTargetEnemy(int id) const noexcept { return id == targetEnemyID; }
    [[nodiscard]] bool IsLevelCompleted() const noexcept { return currentKillCount >= targetsToKill; }
    [[nodiscard]] int currentKills() const noexcept { return currentKillCount; }
    // Whether a kill of that enemy kind in that zone would be the last one
    // needed; changes nothing.
    [[nodiscard]] bool CompareKillAndMissionTarget(int killedEnemyID, HitBoxType killShotType) const;
    [[nodiscard]] bool WillCompleteLevel(int enemyID, HitBoxType killShotType) const;
    [[nodiscard]] bool IsWinKill(const NavPointEnemyController& enemy) const;
    // Seconds from the winning kill to the results: the third-person kill
    // camera's flight takes longer. Nothing waits on it yet.
    [[nodiscard]] static float GetEndGameTime() noexcept;

public:  // commands
    // Once the weapon is idle (or working its bolt) the interface camera goes
    // off and the weapon is put down.
    void WaitForWeaponUnzoomed();
    // Development ends of a mission, for controls to be bound to.
    static void DEBUGWIN();
    static void DEBUGLOSE();
    static void DEBUGLOSEWITHPROGRESS();

public:
    static constexpr std::string_view kLogTag = "[MissionProgressController] ";
    static inline engine::Ref<MissionProgressController> instance;
    // A kill gave progress to a daily mission: (delta, daily-mission table id).
    static inline EventExtensions::EventDelegate<int, int> onDailyMissionProgress;
    static void ResetForTesting() noexcept {
        instance = nullptr;
        onDailyMissionProgress = {};
    }

    int targetEnemyID = 0;
    int targetsToKill = 0;
    int targetAvailable = 0;      // targets alive and not escaped
    int targetAvailableCopy = 0;  // the start value, restored by every reset
    HitBoxType missionKillType = HitBoxType::Any;
    int currentKillCount = 0;
    bool waitingForLevelEnd = false;  // the mission's end is decided
    // Gold earned by zone hits in this mission.
    int headShotsBonus = 0;
    int brainShotsBonus = 0;
    int heartShotsBonus = 0;
    int lungShotsBonus = 0;

    // Reports received, whatever they decided.
    int targetEscapes = 0;
    int fakeEscapes = 0;
    int kills = 0;
    int reportedKills = 0;

private:
    [[nodiscard]] bool MeetsKillType(HitBoxType zone) const noexcept;
    void CountRewards(int killedEnemyID, HitBoxType killShotType);
    void CountTargetKill(HitBoxType killShotType);
    [[nodiscard]] bool CheckWinConditions();
    static void DebugDecide(bool won);
    engine::Routine WaitForWeaponIdle();
};
