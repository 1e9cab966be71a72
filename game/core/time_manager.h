#pragma once
// The six timelines, each with its own time scale, so that the enemies can be
// slowed for a quick-time sequence or a kill-camera shot while the interface
// runs on, and a popup can stop the game's clock. The engine's own time scale
// stays 1; the game slows and stops time only here.
//
// Followers (`ITime`) register on a timeline and are told of every change.
// A follower that is an engine component is skipped once destroyed; any other
// follower must unregister before it dies (TimeWait and TimeRoutine do).
//
// This header also brings the waits and helpers of the timelines: TimeWait,
// TimeRoutine, Vexmo::TimeSmoother and TimeStamp.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/routine.h"
#include "game/core/persistent_singleton.h"
#include "game/core/registry_entry.h"
#include "game/core/reset_handler.h"

class ITime;

class TimeManager final : public PersistentSingleton<TimeManager>, public IReset {
public:
    enum class Timelines : int {
        Global = 0,
        Enemy = 1,
        Bullet = 2,
        QTEPart1 = 3,
        QTEPart2 = 4,
        QTEDeath = 5
    };
    static constexpr int kTimelineCount = 6;

    // One timeline: scale 1 and running at start.
    struct TimelineData {
        float timeScale = 1;
        bool timeActive = true;
        float lastTimeScale = 1;                        // what StartTime restores
        std::vector<RegistryEntry<ITime>> timeObjects;  // registration order; repeats allowed
        Timelines timeline = Timelines::Global;
    };

    TimeManager();

public:                             // engine callbacks
    void OnActivated() override;    // joins the reset registry
    void OnDeactivated() override;  // leaves it

public:  // followers
    // With launchSetTimeEvent the follower hears SetTime with the current scale at once.
    void RegisterItem(Timelines timeline, ITime& item, bool launchSetTimeEvent);
    // Removes the first occurrence.
    void UnregisterItem(Timelines timeline, ITime& item);

public:  // commands; a timeline id of 6 or more is ignored
    // Changes the scale in both states; timeActive is kept.
    void SetTimeScale(Timelines timeline, float scale);
    void StopTime(Timelines timeline);   // scale 0, last scale kept
    void StartTime(Timelines timeline);  // the last scale back
    // Tells every follower StartTime with the current scale; changes nothing.
    void UpdateTime(Timelines timeline);
    void ResetTimelines();  // every scale to 1
    void ResetToDefault() override;
    // Freezes do not nest: one UnFreezeTime restarts Global after any number.
    static void FreezeTime();
    static void UnFreezeTime();
    // Runs the action after `delay` seconds of the timeline, read every frame;
    // a delay of 0 or less runs it before the call returns.
    static engine::Routine InvokeDelayed(Timelines timeline, std::function<void()> action, float delay);

public:  // queries; 0 or false for an id of 6 or more
    [[nodiscard]] float GetTimeScale(Timelines timeline) const;
    [[nodiscard]] float GetDeltaTime(Timelines timeline) const;  // scale x frame delta
    [[nodiscard]] bool IsTimeActive(Timelines timeline) const;
    [[nodiscard]] bool IsGlobalTimeActive() const noexcept { return globalTimeActive; }
    // Entries on the timeline, those of destroyed components not yet swept included.
    [[nodiscard]] size_t FollowerCount(Timelines timeline) const;

public:  // state
    // Whether a closing popup may restart Global; set by resets, cleared by the
    // weapon's zoom and tutorial steps.
    bool canUnfreeze = false;
    bool globalTimeActive = true;

private:
    [[nodiscard]] TimelineData* Find(Timelines timeline);
    [[nodiscard]] const TimelineData* Find(Timelines timeline) const;
    void StartTimeline(TimelineData& data);
    template <class Call>
    void Tell(TimelineData& data, Call call);
    static engine::Routine DelayedAction(Timelines timeline, std::function<void()> action, float delay);

    std::array<TimelineData, kTimelineCount> timelines;  // index = timeline id
    int walkDepth = 0;                                   // walks over followers in progress
};

// A follower of a timeline: `from` names the timeline that changed and `time`
// is its new scale.
class ITime {
public:
    virtual ~ITime() = default;
    virtual void StopTime(TimeManager::Timelines from) = 0;
    virtual void StartTime(TimeManager::Timelines from, float time) = 0;
    virtual void SetTime(TimeManager::Timelines from, float time) = 0;
};

#include "game/core/time_routine.h"
#include "game/core/time_smoother.h"
#include "game/core/time_stamp.h"
#include "game/core/time_wait.h"
