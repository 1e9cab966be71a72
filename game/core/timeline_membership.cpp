/*
 * Registers a follower and remembers the manager and timeline used, so that Leave undoes exactly
 * that registration.
 */
#include "game/core/timeline_membership.h"

void TimelineMembership::Join(TimeManager::Timelines timeline, ITime& follower) {
    TimeManager* found = TimeManager::Instance();
    if (found == nullptr) return;  // quitting
    // Repeats are not filtered, so pair each Join with one Leave.
    found->RegisterItem(timeline, follower, false);
    manager = found;
    joined = timeline;
}

void TimelineMembership::Leave(ITime& follower) {
    if (TimeManager* registered = manager.Get()) registered->UnregisterItem(joined, follower);
    manager.Reset();
}
