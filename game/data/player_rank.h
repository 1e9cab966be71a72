#pragma once
// One player rank: the experience from the rank before to this one, the total
// experience at which it is reached, and the one or two rewards it gives. A
// value record, filled from the player-rank table.

struct PlayerRank {
    int id = 0;
    int xpToGain = 0;
    int sumXP = 0;  // running total of `xpToGain` up to and including this rank
    int rewardID1 = 0;
    int rewardQuant1 = 0;
    int rewardID2 = 0;
    int rewardQuant2 = 0;
};
