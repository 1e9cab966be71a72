#pragma once
// The map scene's mission controller, as far as popups need it: whether the
// player's in-game controls take input.

class GameController {
public:
    static inline bool inGameControlActive = true;
    static inline bool canShowSprayPopup = true;

    static void ResetForTesting() noexcept {
        inGameControlActive = true;
        canShowSprayPopup = true;
    }

    GameController() = delete;
};
