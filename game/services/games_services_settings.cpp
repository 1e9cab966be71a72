/*
 * Turns the games-service JSON into a settings value. Load and FromJson only put a step in front
 * of FromDocument, which does the checking: resource to text, text to parsed document, document to
 * settings. The result is built in a local, so a throw on a bad entry hands no half-filled
 * settings to the caller.
 */
#include "game/services/games_services_settings.h"

#include <algorithm>

#include "engine/base/json_fields.h"
#include "engine/core/resources.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw engine::JsonError(std::string(GamesServicesSettings::kResourcePath) + ": " + what);
}

// The object under `name`, or none when the document leaves it out.
const engine::Json* ObjectOf(const engine::Json& document, const char* name) {
    const auto found = document.find(name);
    // A section left out is accepted and its ids stay empty; one that is present with another
    // type, null included, throws.
    if (found == document.end()) return nullptr;
    if (!found->is_object()) Fail("\"" + std::string(name) + "\" is not an object");
    return &*found;
}

std::string IdOf(const std::string& key, const engine::Json& value) {
    if (!value.is_string()) Fail("the id of \"" + key + "\" is not a text");
    return value.get<std::string>();
}

}  // namespace

GamesServicesSettings GamesServicesSettings::Load() {
    const auto resource = engine::Resources::LoadText(kResourcePath);
    if (!resource) return {};
    return FromJson(resource->text);
}

GamesServicesSettings GamesServicesSettings::FromJson(std::string_view text) {
    return FromDocument(engine::ParseJson(text));
}

GamesServicesSettings GamesServicesSettings::FromDocument(const engine::Json& document) {
    if (!document.is_object()) Fail("not a JSON object");
    GamesServicesSettings settings;
    if (const engine::Json* boards = ObjectOf(document, "leaderboardIds")) {
        for (const auto& [key, value] : boards->items()) {
            // A misspelt board would otherwise leave its slot silently unsent.
            const auto* const slot = std::find(kLeaderboardKeys.begin(), kLeaderboardKeys.end(), key);
            if (slot == kLeaderboardKeys.end()) Fail("no leaderboard \"" + key + "\"");
            // The key's position in kLeaderboardKeys is the slot: "brainShots" is the fourth key,
            // so its id goes to slot 3 wherever it stands in the document.
            settings.leaderboardIds[static_cast<std::size_t>(slot - kLeaderboardKeys.begin())] =
                IdOf(key, value);
        }
    }
    // Bounty keys are not checked against a list, so an unknown one is stored like the others.
    if (const engine::Json* achievements = ObjectOf(document, "achievementIds")) {
        for (const auto& [key, value] : achievements->items())
            settings.achievementIds[key] = IdOf(key, value);
    }
    return settings;
}
