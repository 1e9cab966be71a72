#pragma once
// The games-service leaderboards: twelve lifetime totals of the player, each
// marked dirty when a new total is reported and submitted by the next send
// while the player is signed in. The slots hold what this process reported
// and start clean at every start; nothing is read back from the service.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Leaderboards {
public:
    struct LeaderboardData {
        std::string id;  // games-service leaderboard id
        bool isDirty = false;
        std::int64_t Value = 0;

        // Submits the value and marks the slot clean without waiting for the
        // service: a submission that fails is not retried until the value changes.
        void Send();
    };
    static constexpr int kSlots = 12;

public:  // lifecycle and sign-in results, empty
    static void Init();
    static void AuthenticationSucceeded(std::string_view /*message*/) {}
    static void AuthenticationFailed(std::string_view /*message*/) {}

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

public:  // sends and the screen
    // Signed out, nothing goes and every dirty mark stays for a later send.
    // Signed in, every dirty slot of the twelve is submitted, in slot order;
    // a slot whose id is not set up in this build stays dirty.
    static void SendLeaderboards();
    // Opens the service's leaderboards screen when signed in.
    static void ShowLeaderboards();

public:  // state
    static std::array<LeaderboardData, kSlots> leaderboards;

    static void ResetForTesting() noexcept;

    Leaderboards() = delete;

private:
    // The ids are settings of the build, read from the content once, at the
    // first send: nothing else uses them.
    static void AssignIds();
    static inline bool areIdsAssigned = false;
};

inline std::array<Leaderboards::LeaderboardData, Leaderboards::kSlots> Leaderboards::leaderboards{};
