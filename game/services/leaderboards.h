#pragma once
// The games-service leaderboards: twelve lifetime totals of the player, each
// marked dirty when a new total is reported. The slots hold what this process
// reported and start clean at every start.

#include <array>
#include <cstdint>
#include <string>

class Leaderboards {
public:
    struct LeaderboardData {
        std::string id;  // games-service leaderboard id
        bool isDirty = false;
        std::int64_t Value = 0;
    };
    static constexpr int kSlots = 12;

public:  // lifecycle
    static void Init();

public:  // reports, one per slot in slot order
    static void UpdateHeadshots(int value) { UpdateLeaderboard(0, value); }
    static void UpdateHeartshots(int value) { UpdateLeaderboard(1, value); }
    static void UpdateLungshots(int value) { UpdateLeaderboard(2, value); }
    static void UpdateBrainShots(int value) { UpdateLeaderboard(3, value); }
    static void UpdateHunterKilled(int value) { UpdateLeaderboard(4, value); }
    static void UpdatePreyKilled(int value) { UpdateLeaderboard(5, value); }
    static void UpdateZombieKilled(int value) { UpdateLeaderboard(6, value); }
    static void UpdateQTEWon(int value) { UpdateLeaderboard(7, value); }
    static void UpdateGoldGained(int value) { UpdateLeaderboard(8, value); }
    static void UpdateTimeBonus(int value) { UpdateLeaderboard(9, value); }
    static void UpdateNoscopeBonus(int value) { UpdateLeaderboard(10, value); }
    static void UpdateAccuracyBonus(int value) { UpdateLeaderboard(11, value); }
    // An equal value leaves the slot as it is.
    static void UpdateLeaderboard(int slot, int value);

public:  // state
    static std::array<LeaderboardData, kSlots> leaderboards;

    static void ResetForTesting() noexcept;

    Leaderboards() = delete;
};

inline std::array<Leaderboards::LeaderboardData, Leaderboards::kSlots> Leaderboards::leaderboards{};
