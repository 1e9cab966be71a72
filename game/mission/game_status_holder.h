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
    // The mission's combat has started.
    static inline bool ingameCombatEnabled = false;

    enum class LoseReason {
        NotDefined = 0,
        KilledByPredator = 1,
        PreysEscaped = 2,
        WrongShoots = 3,
        UserCancel = 4,
        TimeEnded = 5
    };
    static inline LoseReason loseReason = LoseReason::NotDefined;
    // QTEs won in this mission; the QTE keeps it within 0 .. "QTEMaxPenalties".
    static inline int missionQTEOccurence = 0;
    // This mission's QTE result, for the saved streak counters at the post-game.
    enum class QTEResult { None = 0, Won = 1, Lost = 2 };
    static inline QTEResult missionQTEResult = QTEResult::None;

    static void ResetForTesting() noexcept {
        gameStatus = GameStatus::MainLoader;
        qteForcing = false;
        killCamActive = false;
        crystalBulletActive = false;
        ingameCombatEnabled = false;
        loseReason = LoseReason::NotDefined;
        missionQTEOccurence = 0;
        missionQTEResult = QTEResult::None;
    }

    GameStatusHolder() = delete;
};
