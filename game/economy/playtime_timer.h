#pragma once
// The one clock of the game's running time. It survives scene loads, counts
// the global timeline's frame time while enabled (so it stands still while
// that timeline is stopped), keeps the total over all runs in the stored
// float "TimeSpentInGamePrefs" (rewritten every 5 s, so at most the last 5 s
// of a run are lost), tells its listeners the formatted total and runs its
// tick listeners every 5 s, and keeps named stamps on its clock. The clock is
// made at start-up, so every run counts from its start.
//
// The three formats share one preallocated builder: not reentrant, main
// thread only. Every result fits the short-string buffer, so a call
// allocates nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"
#include "game/core/time_stamp.h"

class PlaytimeTimer final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void FrameUpdate() override;

public:  // the clock
    // The clock; made by Init on first use, and again once the last one was destroyed.
    [[nodiscard]] static PlaytimeTimer& Instance();
    // Makes the clock from the template "PlaytimeHelper".
    static void Init();

public:  // stamps, by exact name
    // False when a stamp of that name exists (its time is kept); else adds one at the current time.
    static bool AddTimeStamp(std::string_view name);
    // The stamp's time; a missing stamp answers −1.
    [[nodiscard]] static float GetTimeStamp(std::string_view name);
    // The stamp's time, and the stamp moves to the current time; −1 when missing.
    static float GetTimeStampAndUpdate(std::string_view name);
    static void RemoveTimeStamp(std::string_view name);  // every stamp of that name

public:                // counting
    void Run();        // counting on
    void Stop();       // counting off
    void ResetTime();  // counting off, time back to 0
    static void EmptyAction() {}

public:  // this run's time in minutes: whole hundredths of a second / 6000; negative counts as 0
    [[nodiscard]] std::string FormattedTime() const;  // FormatTime(time)
    [[nodiscard]] float GetPlaytimeInMinutes() const;
    [[nodiscard]] static float MinutesPlayed(float t);
    [[nodiscard]] float GetPlaytimeInMinutesFromTime(float startTime) const;

public:  // formats; negative and NaN times count as 0, a time beyond the int range of
         // hundredths stops at its end
    // "mm:ss" below one hour, "hh:mm:ss" from one hour on: 3599.99 s "59:59", 3600 s "01:00:00".
    [[nodiscard]] static std::string FormatTime(float t);
    // "{0:00}H {1:00}M": 3599 s "00H 59M", 100 hours "100H 00M".
    [[nodiscard]] static std::string FormatTimeWithLetter(float t);
    // As FormatTime from whole seconds: 59 s "00:59", 36000 s "10:00:00".
    [[nodiscard]] static std::string FormatSeconds(float t);

public:  // state
    static constexpr std::string_view kTemplateName = "PlaytimeHelper";
    static constexpr float kSaveIntervalSeconds = 5;

    static inline engine::Ref<PlaytimeTimer> instance;
    float time = 0;  // seconds counted in this run while enabled
    std::vector<TimeStamp> timeStamps;
    EventExtensions::EventDelegate<std::string> updatePlayTimeAction;  // the formatted total
    EventExtensions::EventDelegate<> tickAction;                       // every 5 s

    static void ResetForTesting() noexcept;

private:
    engine::Routine SaveRoutine();
    [[nodiscard]] TimeStamp* FindStamp(std::string_view name);
    engine::Routine saveC;
};
