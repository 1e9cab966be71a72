#pragma once
// The timed imports of gun levels: one countdown per importing group, started
// from the stored start date and length, so an import also runs while the
// application is closed. Every 0.5 s a running countdown tells its listeners
// the seconds left; at the end the import completes (level + 1, the group
// owned again, shown by the scope animation when the page is on it). The
// countdowns run on the persistent routine host and so outlive the menu scene.
//
// Stored settings per group g: "gunImportDatePrefs" + g, the start as a
// stored date text, and "gunImportTimePrefs" + g, the length in seconds; a
// group imports exactly while the length is 1 or more. A start text that
// does not read back completes the import at once (logged), rather than
// leaving the group importing for ever with its price paid.

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"

class GunLockTimer final : public engine::Component {
public:  // engine callbacks
    // A resume restarts every countdown, so the time spent paused counts.
    void OnPaused(bool paused) override;

public:  // commands
    // Runs every group in order; once per menu start.
    void Init();
    static void Run(int group);
    // Stops every countdown, hides every shown one (−1, −1), then runs every group.
    static void ResetLock();
    // Completes the group's import now.
    static void GunImported(int gunNo);
    // Deletes the group's keys, lists it as completed, then ResetLock.
    static void ResetImportStatus(int gunNo);
    // Stops the group's countdown without completing it.
    static void StopTimer(int group);

public:  // keys of the stored settings
    [[nodiscard]] static std::string DateKey(int group);
    [[nodiscard]] static std::string TimeKey(int group);

public:                                                                    // events
    static inline EventExtensions::EventDelegate<int, float> updateTimer;  // group, seconds left
    static inline EventExtensions::EventDelegate<> onComplete;

public:  // the countdown last started per group
    static inline std::map<int, engine::Routine> gunLockTimerList;

    static void ResetForTesting() noexcept;

private:
    static engine::Routine TimerRoutine(int group, double startTime, float lockTime);
};
