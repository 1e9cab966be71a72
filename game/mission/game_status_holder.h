#pragma once
// What the game is doing now and the running mission's flags: the phase
// (saving holds back during a mission, the menu lets leaderboards go out),
// the combat and spawning switches the spawners and music read, the boosts in
// effect, the QTE outcome of this mission and why the mission was lost.

enum class GameStatus { MainLoader = 0, Loader = 1, Pregame = 2, Ingame = 3, Postgame = 4, Menu = 5 };

class GameStatusHolder {
public:
    enum class LoseReason {
        NotDefined = 0,
        KilledByPredator = 1,
        PreysEscaped = 2,
        WrongShoots = 3,
        UserCancel = 4,
        TimeEnded = 5
    };

public:  // commands
    // At every mission start, restart and respawn; keeps saveProgress,
    // loseReason and spawnTimerModificator.
    static void Reset();

public:  // the QTE streaks: reading gives the saved streak, setting marks this mission's outcome
    [[nodiscard]] static int qteWinCnt();
    static void SetQteWinCnt(int value);  // a value above 0 also counts a won QTE
    [[nodiscard]] static int qteFailCnt();
    static void SetQteFailCnt(int value);
    [[nodiscard]] static int missionQTEOccurence() noexcept { return qteOccurence; }
    static void SetMissionQTEOccurence(int value);  // clamped to 0 .. "QTEMaxPenalties"

public:
    static inline GameStatus gameStatus = GameStatus::MainLoader;
    static inline bool qteForcing = false;           // a quick-time sequence is being forced
    static inline bool killCamActive = false;        // the last shot's answer: the kill camera follows it
    static inline bool crystalBulletActive = false;  // the loaded round is a crystal bullet
    static inline bool silentShotActive = false;
    // The mission's combat has started.
    static inline bool ingameCombatEnabled = false;
    static inline bool freelanceEnemyAlerted = false;  // wave enemies spawn alerted
    static inline bool spawningDisabled = false;       // the wave loops pause: the game ended, or a stun
    static inline float spawnTimerModificator = 1;     // 0.2 during a stun
    static inline int thisMissionQTEResult = 0;        // 1 won, -1 lost, 0 none
    static inline bool saveProgress = false;           // a paid respawn keeps this mission's progress
    static inline bool levelCompleted = false;
    static inline LoseReason loseReason = LoseReason::NotDefined;

    static void ResetForTesting() noexcept;

    GameStatusHolder() = delete;

private:
    static inline int qteOccurence = 0;
};
