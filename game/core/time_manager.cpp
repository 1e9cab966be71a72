/*
 * Holds the scale and follower list of each timeline and passes changes on to the followers. A
 * command looks its timeline up with Find, writes the new state and then walks the list with Tell,
 * so a follower that queries the manager from its callback already reads the new scale. Followers
 * may call back into the manager during a walk; walkDepth records this and holds off the sweep of
 * dead entries. Delayed actions do not register: they poll GetDeltaTime each frame.
 */
#include "game/core/time_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"

TimeManager::TimeManager() {
    // StartTimeline receives only the data, so each entry must carry its own id to name itself to
    // followers.
    for (int id = 0; id < kTimelineCount; ++id) timelines[id].timeline = static_cast<Timelines>(id);
}

void TimeManager::OnActivated() {
    ResetHandler::Register(*this);
}

void TimeManager::OnDeactivated() {
    ResetHandler::Unregister(*this);
}

void TimeManager::RegisterItem(Timelines timeline, ITime& item, bool launchSetTimeEvent) {
    TimelineData* data = Find(timeline);
    if (data == nullptr) return;
    // Entries of destroyed components leave only between walks, so that a walk's
    // indices move only as its own callbacks move them.
    if (walkDepth == 0) {
        std::erase_if(data->timeObjects, [](const RegistryEntry<ITime>& entry) { return !entry.IsAlive(); });
    }
    // An entry added from inside a callback lands at the end of the list, where the walk in
    // progress still reaches it.
    data->timeObjects.emplace_back(item);
    if (launchSetTimeEvent) item.SetTime(timeline, data->timeScale);
}

void TimeManager::UnregisterItem(Timelines timeline, ITime& item) {
    TimelineData* data = Find(timeline);
    if (data == nullptr) return;
    auto& followers = data->timeObjects;
    const auto found = std::find_if(followers.begin(), followers.end(),
                                    [&item](const RegistryEntry<ITime>& entry) { return entry.Is(item); });
    if (found != followers.end()) followers.erase(found);
}

void TimeManager::SetTimeScale(Timelines timeline, float scale) {
    TimelineData* data = Find(timeline);
    if (data == nullptr) return;
    // Writing both fields makes this the scale that a later start restores: set 0.5, stop, start,
    // and the timeline runs at 0.5 again.
    data->lastTimeScale = scale;
    data->timeScale = scale;
    Tell(*data, [timeline, scale](ITime& follower) { follower.SetTime(timeline, scale); });
    if (timeline == Timelines::Global) globalTimeActive = scale != 0;
}

void TimeManager::StopTime(Timelines timeline) {
    TimelineData* data = Find(timeline);
    if (data == nullptr) return;
    data->timeActive = false;
    data->timeScale = 0;
    Tell(*data, [timeline](ITime& follower) { follower.StopTime(timeline); });
    if (timeline == Timelines::Global) globalTimeActive = false;
}

void TimeManager::StartTime(Timelines timeline) {
    TimelineData* data = Find(timeline);
    if (data == nullptr) return;
    StartTimeline(*data);
    if (timeline == Timelines::Global) globalTimeActive = true;
}

void TimeManager::UpdateTime(Timelines timeline) {
    TimelineData* data = Find(timeline);
    if (data == nullptr) return;
    // Copied so that followers all hear one value, even if a callback changes the scale midway.
    const float scale = data->timeScale;
    Tell(*data, [timeline, scale](ITime& follower) { follower.StartTime(timeline, scale); });
}

void TimeManager::ResetTimelines() {
    for (int id = 0; id < kTimelineCount; ++id) SetTimeScale(static_cast<Timelines>(id), 1);
}

// Restarts each timeline at its remembered scale, so one slowed to 0.5 comes back at 0.5;
// ResetTimelines is the call that returns scales to 1.
void TimeManager::ResetToDefault() {
    canUnfreeze = true;
    for (TimelineData& data : timelines) StartTimeline(data);
}

