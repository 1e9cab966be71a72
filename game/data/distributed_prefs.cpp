#include "game/data/distributed_prefs.h"

#include "engine/app/prefs.h"

std::string DistributedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::Prefs::GetString(key, defaultValue);
}

void DistributedPrefs::SetString(std::string_view key, std::string_view value) {
    engine::Prefs::SetString(key, value);
}

void DistributedPrefs::DeleteAll() {
    engine::Prefs::DeleteAll();
}

void DistributedPrefs::Save() {
    (void)engine::Prefs::Save();
}
