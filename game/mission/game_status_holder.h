#pragma once
// What the game is doing now, as far as saving and the leaderboards care: a
// running mission holds every save back, the menu lets leaderboards go out.

enum class GameStatus { Ingame = 3, Menu = 5 };

class GameStatusHolder {
public:
    static inline GameStatus gameStatus{};  // 0 until a loader sets it

    static void ResetForTesting() noexcept { gameStatus = GameStatus{}; }

    GameStatusHolder() = delete;
};
