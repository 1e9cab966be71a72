#pragma once
// The player's two daily missions, one per holder, kept in the saved record.
// New players get the tutorial pair; afterwards two new missions are drawn,
// weighted by the table, on the first menu start of a new local calendar day
// (the record keeps the date of the last draw, not of the last menu start, so
// a player who opens the menu every day still gets new missions). Progress
// arrives by mission id; the play-time mission counts the play-time clock's
// minutes. Goals and rewards grow with the missions the player has unlocked.

#include <optional>
#include <vector>

#include "game/economy/daily_mission_data.h"

class DailyMissionManager {
public:  // mission ids
    static constexpr int KILL_DINO = 0;
    static constexpr int KILL_DINO_HEADSHOT = 1;
    static constexpr int PLAY_FOR = 2;
    static constexpr int COMPLETE_MISSIONS = 3;
    static constexpr int COMPLETE_FREELANCE = 4;
    static constexpr int TIME_BONUS = 6;
    static constexpr int ACCURACY_BONUS = 7;
    static constexpr int LUCKY = 8;
    static constexpr int KILL_ONE_DINO = 9;

    static constexpr int kHolderCount = 2;
    static constexpr int kNotificationId = 14;
    static constexpr const char* kPlayTimeStamp = "PlayFor30Minutes";

    struct ActiveMissionInfo {
        int holderNo = 0;
        int missionNo = 0;
    };
    struct MissionRandomData {
        int no = 0;  // key of the table row
        float probability = 0;
    };

public:  // menu start and progress
    static void Init();
    static void AddDailyMissionProgress(int delta, int missionNo);
    static void DailyCompleted(int missionHolderNo);

public:  // draws
    static void RandomTutorialDailyMissions();
    static void RandomAllMissions();
    static void RandomMission(int holderNo);
    // Weighted pick; removes nothing unless every weight is passed. Empty: none.
    [[nodiscard]] static std::optional<DailyMissionData> RandomItemWithProbalility(
        std::vector<MissionRandomData>& candidates);
    static void SaveDailyMission(int dailyHolderNo, const DailyMissionData& mission);
    // A saved mission made from a table row: the goal drawn from its range,
    // goal and reward raised by the progress tier when the row asks for it.
    [[nodiscard]] static DailyMissionData CopyFromRow(const DailyMissionData& row);

public:  // the play-time mission
    static void CheckIfPlaytimeMission(const DailyMissionData& mission, int holderNo);
    static void SavePlayTimeMission();

public:  // progress tier
    [[nodiscard]] static int GetAdditionalMissionKills(int modNo);
    [[nodiscard]] static int GetAdditionalMissionReward();

public:  // reminder
    static void SetupNotif();
    static void SetNotification();

public:  // state
    static inline std::vector<int> restrictedMissionsNo;
    static inline std::vector<ActiveMissionInfo> activeMissions;
    static inline int playTimeMissionNo = 0;

    static void ResetForTesting() noexcept;

    DailyMissionManager() = delete;

private:
    static void SetActive(int holderNo, int missionNo);
    [[nodiscard]] static bool NewDrawDue();
};
