#pragma once
// How hard a QTE is for one attacker: the pass threshold of part 1 (the
// success zone is 1 − threshold wide) and the tap bar's drain speed, both
// from the tuning values, the mission's factors, the saved win and fail
// streaks and the QTEs already won in this mission.

#include <cstdint>

class NavPointEnemyController;

struct QTEDifficultyInput {
    bool isTarget = false;        // the attacker is the mission's target
    int killType = 0;             // the mission's required zone, as its number
    bool isWinKill = false;       // the target, with at most one more kill needed
    int winCnt = 0;               // saved win streak
    int failCnt = 0;              // saved fail streak
    int missionQTEOccurence = 0;  // QTEs won in this mission
    float missionAngleMod = 1;
    float missionDropSpeedMod = 1;
    float enemyAngleMod = 1;  // the attacker's stats.qtePart1SuccsessAngleMod
    float speedQte = 1;       // the attacker's drop-speed factor, long absence included
    bool longAbsence = false;
};

class QTEDifficulty final {
public:
    QTEDifficulty() = delete;

    // The running mission's and the saved record's values for this attacker.
    [[nodiscard]] static QTEDifficultyInput Of(const NavPointEnemyController& enemy, bool longAbsence);
    // Strictly more than "QTEDaysInactive" days between the two times (seconds since 1970);
    // never without a recorded last game.
    [[nodiscard]] static bool IsLongAbsence(std::int64_t lastGameSeconds, std::int64_t nowSeconds);
    // The attacker's drop-speed factor.
    [[nodiscard]] static float SpeedQte(const NavPointEnemyController& enemy, bool longAbsence);
    // The part-1 pass threshold, kept within [0, 1] (tuning that leaves it is logged).
    [[nodiscard]] static float Part1SuccessAngle(const QTEDifficultyInput& input);
    [[nodiscard]] static float DecreaseSpeed(const QTEDifficultyInput& input);

private:
    [[nodiscard]] static float OrganFactor(const QTEDifficultyInput& input);
    [[nodiscard]] static float PenaltyFactor(const QTEDifficultyInput& input);
};
