#pragma once
// What a watched rewarded video pays, by the reward id the screen passes:
// 1 diamonds, 3 gold, 4 to 6 the usable items 0 to 2 (gifted, with the items
// bar), 7 the energy of the last unlocked map's tier (the amount is not
// read); 2 and any other id nothing.

class AdManagerHandler final {
public:
    static void HandleVideoReward(int rewardId, int amount);
    // The energy a video pays at the last unlocked map.
    [[nodiscard]] static int VideoEnergy();

    AdManagerHandler() = delete;
};
