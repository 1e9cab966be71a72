/*
 * Turns one attacker and the state of the mission into two numbers, the part-1 pass threshold and
 * the drain speed of the tap bar. Of gathers the live values into a plain input record; the two
 * formulas read nothing but that record and the tuning values, so the same input and tuning give
 * the same result. Both combine the required organ, the last needed kill, the streaks and the QTEs
 * already won.
 */
#include "game/sequences/qte_difficulty.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "game/data/tuning_value.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/sequences/qte_world.h"

namespace {

const TuningInt kWinsCount{"QTEWinsCount", 2, {0, 1000}};
const TuningInt kFailsCount{"QTEFailsCount", 2, {0, 1000}};
const TuningFloat kPenalty{"QTEPenalty", 0.1f, {0, 10}};
const TuningFloat kAngle{"QTEPart1Angle", 0.3f, {0, 1}};
const TuningFloat kAngleWinInRow{"QTEPart1AngleWinInRow", 0.9f, {0, 10}};
const TuningFloat kAngleFailInRow{"QTEPart1AngleFailInRow", 1.1f, {0, 10}};
const TuningFloat kDropSpeed{"QTEPart1DropSpeed", 0.35f, {0, 100}};
const TuningFloat kDropSpeedWinInRow{"QTEPart1DropSpeedWinInRow", 1.2f, {0, 10}};
const TuningFloat kDropSpeedFailInRow{"QTEPart1DropSpeedFailInRow", 0.8f, {0, 10}};
// Narrows the zone by 1 − mod and speeds the drain by 1 + mod: at 1 or more
// the last required target's QTE could never be won.
const TuningFloat kLastRequiredDinoMod{"QteLastRequiredDinoMod", 0.2f, {0, 0.95f}};
const TuningFloat kOrganModHead{"QteOrganModHead", 0.8f, {-10, 10}};
const TuningFloat kOrganModBrain{"QteOrganModBrain", 0.7f, {-10, 10}};
const TuningFloat kOrganModHeart{"QteOrganModHeart", 0.85f, {-10, 10}};
const TuningFloat kOrganModLung{"QteOrganModLung", 0.9f, {-10, 10}};
const TuningFloat kOrganModNoReq{"QteOrganModNoReq", 1, {-10, 10}};
const TuningInt kDaysInactive{"QTEDaysInactive", 7, {0, 3650}};
const TuningFloat kDaysInactiveAngle{"QTEDaysInactiveAngle", 0.2f, {-1, 10}};
const TuningFloat kDaysInactiveDropSpeed{"QTEDaysInactiveDropSpeed", 0.2f, {-1, 10}};

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

QTEDifficultyInput QTEDifficulty::Of(const NavPointEnemyController& enemy, bool longAbsence) {
    QTEDifficultyInput input;
    input.isTarget = QTEWorld::IsTargetEnemy(enemy.stats.id);
    input.killType = QTEWorld::KillTypeValue();
    input.isWinKill = QTEWorld::IsWinKill(enemy);
    input.winCnt = QTEWorld::QteWinCnt();
    input.failCnt = QTEWorld::QteFailCnt();
    input.missionQTEOccurence = GameStatusHolder::missionQTEOccurence();
    input.missionAngleMod = QTEWorld::MissionAngleMod();
    input.missionDropSpeedMod = QTEWorld::MissionDropSpeedMod();
    input.enemyAngleMod = enemy.stats.qtePart1SuccsessAngleMod;
    // The long absence is already worked into speedQte here, so DecreaseSpeed must not apply it
    // again. The flag itself is passed on for Part1SuccessAngle.
    input.speedQte = SpeedQte(enemy, longAbsence);
    input.longAbsence = longAbsence;
    return input;
}

bool QTEDifficulty::IsLongAbsence(std::int64_t lastGameSeconds, std::int64_t nowSeconds) {
    if (lastGameSeconds <= 0) return false;  // no game recorded yet: a new player, not a returning one
    // Divided as a double so that parts of a day count: with the default of 7, a gap of 7 days and
    // one hour is long, while exactly 7 days is not. A clock set back gives a negative count and
    // so no long absence.
    const double days = static_cast<double>(nowSeconds - lastGameSeconds) / kSecondsPerDay;
    return days > static_cast<double>(kDaysInactive.Get());
}

float QTEDifficulty::SpeedQte(const NavPointEnemyController& enemy, bool longAbsence) {
    const float speed = enemy.stats.qtePart2DropSpeedMod;
    return longAbsence ? speed * (1 + kDaysInactiveDropSpeed.Get()) : speed;
}

// Each tuning value is added to 1, so the default head value of 0.8 gives 1.8 and the default
// without a requirement gives 2. An attacker that is not the target gets the latter whatever the
// kill type; an unknown kill type gets a plain 1.
float QTEDifficulty::OrganFactor(const QTEDifficultyInput& input) {
    if (!input.isTarget) return 1 + kOrganModNoReq.Get();
    switch (input.killType) {
        case 0:
        case 1:
            return 1 + kOrganModNoReq.Get();
        case 2:
            return 1 + kOrganModHead.Get();
        case 3:
            return 1 + kOrganModBrain.Get();
        case 4:
            return 1 + kOrganModHeart.Get();
        case 5:
            return 1 + kOrganModLung.Get();
        default:
            return 1;
    }
}

// Compounds per QTE won in the mission: at the default 0.1, two wins give 1.1 × 1.1 = 1.21.
float QTEDifficulty::PenaltyFactor(const QTEDifficultyInput& input) {
    const int n = input.missionQTEOccurence;
    return n >= 1 ? std::pow(1 + kPenalty.Get(), static_cast<float>(n)) : 1.0f;
}

float QTEDifficulty::Part1SuccessAngle(const QTEDifficultyInput& input) {
    const float a = OrganFactor(input);
    const float b = input.isWinKill ? 1 - kLastRequiredDinoMod.Get() : 1.0f;
    float c = kAngle.Get() * input.missionAngleMod;
    // The win streak is tested first, so it decides if both counts are reached. With the default
    // of 2, the second win in a row already counts.
    if (input.winCnt >= kWinsCount.Get()) {
        c *= kAngleWinInRow.Get();
    } else if (input.failCnt >= kFailsCount.Get()) {
        c *= kAngleFailInRow.Get();
    }
    // The product is the width of the success zone. With default tuning, a brain target, factors
    // of 1, no streak and no earlier win, it is 1.7 × 0.3 = 0.51, which leaves a threshold of
    // 0.49.
    float threshold = 1 - a * b * c * input.enemyAngleMod / PenaltyFactor(input);
    if (input.longAbsence) threshold *= 1 + kDaysInactiveAngle.Get();
    // Below 0 every QTE would pass untouched, above 1 none could.
    if (!(threshold >= 0 && threshold <= 1)) {
        engine::LogWarning("[QTEManager] part-1 pass threshold " + std::to_string(threshold) +
                           " from the tuning lies outside [0, 1]; clamped");
        // std::clamp would hand NaN straight back, so NaN is replaced by 1 explicitly.
        threshold = std::isnan(threshold) ? 1.0f : std::clamp(threshold, 0.0f, 1.0f);
    }
    return threshold;
}

float QTEDifficulty::DecreaseSpeed(const QTEDifficultyInput& input) {
    const float a = OrganFactor(input);
    const float b = input.isWinKill ? 1 + kLastRequiredDinoMod.Get() : 1.0f;
    float c = kDropSpeed.Get() * input.missionDropSpeedMod;
    if (input.winCnt >= kWinsCount.Get()) {
        c *= kDropSpeedWinInRow.Get();
    } else if (input.failCnt >= kFailsCount.Get()) {
        c *= kDropSpeedFailInRow.Get();
    }
    // The penalty multiplies here, whereas it divides the zone in Part1SuccessAngle. With default
    // tuning, a brain target, factors of 1, no streak and one earlier win, the speed is 1.7 × 0.35
    // × 1.1, about 0.65.
    return a * (b * c * input.speedQte * PenaltyFactor(input));
}
