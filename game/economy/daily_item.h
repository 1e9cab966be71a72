#pragma once
// One day of the daily-reward calendar and its one or two rewards. A value
// record, filled from the daily-reward table.

struct DailyItem {
    int id = 0;
    int day = 0;
    bool loop = false;
    int rewardID1 = 0;
    int rewardQuant1 = 0;
    int rewardID2 = 0;
    int rewardQuant2 = 0;
};
