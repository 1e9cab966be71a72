#pragma once
// Something a thread can block on until another thread signals it. The events
// (event_wait_handle.h) are the handles the engine offers; this base holds the
// waiting: on one handle, on all of a set, or on the first of a set.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

class WaitHandle {
public:                                       // constants
    static constexpr int kInfinite = -1;      // a time-out that never ends
    static constexpr int kWaitTimeout = 258;  // WaitAny's answer when the time ran out
    static constexpr std::size_t kMaxHandles = 64;

public:  // lifecycle
    virtual ~WaitHandle();
    WaitHandle(const WaitHandle&) = delete;
    WaitHandle& operator=(const WaitHandle&) = delete;

public:  // waits; every time-out is in milliseconds, kInfinite or at least 0
    // True when signalled in time. Taking the signal of an auto-reset handle
    // unsignals it.
    [[nodiscard]] bool WaitOne(int timeoutMs = kInfinite);

    // True once every handle is signalled at the same moment; only then are the
    // auto-reset ones among them unsignalled. No handles: true at once.
    [[nodiscard]] static bool WaitAll(std::span<WaitHandle* const> handles, int timeoutMs = kInfinite);
    [[nodiscard]] static bool WaitAll(std::initializer_list<WaitHandle*> handles, int timeoutMs = kInfinite);

    // The lowest index among the signalled handles (only that one is taken), or
    // kWaitTimeout.
    [[nodiscard]] static int WaitAny(std::span<WaitHandle* const> handles, int timeoutMs = kInfinite);
    [[nodiscard]] static int WaitAny(std::initializer_list<WaitHandle*> handles, int timeoutMs = kInfinite);

protected:
    WaitHandle(bool initiallySignalled, bool resetsOnWake) noexcept;
    void ChangeState(bool signalled);

private:
    struct Waiter;
    enum class Want { All, Any };
    static int Wait(std::span<WaitHandle* const> handles, Want want, int timeoutMs);
    static int TryTake(std::span<WaitHandle* const> handles, Want want) noexcept;

    // All handles share one mutex, so a wait for all sees every state at the
    // same moment. The waiters are threads blocked on this handle right now.
    bool signalled;
    const bool resetsOnWake;
    std::vector<Waiter*> waiters;
};

}  // namespace engine
