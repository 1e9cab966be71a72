/*
 * Defines the economy's integers, each with a name, a number and a pair of bounds; the two
 * reminder hours are bounded by 0 and 23, a day's hours.
 */
#include "game/economy/economy_tuning.h"

namespace EconomyTuning {

const TuningInt kMaximumEnergy{"MaximumEnergy", 25, {1, 1000}};
const TuningInt kEnergyRefillTime{"EnergyRefillTime", 300, {1, 86400}};
const TuningInt kMaximumNotificationEnergy{"MaximumNotificationEnergy", 20, {0, 1000}};
const TuningInt kRemainingDiamondsAfterIAP{"RemainingDiamondsAfterIAP", 5, {0, 1000000}};
const TuningInt kDailyRewardNotifHour{"DailyRewardNotifHour", 10, {0, 23}};
const TuningInt kDailyMissionNotifHour{"DailyMissionNotifHour", 12, {0, 23}};

}  // namespace EconomyTuning
