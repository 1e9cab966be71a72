#pragma once
// Reads every content file the game would otherwise read only when a scene or
// a feature first needs it (the tables, the translations, the services'
// settings, the store's catalogue), so that a file that does not read stops
// the program at start with its name and line instead of hanging the
// start-up or failing mid-session.

#include <filesystem>

namespace hunt {

// Each throws std::runtime_error naming the file (relative to the content
// folder) and, where the reader knows it, the line.

// Every JSON file of the pack (the builders' code aside) parses: run before the
// content is registered, whose readers would report the fault without the file.
// A file whose reader parses it whole right after, naming it in this check's
// words (the maps' and the popups' layouts), is only looked at for an empty object.
void CheckJsonFiles(const std::filesystem::path& contentDir);

// The tables and the settings read through the game's own readers; the content
// must be registered and an engine running (the enemies' texts need the
// translations).
void CheckContentFiles(const std::filesystem::path& contentDir);

}  // namespace hunt
