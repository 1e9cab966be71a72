#pragma once
// The mission's progress, as far as the enemies report to it: escapes and
// kills. Counts only; the mission's end rules belong to the mission session.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shot/hit_box_type.h"

class NavPointEnemyController;

class MissionProgressController final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;

public:  // reports
    void TargetEscaped(NavPointEnemyController& enemy);
    // The player's lifetime kill counters.
    void ReportKill(int id);
    // A kill of that enemy kind in that zone; true when it ends the mission.
    bool UpdateMissionProgress(int killedEnemyID, HitBoxType killShotType, int gunID);
    // Whether a kill of that enemy kind in that zone would end the mission;
    // changes nothing.
    [[nodiscard]] bool CompareKillAndMissionTarget(int killedEnemyID, HitBoxType killShotType) const;

public:
    static inline engine::Ref<MissionProgressController> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

    int targetEscapes = 0;
    int fakeEscapes = 0;
    int kills = 0;
    int reportedKills = 0;
    bool waitingForLevelEnd = false;
    // Gold earned by zone hits in this mission.
    int headShotsBonus = 0;
    int brainShotsBonus = 0;
    int heartShotsBonus = 0;
    int lungShotsBonus = 0;
};
