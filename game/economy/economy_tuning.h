#pragma once
// The tuning values the economy reads.

#include "game/data/tuning_value.h"

namespace EconomyTuning {

extern const TuningInt kMaximumEnergy;     // units
extern const TuningInt kEnergyRefillTime;  // seconds per unit; never below 1, so a catch-up always ends
// No full-energy reminder is planned when the energy is at or above it.
extern const TuningInt kMaximumNotificationEnergy;  // units
// What the best store pack leaves over after a shortfall is paid, in gold or diamonds alike.
extern const TuningInt kRemainingDiamondsAfterIAP;  // units of the currency
extern const TuningInt kDailyRewardNotifHour;       // local hour of the daily-reward reminders
extern const TuningInt kDailyMissionNotifHour;      // local hour of the daily-missions reminder

}  // namespace EconomyTuning
