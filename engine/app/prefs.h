#pragma once
// The stored settings: ints, floats and strings under text keys. Writes are
// seen at once by every read and reach the disk only when Save flushes them,
// to one file in the persistent data folder, replaced whole so that a crash
// leaves either the old store or the new one. Save takes the store's text on
// the caller's thread; a writer thread writes, syncs and renames it, so a
// frame does not wait on the disk. A save counts as done only once renamed
// into place: its ticket says when.
//
// A key holds one typed value; reading it as another type gives the default.
// Meant for the main thread; an internal lock keeps a call from elsewhere
// from tearing the store; while locked it calls only the log and Application.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// One save handed to the writer, to ask when it is on disk. The default one
// stands for no save handed over (no folder) and counts as failed.
struct SaveTicket {
    std::uint64_t number = 0;
};

enum class SaveState { pending, written, failed };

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
    // yet started is dropped for this newer one, which holds it. The ticket tells
    // when this save is on disk (StateOf, WaitFor); without a folder it has
    // failed at once. A failure is logged once for each run of failed writes.
    static SaveTicket Save();
    // Whether the save of the ticket (or a newer one, which holds it) has been
    // put in place; failed when the write meant for it could not replace the
    // file, until a newer save lands. Does not wait.
    [[nodiscard]] static SaveState StateOf(SaveTicket ticket);
    // Blocks until the save of the ticket is on disk or has failed: true when
    // on disk. A caller that must not go on before its save is kept (a credit,
    // a claim, a purchase) waits at a fixed point, so a replay takes the same
    // path on a fast disk and a slow one.
    static bool WaitFor(SaveTicket ticket);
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
    // While held, the writer starts a save only when a caller waits for it
    // (WaitFor, WaitForWrites): the slowest disk there is, on which nothing
    // handed over is on disk before someone waits. Deterministic, so a test sees
    // what is waiting and the disk state between two writes.
    static void HoldWritesForTesting(bool held);
    // Called on the writer's thread after each rename that put a save in place,
    // before its ticket counts as written; the callers of WaitFor are still
    // waiting. Empty: none.
    static void SetRenameObserverForTesting(std::function<void(const std::filesystem::path& file)> observer);

    Prefs() = delete;
};

}  // namespace engine
