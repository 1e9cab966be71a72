#pragma once
// What daily missions gain once the player has unlocked a given mission:
// extra quantities to reach and an extra reward. A value record, filled from
// the daily quest modificator table.

struct DailyQuestMod {
    int id = 0;
    int aditionalQuant1 = 0;
    int aditionalQuant2 = 0;
    int lastMission = 0;  // the mission that must be unlocked
    int additionalRewardQuant = 0;
};
