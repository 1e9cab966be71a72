#pragma once
// The mission controller's events that the enemies listen to.

#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/economy/special_item_control.h"

class NavPointEnemyController;

class GameController final {
public:
    GameController() = delete;

    // The mission's game starts.
    static inline EventExtensions::EventDelegate<> onGameStart;
    // A kill-camera shot starts, before the global timeline stops.
    static inline EventExtensions::EventDelegate<> onKillCam;
    // The post-game loader is up.
    static inline EventExtensions::EventDelegate<> PostGame;
    // The mission restarts.
    static inline EventExtensions::EventDelegate<> RestartGame;
    // On while the player controls the game in a running mission.
    static inline bool inGameControlActive = false;
    // The mission has ended (won, lost or left); the scope's follower stays off then.
    static inline bool gameEnded = false;
    // The mission's item buttons of the power recharger and the crystal bullet; none outside a mission.
    static inline engine::Ref<SpecialItemControl> powerRechargerControl;
    static inline engine::Ref<SpecialItemControl> crystalBulletControl;
    // The spray-can offer may still be shown this mission.
    static inline bool canShowSprayPopup = true;

    // Unless the loader already runs: the status becomes Loader and PostGame is raised.
    static void GoToPostGame();
    // Turns the look controller to the mission's start yaw.
    static void SetStartHeroRotation();
    static inline float startHeroRotation = 0;  // degrees of yaw
    // A predator reached the player: unless the mission is over or waits for
    // its end, in-game control goes off and the QTE manager takes the attacker.
    static void LaunchQTE(NavPointEnemyController& attacker);

    static void ResetForTesting() {
        onGameStart = {};
        onKillCam = {};
        PostGame = {};
        RestartGame = {};
        inGameControlActive = false;
        canShowSprayPopup = true;
        startHeroRotation = 0;
        gameEnded = false;
        powerRechargerControl = {};
        crystalBulletControl = {};
    }
};
