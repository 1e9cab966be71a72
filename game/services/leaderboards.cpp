/*
 * Collects the player's totals in fixed slots and submits the changed ones on request.
 * UpdateLeaderboard only records a value and marks it; SendLeaderboards fills in the ids on first
 * use and sends what is marked.
 */
#include "game/services/leaderboards.h"

#include "game/core/static_reset.h"
#include "game/services/games_services_settings.h"
#include "game/services/google_play_manager.h"

static_assert(GamesServicesSettings::kLeaderboardKeys.size() == Leaderboards::kSlots,
              "every leaderboard slot has its id setting");

void Leaderboards::Init() {}

void Leaderboards::UpdateLeaderboard(int slot, int value) {
    // at() throws std::out_of_range for a bad slot; -1 turns into a huge index and throws too.
    LeaderboardData& board = leaderboards.at(static_cast<std::size_t>(slot));
    // Slots start at 0, so a first report of 0 marks nothing.
    if (board.Value == value) return;
    board.Value = value;
    board.isDirty = true;
}

void Leaderboards::LeaderboardData::Send() {
    GooglePlayManager::ReportScore(id, Value);
    isDirty = false;
}

void Leaderboards::SendLeaderboards() {
    if (!GooglePlayManager::IsPlayerAuthenticated()) return;
    AssignIds();
    // Every board, the no-scope and accuracy ones included: a player expects
    // each of his totals on its board.
    for (LeaderboardData& board : leaderboards) {
        if (board.isDirty && !board.id.empty()) board.Send();
    }
}

void Leaderboards::ShowLeaderboards() {
    GooglePlayManager::ShowLeaderboards();
}

void Leaderboards::AssignIds() {
    if (areIdsAssigned) return;
    const GamesServicesSettings settings = GamesServicesSettings::Load();
    for (std::size_t slot = 0; slot < leaderboards.size(); ++slot) {
        leaderboards[slot].id = settings.leaderboardIds[slot];
    }
    // Set last: if loading the settings throws, the next send tries again.
    areIdsAssigned = true;
}

void Leaderboards::ResetForTesting() noexcept {
    leaderboards = {};
    areIdsAssigned = false;
}

static const StaticReset kReset{"Leaderboards", &Leaderboards::ResetForTesting};
