#pragma once
// The stored settings: ints, floats and strings under text keys. Writes are
// seen at once by every read and reach the disk only when Save flushes them,
// to one file in the persistent data folder, replaced whole so that a crash
// leaves either the old store or the new one. Save takes the store's text on
// the caller's thread; a writer thread writes, syncs and renames it, so a
// frame does not wait on the disk.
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
    // The flush: the store as it is now is made into the file's text and handed
    // to the writer, which replaces the file with it; a save handed over and not
    // yet started is dropped for this newer one. Returns false while the writes
    // are failing (the last one finished could not replace the file, which is
    // then left as it was), so that a caller keeps its change to try again. The
    // first failure after a success (or the start) is logged.
    static bool Save();
    // Blocks until every save handed over is on disk or has failed; false when
    // the last one failed. Pausing and quitting wait so, as a phone may kill
    // the process next; Load and ResetForTesting wait too.
    static bool WaitForWrites();
    // The last write that finished failed.
    [[nodiscard]] static bool IsFailing();
    // Calls of Save since the start or the last ResetForTesting, failed ones included.
    [[nodiscard]] static int SaveCount();

    static constexpr std::string_view kFileName = "prefs.json";

public:  // tests
    // Forgets the memory state and the flush count; the file stays on disk.
    static void ResetForTesting();
    // While held, the writer starts no save, so a test sees what is waiting;
    // release before waiting for the writes.
    static void HoldWritesForTesting(bool held);

    Prefs() = delete;
};

}  // namespace engine
