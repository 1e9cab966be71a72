#include "game/services/leaderboards.h"

void Leaderboards::Init() {}

void Leaderboards::UpdateLeaderboard(int slot, int value) {
    LeaderboardData& board = leaderboards.at(static_cast<std::size_t>(slot));
    if (board.Value == value) return;
    board.Value = value;
    board.isDirty = true;
}

void Leaderboards::ResetForTesting() noexcept {
    leaderboards = {};
}
