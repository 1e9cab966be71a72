#pragma once
// The games-service project's settings: the leaderboard id of each slot, read
// from the content resource "games-services-settings" (JSON), never written
// into the code. An id left empty means the board is not set up in this build.
//
//   {"leaderboardIds": {"headShots": "CgkI...", "heartShots": "...", ...}}

#include <array>
#include <string>
#include <string_view>

struct GamesServicesSettings {
    static constexpr std::string_view kResourcePath = "games-services-settings";
    // The keys of "leaderboardIds", in the leaderboards' slot order.
    static constexpr std::array<std::string_view, 12> kLeaderboardKeys = {
        "headShots",     "heartShots", "lungShots",  "brainShots",  "huntersKilled",  "preyKilled",
        "zombiesKilled", "qteWon",     "goldGained", "timeBonuses", "noscopeBonuses", "accuracyBonuses"};

    std::array<std::string, kLeaderboardKeys.size()> leaderboardIds;  // slot -> games-service id

    // The shipped settings; all empty when the resource is missing. A resource
    // that is not such a JSON object, or names a board that does not exist,
    // throws engine::JsonError.
    [[nodiscard]] static GamesServicesSettings Load();
    [[nodiscard]] static GamesServicesSettings FromJson(std::string_view text);
};
