#pragma once
// A component follower's place on a timeline: joined when it becomes active,
// left when it becomes inactive. It leaves the manager and the timeline it
// joined, so switching a follower off never makes a time manager (as a scene
// being torn down would) and a timeline changed meanwhile is still left.

#include "engine/core/ref.h"
#include "game/core/time_manager.h"

class TimelineMembership {
public:
    // Without the current scale: the follower keeps its own until the next change.
    void Join(TimeManager::Timelines timeline, ITime& follower);
    // Nothing when it never joined or its manager is gone.
    void Leave(ITime& follower);

private:
    engine::Ref<TimeManager> manager;
    TimeManager::Timelines joined = TimeManager::Timelines::Global;
};
