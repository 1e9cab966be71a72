/*
 * Records each version of the prefs file that reaches the disk while recording is armed, and
 * decodes such a text into a player record. The rename defined here does the real move and then
 * has Take read the file back into a shared list. Arm and Disarm bound the recording, and both
 * wait for pending writes first. RecordOf then decodes a recorded text, and RecordOnDisk does the
 * same for the file as it is now.
 */
#include "tests/economy/disk_states.h"

#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/json_fields.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container_json.h"

namespace {

// Atomic because rename reads it without the mutex, possibly on the writer thread.
std::atomic<bool> armed{false};
std::mutex statesMutex;
std::vector<std::string> states;  // under statesMutex

// Only the file name is compared, so renames of other files pass unrecorded whatever their
// directory.
void Take(const char* target) {
    if (std::filesystem::path(target).filename() != engine::Prefs::kFileName) return;
    std::ifstream file(target, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::lock_guard lock(statesMutex);
    states.push_back(std::move(text));
}

}  // namespace

// The test program's own rename, ahead of the C library's for every call in
// it: the writer thread's rename is where a new state reaches the disk.
extern "C" int rename(const char* from, const char* to) noexcept {
    // renameat with AT_FDCWD resolves paths just as rename does; calling rename here would recurse
    // into this function.
    const int result = ::renameat(AT_FDCWD, from, AT_FDCWD, to);
    if (result == 0 && armed.load()) Take(to);
    return result;
}

namespace disk_states {

void Arm() {
    (void)engine::Prefs::WaitForWrites();
    // Taken only after the wait, since a pending write may need this mutex in Take and would
    // otherwise never finish.
    const std::lock_guard lock(statesMutex);
    states.clear();
    armed = true;
}

std::vector<std::string> Disarm() {
    (void)engine::Prefs::WaitForWrites();
    // Cleared after the wait, so that writes already queued are still recorded.
    armed = false;
    const std::lock_guard lock(statesMutex);
    return std::exchange(states, {});
}

std::optional<PrefsContainer> RecordOf(const std::string& state) {
    const std::optional<engine::Json> store = engine::TryParseJson(state);
    if (!store || !store->is_object()) return std::nullopt;
    const auto entry = store->find(std::string(PlayerPrefsController::fullPrefsName));
    if (entry == store->end() || !entry->contains("value")) return std::nullopt;
    // The entry's value is a string that itself holds JSON, hence the second parse.
    const std::optional<engine::Json> json = engine::TryParseJson((*entry)["value"].get<std::string>());
    if (!json || !json->is_object()) return std::nullopt;
    PrefsContainer record;
    // A single mismatched field rejects the whole record, so a caller never gets a partly filled
    // one.
    if (!engine::FromJsonValueListingMismatches(*json, record).empty()) return std::nullopt;
    return record;
}

// Does not wait for pending writes, so the result may be older than the prefs in memory.
std::optional<PrefsContainer> RecordOnDisk() {
    std::ifstream file(
        std::filesystem::path(engine::Application::persistentDataPath()) / engine::Prefs::kFileName,
        std::ios::binary);
    return RecordOf(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
}

}  // namespace disk_states
