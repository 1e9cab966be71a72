#pragma once
// The follower that TimeWait and TimeRoutine register on their timeline: it
// keeps the timeline's scale and leaves the timeline when told to or when it
// dies, so an abandoned wait never stays behind in the registry.

#include "engine/core/ref.h"
#include "game/core/time_manager.h"

class TimelineFollower : public ITime {
public:
    explicit TimelineFollower(TimeManager::Timelines timeline);
    ~TimelineFollower() override { Leave(); }
    TimelineFollower(const TimelineFollower&) = delete;
    TimelineFollower& operator=(const TimelineFollower&) = delete;

    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

    void Leave();

    float timeScale = 0;  // the timeline's, once registered
    const TimeManager::Timelines timeline;

private:
    engine::Ref<TimeManager> manager;  // where it registered
};
