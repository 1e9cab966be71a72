#pragma once
// The games-service project's settings: the leaderboard id of each slot and
// the achievement id of each bounty, read from the content resource
// "games-services-settings" (JSON), never written into the code. A board id
// left empty means the board is not set up in this build; a bounty with an
// empty achievement id has no achievement.
//
//   {"leaderboardIds": {"headShots": "CgkI...", "heartShots": "...", ...},
//    "achievementIds": {"buy_items": "CgkI...", "kill_enemy_2": "", ...}}

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/json_fields.h"

struct GamesServicesSettings {
    static constexpr std::string_view kResourcePath = "games-services-settings";
    // The keys of "leaderboardIds", in the leaderboards' slot order.
    static constexpr std::array<std::string_view, 12> kLeaderboardKeys = {
        "headShots",     "heartShots", "lungShots",  "brainShots",  "huntersKilled",  "preyKilled",
        "zombiesKilled", "qteWon",     "goldGained", "timeBonuses", "noscopeBonuses", "accuracyBonuses"};

    std::array<std::string, kLeaderboardKeys.size()> leaderboardIds;  // slot -> games-service id
    std::map<std::string, std::string, std::less<>> achievementIds;   // bounty key -> games-service id

    // The shipped settings; all empty when the resource is missing. A resource
    // that is not such a JSON object, names a board that does not exist or
    // gives an id that is not a text throws engine::JsonError.
    [[nodiscard]] static GamesServicesSettings Load();
    [[nodiscard]] static GamesServicesSettings FromJson(std::string_view text);
    // The same of a text already parsed, for a check that looks at the document too.
    [[nodiscard]] static GamesServicesSettings FromDocument(const engine::Json& document);
};
