#pragma once
// The mission set-up. So far only what the player's movement reads.

class MissionInitializer {
public:
    // An underwater mission: the rig keeps its height instead of following the terrain.
    static inline bool isUnderwater = false;

    static void ResetForTesting() noexcept { isUnderwater = false; }

    MissionInitializer() = delete;
};
