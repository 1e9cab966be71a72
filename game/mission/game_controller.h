#pragma once
// The mission controller's events that the enemies listen to.

#include "game/core/event_delegate.h"

class GameController final {
public:
    GameController() = delete;

    // The mission's game starts.
    static inline EventExtensions::EventDelegate<> onGameStart;
    // A kill-camera shot starts, before the global timeline stops.
    static inline EventExtensions::EventDelegate<> onKillCam;

    static void ResetForTesting() {
        onGameStart = {};
        onKillCam = {};
    }
};
