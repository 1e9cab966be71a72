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
    // Asks for the end of the mission, won or lost, `delaySeconds` later. Stand-in:
    // records the request and goes to the post-game at once.
    static void TryGoToPostGame(bool win, float delaySeconds);
    static inline int postGameRequests = 0;
    // The depth-of-field blur of the world behind the scope. Stand-in: recorded.
    static void SetBokehSize(float size, float alpha) noexcept {
        bokehSize = size;
        bokehAlpha = alpha;
        bokehOn = true;
    }
    static void DisableBokeh() noexcept { bokehOn = false; }
    static inline float bokehSize = 0;
    static inline float bokehAlpha = 0;
    static inline bool bokehOn = false;
    static inline bool lastPostGameWin = false;
    // Turns the look controller to the mission's start yaw.
    static void SetStartHeroRotation();
    static inline float startHeroRotation = 0;  // degrees of yaw
    // A predator reached the player: unless the mission is over or waits for
    // its end, in-game control goes off and the QTE manager takes the attacker.
    static void LaunchQTE(NavPointEnemyController& attacker);
    // The weapon's mission-ending shot from afar: raises onKillCam, takes the
    // control away, stops the Global timeline and hands over to the level's
    // kill-camera manager.
    static void StartKillCam();
    // GoToPostGame after that many seconds of game time.
    static void SaveTryGoToPostGame(float seconds);

    static void ResetForTesting() {
        onGameStart = {};
        onKillCam = {};
        PostGame = {};
        RestartGame = {};
        inGameControlActive = false;
        canShowSprayPopup = true;
        startHeroRotation = 0;
        postGameRequests = 0;
        bokehSize = 0;
        bokehAlpha = 0;
        bokehOn = false;
        lastPostGameWin = false;
        gameEnded = false;
        powerRechargerControl = {};
        crystalBulletControl = {};
    }
};
