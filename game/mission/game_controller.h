#pragma once
// The running mission's controller. So far only what the player's controls
// read: the in-game control switch and the hero's start facing.

class GameController {
public:  // commands
    // Turns the look controller to the mission's start yaw.
    static void SetStartHeroRotation();

    static void ResetForTesting() noexcept;

public:  // state
    // Off while the game takes the controls away (cut scenes, popups, QTE).
    static inline bool inGameControlActive = true;
    static inline float startHeroRotation = 0;  // degrees of yaw

    GameController() = delete;
};
