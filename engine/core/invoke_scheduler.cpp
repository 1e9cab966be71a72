/*
 * Keeps the delayed calls in one unsorted list and runs those that are due. Adding stamps each
 * request with a due time and a rising order number; the pass picks by due time, then by that
 * number. Entries match a component by its token's address, and each entry's handle shares that
 * token, so the address cannot pass to another component while the entry waits.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

void InvokeScheduler::Add(Component& target, std::string_view methodName, float delaySeconds,
                          float repeatSeconds) {
    Ref<Component> handle(target);
    // A negative delay counts as 0.
    pending.push_back({handle, handle.Identity(), std::string(methodName),
                       Time::time() + std::max(0.0f, delaySeconds), repeatSeconds, nextOrder++});
}

void InvokeScheduler::Cancel(const Component& target, std::string_view methodName) {
    const void* identity = target.LivenessToken().get();
    // Removes every request with this name, repeats and duplicates alike.
    std::erase_if(pending, [&](const Pending& p) {
        return p.targetIdentity == identity && p.methodName == methodName;
    });
}

void InvokeScheduler::CancelAll(const Component& target) {
    const void* identity = target.LivenessToken().get();
    std::erase_if(pending, [&](const Pending& p) { return p.targetIdentity == identity; });
}

bool InvokeScheduler::IsPending(const Component& target) const {
    const void* identity = target.LivenessToken().get();
    // An entry outlives its destroyed component until it falls due, so the handle is tested as
    // well.
    return std::any_of(pending.begin(), pending.end(),
                       [&](const Pending& p) { return p.targetIdentity == identity && p.target; });
}

bool InvokeScheduler::IsPending(const Component& target, std::string_view methodName) const {
    const void* identity = target.LivenessToken().get();
    return std::any_of(pending.begin(), pending.end(), [&](const Pending& p) {
        return p.targetIdentity == identity && p.target && p.methodName == methodName;
    });
}

void InvokeScheduler::RunDue(double now) {
    // With nextOrder at 7, entries 0 to 6 may run; one added during the pass gets 7 or more and
    // waits.
    const uint64_t passStart = nextOrder;
    for (;;) {
        // The earliest due call asked before this pass; re-scanned after every
        // call because a call may cancel or add others.
        auto next = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->order >= passStart || it->due > now) continue;
            if (next == pending.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order)) {
                next = it;
            }
        }
        if (next == pending.end()) return;
        // Copied, because the called method may add or cancel entries and so move or remove this
        // one.
        Pending call = *next;
        if (call.repeatSeconds > 0 && call.target) {
            // Repeats keep their cadence; a repeat due again in this pass waits
            // for the next one, so a long frame never replays a burst.
            next->due = call.due + call.repeatSeconds;
            // The new number keeps the repeat out of this pass: due 10, repeating every 0.5, at
            // now 11.2 it runs once and is left due at 10.5.
            next->order = nextOrder++;
        } else {
            // Done before the call, so the method no longer finds its own finished request
            // pending.
            pending.erase(next);
        }
        Component* target = call.target.Get();
        if (target == nullptr) continue;
        Engine::Guard(*target, call.methodName.c_str(), [&] { target->CallMethod(call.methodName); });
    }
}

}  // namespace engine
