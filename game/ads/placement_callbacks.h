#pragma once
// What a placement wrapper shares with the callbacks it gives the advert SDK
// and with the actions they queue: its events and the flags the SDK's thread
// writes. Both hold it by shared pointer, so a callback under way or an action
// still queued when its wrapper is replaced finds it alive.

#include <memory>
#include <string>
#include <utility>

#include "engine/sdk/ad_events.h"
#include "engine/sdk/sdk_event.h"
#include "game/ads/blocking_queue.h"

namespace placement_detail {

inline constexpr const char* kNullMessage = "nullmessage";

[[nodiscard]] inline std::string FailureText(const engine::AdFailedToLoadEventArgs& args) {
    return args.message.value_or(kNullMessage);
}

// Queues the raising of `event` (a member of `owner`) when it has a
// subscriber now; the action raises it only if it still has one when the
// drain runs it. Safe from any thread.
template <class Owner, class... Args, class... Values>
void QueueRaise(const std::shared_ptr<Owner>& owner, engine::SdkEvent<Args...> Owner::*event,
                Values... args) {
    PendingActionQueue* queue = owner->queue.get();
    if (queue == nullptr || !((*owner).*event).HasHandlers()) return;
    queue->Enqueue([owner, event, ... values = std::move(args)] {
        const auto& raised = (*owner).*event;
        if (raised.HasHandlers()) raised.Raise(values...);
    });
}

}  // namespace placement_detail
