#pragma once
// The stored settings: ints, floats and strings under text keys. Writes are
// seen at once by every read and reach the disk only when Save flushes them,
// to one file in the persistent data folder, replaced whole so that a crash
// leaves either the old store or the new one.
//
// A key holds one typed value; reading it as another type gives the default.
// Meant for the main thread; an internal lock keeps a call from elsewhere
// from tearing the store; while locked it calls only the log and Application.

#include <string>
#include <string_view>

namespace engine {

class Prefs final {
public:  // reads
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // True for a value of any type.
    [[nodiscard]] static bool HasKey(std::string_view key);

public:  // writes, in memory until Save
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

public:  // the store file
    // Reads the store from the persistent data folder, dropping unsaved writes.
    // The engine calls it at start-up once the folder is set; otherwise the first
    // call of any other function does. The store stays bound to the folder it was
    // read from (none: memory only) until the next Load or ResetForTesting.
    static void Load();
    // The flush. Returns false when the file could not be replaced; the old file is
    // then left as it was. The first failure after a success (or the start) is logged.
    static bool Save();
    // Calls of Save since the start or the last ResetForTesting, failed ones included.
    [[nodiscard]] static int SaveCount();

    static constexpr std::string_view kFileName = "prefs.json";

public:  // tests
    // Forgets the memory state and the flush count; the file stays on disk.
    static void ResetForTesting();

    Prefs() = delete;
};

}  // namespace engine
