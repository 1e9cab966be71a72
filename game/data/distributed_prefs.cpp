/*
 * Sends each operation on a setting to one of two stores, the cloud binding or the engine's
 * settings. The choice is made again on every call, so it can change during a run, and nothing
 * here copies values across: a key written before such a change may be absent after it.
 */
#include "game/data/distributed_prefs.h"

#include "engine/app/prefs.h"
#include "game/data/i_cloud_binding.h"

// The binding is asked only when the switch is on.
bool DistributedPrefs::RoutesToCloud() noexcept {
    return useDistributedStorage && iCloudBinding::IsAvailable();
}

void DistributedPrefs::SetInt(std::string_view key, int value) {
    if (RoutesToCloud())
        iCloudBinding::SetInt(key, value);
    else
        engine::Prefs::SetInt(key, value);
}

void DistributedPrefs::SetFloat(std::string_view key, float value) {
    if (RoutesToCloud())
        iCloudBinding::SetFloat(key, value);
    else
        engine::Prefs::SetFloat(key, value);
}

void DistributedPrefs::SetString(std::string_view key, std::string_view value) {
    if (RoutesToCloud())
        iCloudBinding::SetString(key, value);
    else
        engine::Prefs::SetString(key, value);
}

void DistributedPrefs::DeleteKey(std::string_view key) {
    if (RoutesToCloud())
        iCloudBinding::DeleteKey(key);
    else
        engine::Prefs::DeleteKey(key);
}

// Only the store in use is cleared; keys in the other one stay.
void DistributedPrefs::DeleteAll() {
    if (RoutesToCloud())
        iCloudBinding::DeleteAll();
    else
        engine::Prefs::DeleteAll();
}

void DistributedPrefs::Save() {
    // A failed flush is logged by the store and leaves the old file whole.
    if (RoutesToCloud())
        iCloudBinding::Save();
    else
        (void)engine::Prefs::Save();
}

int DistributedPrefs::GetInt(std::string_view key, int defaultValue) {
    return RoutesToCloud() ? iCloudBinding::GetInt(key, defaultValue)
                           : engine::Prefs::GetInt(key, defaultValue);
}

float DistributedPrefs::GetFloat(std::string_view key, float defaultValue) {
    return RoutesToCloud() ? iCloudBinding::GetFloat(key, defaultValue)
                           : engine::Prefs::GetFloat(key, defaultValue);
}

std::string DistributedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return RoutesToCloud() ? iCloudBinding::GetString(key, defaultValue)
                           : engine::Prefs::GetString(key, defaultValue);
}

bool DistributedPrefs::HasKey(std::string_view key) {
    return RoutesToCloud() ? iCloudBinding::HasKey(key) : engine::Prefs::HasKey(key);
}

void DistributedPrefs::Init() {
    // The switch must be set before this call, which otherwise does nothing.
    if (!useDistributedStorage) return;
    iCloudBinding::Init();
    // The mark goes straight to the engine's settings, even while other writes are routed to the
    // cloud.
    engine::Prefs::SetInt("iCloudReady", 1);
}
