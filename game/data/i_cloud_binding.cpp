/*
 * Hands each read on to engine::Prefs with the caller's default; since the class's own setters are
 * empty, a value set through them cannot be read back here.
 */
#include "game/data/i_cloud_binding.h"

#include "engine/app/prefs.h"

bool iCloudBinding::HasKey(std::string_view key) {
    return engine::Prefs::HasKey(key);
}

int iCloudBinding::GetInt(std::string_view key, int defaultValue) {
    return engine::Prefs::GetInt(key, defaultValue);
}

float iCloudBinding::GetFloat(std::string_view key, float defaultValue) {
    return engine::Prefs::GetFloat(key, defaultValue);
}

std::string iCloudBinding::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::Prefs::GetString(key, defaultValue);
}
