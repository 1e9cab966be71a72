#pragma once
// Events: a wait handle that code signals with Set and unsignals with Reset.
// A manual-reset event stays signalled and releases every waiter until it is
// Reset; an auto-reset event releases exactly one waiter per Set and unsignals
// itself as it does. Set and Reset are safe from any thread.

#include "engine/threads/wait_handle.h"

namespace engine {

enum class EventResetMode { AutoReset, ManualReset };

class EventWaitHandle : public WaitHandle {
public:  // lifecycle
    EventWaitHandle(bool initiallySignalled, EventResetMode mode) noexcept
        : WaitHandle(initiallySignalled, mode == EventResetMode::AutoReset) {}

public:  // commands
    // The event may be destroyed as soon as a waiter has seen this signal:
    // Set touches nothing of it once the waiter can run.
    void Set() { ChangeState(true); }
    void Reset() { ChangeState(false); }
};

class ManualResetEvent final : public EventWaitHandle {
public:
    explicit ManualResetEvent(bool initiallySignalled) noexcept
        : EventWaitHandle(initiallySignalled, EventResetMode::ManualReset) {}
};

class AutoResetEvent final : public EventWaitHandle {
public:
    explicit AutoResetEvent(bool initiallySignalled) noexcept
        : EventWaitHandle(initiallySignalled, EventResetMode::AutoReset) {}
};

}  // namespace engine
