#pragma once
// Owns the live saved player record: builds it at start-up from the stored
// JSON text (or fresh defaults), merges the facade's save requests into one
// write about a second after the first, holds writes back during a mission,
// under the save lock and before the first tutorial kill, and writes what is
// still pending when the application pauses or quits. The disk work is the
// writer thread's; a save is logged, with why it was made, only once it is on
// disk: at the next frame, which waits for it if the disk is slower than a
// frame, or at once for a caller that waits for its save (WaitUntilSaved).
//
// Nearly all state is static so that the record outlives any one instance.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "engine/core/routine.h"
#include "game/core/persistent_singleton.h"
#include "game/data/prefs_container.h"

class PlayerPrefsController final : public PersistentSingleton<PlayerPrefsController> {
public:
    enum class LoadDataType { progress = 0, data = 1, none = 2 };

    static constexpr std::string_view shortPrefsName = "ShortSnapShot";
    static constexpr std::string_view fullPrefsName = "FullSnapShot";
    // An unreadable "FullSnapShot", or one with members of the wrong type, is
    // kept here before anything writes over it.
    static constexpr std::string_view unreadablePrefsName = "FullSnapShotUnreadable";
    static constexpr std::string_view timeSpentInGamePrefs = "TimeSpentInGamePrefs";
    static constexpr std::string_view kLogTag = "[PlayerPrefsController] ";
    // Why a save was made, for its log line.
    static constexpr std::string_view kDirectWrite = "a direct write";
    static constexpr std::string_view kMergedChanges = "merged changes";

public:  // engine callbacks
    void FrameUpdate() override;
    void OnDeactivated() override;
    void OnPaused(bool paused) override;
    void OnQuit() override;

public:  // static commands and queries
    [[nodiscard]] static bool canSave();
    static void AddTotalGoldGained(int amount);
    // Every stored setting of the game, not only the record's keys, except a
    // kept unreadable record; flushed.
    static void DeleteAll();
    static void LoadGameData();
    // Blocks until the save of the ticket is on disk or has failed, and logs
    // the saves handed over so far that are on disk; true when this one is. A
    // moment the player must not lose (a credit, a claim, a launch's energy)
    // waits so before the game goes on to show it.
    static bool WaitUntilSaved(engine::SaveTicket ticket);
    [[nodiscard]] static std::string GetTag() { return std::string(kLogTag); }
    // The text the record was read from, kept under unreadablePrefsName (as an
    // unreadable record is) when a member that read as text does not hold;
    // nothing when the record was made fresh.
    static void KeepReadText(std::string_view reason, std::string_view outcome);

public:  // instance commands
    void Init();
    void LoadPrefsLocal(bool setLoaded);
    void LoadPrefsLate(bool setLoaded);
    void SavePrefs();
    // Hands the record to the writer at once; `reason` says why in the log
    // line that tells it is on disk. Wait for the ticket, or leave the line to
    // the next frame.
    engine::SaveTicket QuickSavePrefs(std::string_view reason = kDirectWrite);
    void LateSave();
    // A late save still waiting, or a change held back, written now and
    // waited for (the pause, the quit and the menu's exit popup).
    void WritePendingNow(std::string_view reason);
    void AuthenticationSucceeded(std::string_view message);
    void AuthenticationFailed(std::string_view message);
    void LoadPrefs() {}
    void ClearGPS() {}

public:  // static state, at its values at program start
    static inline std::optional<PrefsContainer> prefsContainer;
    static inline std::optional<std::string> tmpJson;
    static inline bool lateSave = false;
    static inline float lastSaveTime = 0;  // unscaled seconds of the last accepted request
    static inline bool saveLock = false;
    static inline bool forceSave = false;
    static inline bool firstSilent = true;
    static inline float LoadPrefsWaitTime = 12;  // seconds of frame time
    static inline float LoadPrefsWaitTimer = 0;
    static inline bool conflictShowed = false;
    static inline bool shortSnapshotLoaded = false;
    static inline bool saveInProgress = false;
    static inline bool init = false;
    static inline engine::DateTime timeSavedPrefs;
    static inline LoadDataType loadDataType = LoadDataType::none;
    // A request refused during a mission or under the lock; written once saving is allowed.
    static inline bool changePending = false;

    static void ResetForTesting();

public:                   // instance state
    float waitTime = 10;  // seconds without a new request before a late, unloaded save writes
    std::string saveText;
    std::int64_t lastGame = 0;
    engine::Routine lateSaveC;

private:
    engine::Routine LateSaveRoutine();
    void BuildRecord();
    static std::optional<PrefsContainer> ReadRecord(std::string_view text);
    static void KeepUnreadableText(std::string_view text, std::string_view reason, std::string_view outcome);
    static void UnlockDailyHuntOfReasonOne();
    void StopLateSave();
    // Logs the saves handed over whose writes have finished, waiting for the
    // newest; a failed one leaves the record to be written again.
    static void ReportSaves();

    struct HandedSave {
        engine::SaveTicket ticket;
        std::string reason;
    };
    // Saves handed to the writer and not yet logged, in order, and the frame
    // of the newest: the line waits until the next frame, so the write runs
    // beside the rest of this one.
    static inline std::vector<HandedSave> unreported;
    static inline std::int64_t handedFrame = 0;
    // Background merges written since the last line told: they ride on the
    // next line that has a reason of its own.
    static inline int untoldMerges = 0;

    // The stored text the live record was built from: rebuilding from the same
    // text could only throw away the changes made to the live record since.
    static inline std::optional<std::string> builtFrom;
};