void TimeManager::FreezeTime() {
    // Without a manager only the stop is skipped; the collection and the unloading below still
    // run.
    if (TimeManager* manager = Instance()) manager->StopTime(Timelines::Global);
    engine::GC::Collect();
    engine::Resources::UnloadUnusedAssets();
}

void TimeManager::UnFreezeTime() {
    if (TimeManager* manager = Instance()) manager->StartTime(Timelines::Global);
}

engine::Routine TimeManager::InvokeDelayed(Timelines timeline, std::function<void()> action, float delay) {
    return RoutineManager::LaunchRoutine(DelayedAction(timeline, std::move(action), delay));
}

float TimeManager::GetTimeScale(Timelines timeline) const {
    const TimelineData* data = Find(timeline);
    return data == nullptr ? 0 : data->timeScale;
}

float TimeManager::GetDeltaTime(Timelines timeline) const {
    const TimelineData* data = Find(timeline);
    // At scale 0.5 a frame of 0.02 s counts as 0.01 s, and on a stopped timeline as 0.
    return data == nullptr ? 0 : data->timeScale * engine::Time::deltaTime();
}

bool TimeManager::IsTimeActive(Timelines timeline) const {
    const TimelineData* data = Find(timeline);
    return data != nullptr && data->timeActive;
}

size_t TimeManager::FollowerCount(Timelines timeline) const {
    const TimelineData* data = Find(timeline);
    return data == nullptr ? 0 : data->timeObjects.size();
}

TimeManager::TimelineData* TimeManager::Find(Timelines timeline) {
    const int id = static_cast<int>(timeline);
    // An enum class can hold any int through a cast, so the id is checked before it indexes the
    // array. Callers turn the null into a command that does nothing or a query that gives 0 or
    // false.
    return id >= 0 && id < kTimelineCount ? &timelines[id] : nullptr;
}

const TimeManager::TimelineData* TimeManager::Find(Timelines timeline) const {
    const int id = static_cast<int>(timeline);
    return id >= 0 && id < kTimelineCount ? &timelines[id] : nullptr;
}

void TimeManager::StartTimeline(TimelineData& data) {
    data.timeActive = true;
    data.timeScale = data.lastTimeScale;
    const Timelines timeline = data.timeline;
    const float scale = data.timeScale;
    Tell(data, [timeline, scale](ITime& follower) { follower.StartTime(timeline, scale); });
}

template <class Call>
void TimeManager::Tell(TimelineData& data, Call call) {
    // By index, re-reading the length each step: followers may register and
    // unregister from inside their callbacks.
    ++walkDepth;
    // Lowers the depth even when a callback throws; a depth stuck above 0 would end the sweeping
    // in RegisterItem for good. It is a count and not a flag because a callback may start a walk
    // of its own, whose end must not mark the outer one as finished.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{walkDepth};
    for (size_t index = 0; index < data.timeObjects.size(); ++index) {  // NOLINT(modernize-loop-convert)
        // A destroyed component gives null here and is passed over; its entry stays until a later
        // registration sweeps it.
        if (ITime* follower = data.timeObjects[index].Get()) call(*follower);
    }
}

// The parameters are taken by value because the routine outlives the call that made it. With a
// delay of 0.25 at scale 0.5, frames of 0.25 s add 0.125 each, so the action runs after the
// second.
engine::Routine TimeManager::DelayedAction(Timelines timeline, std::function<void()> action, float delay) {
    float elapsed = 0;
    while (elapsed < delay) {
        co_await engine::NextFrame{};
        // Fetched again after every suspension, since the manager may have gone in the meantime.
        const TimeManager* manager = Instance();
        if (manager == nullptr) co_return;  // the application quits
        elapsed += manager->GetDeltaTime(timeline);
    }
    action();
}

static const StaticReset kReset{"TimeManager", &TimeManager::ResetForTesting};
