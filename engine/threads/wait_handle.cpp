#include "engine/threads/wait_handle.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// One mutex for every handle: a wait for all must see all states at once, and
// the waits here are short. Constant-initialised, so it is there before any
// static constructor and outlives every static destructor that might Set.
constinit std::mutex stateMutex;

void CheckTimeout(int timeoutMs) {
    if (timeoutMs < WaitHandle::kInfinite) {
        throw std::invalid_argument("WaitHandle: time-out must be -1 (infinite) or at least 0 ms, got " +
                                    std::to_string(timeoutMs));
    }
}

void CheckHandles(std::span<WaitHandle* const> handles, bool needsDistinct) {
    if (handles.size() > WaitHandle::kMaxHandles) {
        throw std::invalid_argument("WaitHandle: at most 64 handles per wait, got " +
                                    std::to_string(handles.size()));
    }
    for (std::size_t i = 0; i < handles.size(); ++i) {
        if (handles[i] == nullptr) {
            throw std::invalid_argument("WaitHandle: null handle at index " + std::to_string(i));
        }
        // A wait for all that names an auto-reset event twice could never take it twice.
        if (needsDistinct && std::find(handles.begin(), handles.begin() + static_cast<std::ptrdiff_t>(i),
                                       handles[i]) != handles.begin() + static_cast<std::ptrdiff_t>(i)) {
            throw std::invalid_argument("WaitHandle: handle at index " + std::to_string(i) +
                                        " repeats in a wait for all");
        }
    }
}

}  // namespace

// A blocked thread; it has its own condition so a Set wakes only the threads
// that wait on that handle.
struct WaitHandle::Waiter {
    std::condition_variable wake;
};

WaitHandle::WaitHandle(bool initiallySignalled, bool resetsOnWake) noexcept
    : signalled(initiallySignalled), resetsOnWake(resetsOnWake) {}

WaitHandle::~WaitHandle() {
    const std::lock_guard lock(stateMutex);
    assert(waiters.empty() && "a wait handle was destroyed while a thread waited on it");
}

bool WaitHandle::WaitOne(int timeoutMs) {
    WaitHandle* const self[] = {this};
    return Wait(self, Want::Any, timeoutMs) != kWaitTimeout;
}

bool WaitHandle::WaitAll(std::span<WaitHandle* const> handles, int timeoutMs) {
    return Wait(handles, Want::All, timeoutMs) != kWaitTimeout;
}

bool WaitHandle::WaitAll(std::initializer_list<WaitHandle*> handles, int timeoutMs) {
    return WaitAll(std::span(handles.begin(), handles.size()), timeoutMs);
}

int WaitHandle::WaitAny(std::span<WaitHandle* const> handles, int timeoutMs) {
    if (handles.empty()) throw std::invalid_argument("WaitHandle: a wait for any needs at least one handle");
    return Wait(handles, Want::Any, timeoutMs);
}

int WaitHandle::WaitAny(std::initializer_list<WaitHandle*> handles, int timeoutMs) {
    return WaitAny(std::span(handles.begin(), handles.size()), timeoutMs);
}

void WaitHandle::ChangeState(bool signal) {
    const std::lock_guard lock(stateMutex);
    signalled = signal;
    if (!signal) return;
    // Each waiter re-checks under the mutex; of several woken by an auto-reset
    // event only the first takes it, the others sleep again.
    for (Waiter* waiter : waiters) waiter->wake.notify_one();
}

// Answers 0 for a wait for all that succeeded, the index for a wait for any,
// kWaitTimeout when nothing may be taken yet.
int WaitHandle::Wait(std::span<WaitHandle* const> handles, Want want, int timeoutMs) {
    CheckTimeout(timeoutMs);
    CheckHandles(handles, want == Want::All);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));

    std::unique_lock lock(stateMutex);
    if (const int taken = TryTake(handles, want); taken != kWaitTimeout || timeoutMs == 0) return taken;

    // Enlisted on every handle until the wait ends; leaves while the lock is still held.
    Waiter waiter;
    struct Enlistment {
        std::span<WaitHandle* const> handles;
        Waiter* waiter;
        ~Enlistment() {
            for (WaitHandle* handle : handles) std::erase(handle->waiters, waiter);
        }
    } const enlistment{handles, &waiter};
    for (WaitHandle* handle : handles) handle->waiters.push_back(&waiter);

    for (;;) {
        if (timeoutMs == kInfinite) {
            waiter.wake.wait(lock);
        } else if (waiter.wake.wait_until(lock, deadline) == std::cv_status::timeout) {
            return TryTake(handles, want);  // a Set may have landed just before the deadline
        }
        if (const int taken = TryTake(handles, want); taken != kWaitTimeout) return taken;
    }
}

int WaitHandle::TryTake(std::span<WaitHandle* const> handles, Want want) noexcept {
    if (want == Want::All) {
        if (!std::all_of(handles.begin(), handles.end(), [](const WaitHandle* h) { return h->signalled; })) {
            return kWaitTimeout;
        }
        for (WaitHandle* handle : handles) {
            if (handle->resetsOnWake) handle->signalled = false;
        }
        return 0;
    }
    for (std::size_t i = 0; i < handles.size(); ++i) {
        if (!handles[i]->signalled) continue;
        if (handles[i]->resetsOnWake) handles[i]->signalled = false;
        return static_cast<int>(i);
    }
    return kWaitTimeout;
}

}  // namespace engine
