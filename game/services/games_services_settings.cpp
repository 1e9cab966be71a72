#include "game/services/games_services_settings.h"

#include <algorithm>

#include "engine/base/json_fields.h"
#include "engine/core/resources.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw engine::JsonError(std::string(GamesServicesSettings::kResourcePath) + ": " + what);
}

}  // namespace

GamesServicesSettings GamesServicesSettings::Load() {
    const auto resource = engine::Resources::LoadText(kResourcePath);
    if (!resource) return {};
    return FromJson(resource->text);
}

GamesServicesSettings GamesServicesSettings::FromJson(std::string_view text) {
    const engine::Json document = engine::ParseJson(text);
    if (!document.is_object()) Fail("not a JSON object");
    GamesServicesSettings settings;
    const auto boards = document.find("leaderboardIds");
    if (boards == document.end()) return settings;
    if (!boards->is_object()) Fail("\"leaderboardIds\" is not an object");
    for (const auto& [key, value] : boards->items()) {
        // A misspelt board would otherwise leave its slot silently unsent.
        const auto* const slot = std::find(kLeaderboardKeys.begin(), kLeaderboardKeys.end(), key);
        if (slot == kLeaderboardKeys.end()) Fail("no leaderboard \"" + key + "\"");
        if (!value.is_string()) Fail("the id of \"" + key + "\" is not a text");
        settings.leaderboardIds[static_cast<std::size_t>(slot - kLeaderboardKeys.begin())] =
            value.get<std::string>();
    }
    return settings;
}
