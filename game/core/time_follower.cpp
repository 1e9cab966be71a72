/*
 * Mirrors one timeline's scale into timeScale through the manager's callbacks, ignoring calls that
 * name another timeline.
 */
#include "game/core/time_follower.h"

TimelineFollower::TimelineFollower(TimeManager::Timelines timeline) : timeline(timeline) {
    if (TimeManager* found = TimeManager::Instance()) {
        manager = found;
        // Passing true makes the manager call SetTime before this constructor returns, so
        // timeScale is current at once; without a manager it stays 0.
        found->RegisterItem(timeline, *this, true);
    }
}

void TimelineFollower::StopTime(TimeManager::Timelines from) {
    if (from == timeline) timeScale = 0;
}

void TimelineFollower::StartTime(TimeManager::Timelines from, float time) {
    if (from == timeline) timeScale = time;
}

void TimelineFollower::SetTime(TimeManager::Timelines from, float time) {
    if (from == timeline) timeScale = time;
}

void TimelineFollower::Leave() {
    if (TimeManager* registered = manager.Get()) registered->UnregisterItem(timeline, *this);
    // Makes a second Leave, such as the destructor's, do nothing.
    manager.Reset();
}
