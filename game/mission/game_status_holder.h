#pragma once
// What the game is doing now, as far as saving and the leaderboards care: a
// running mission holds every save back, the menu lets leaderboards go out.

enum class GameStatus { MainLoader = 0, Loader = 1, Pregame = 2, Ingame = 3, Postgame = 4, Menu = 5 };

class GameStatusHolder {
public:
    static inline GameStatus gameStatus = GameStatus::MainLoader;
    static inline bool qteForcing = false;           // a quick-time sequence is being forced
    static inline bool killCamActive = false;        // the last shot's answer: the kill camera follows it
    static inline bool crystalBulletActive = false;  // the loaded round is a crystal bullet
    // The next shot alerts nobody; set and cleared with crystalBulletActive.
    static inline bool silentShotActive = false;
    // The mission's combat has started.
    static inline bool ingameCombatEnabled = false;

    static void ResetForTesting() noexcept {
        gameStatus = GameStatus::MainLoader;
        qteForcing = false;
        killCamActive = false;
        crystalBulletActive = false;
        silentShotActive = false;
        ingameCombatEnabled = false;
    }

    GameStatusHolder() = delete;
};
