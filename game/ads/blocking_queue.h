#pragma once
// The hand-off queue between the advert SDK's threads and the main thread: a
// first-in-first-out list under a monitor, an auto-reset event signalled
// after each enqueue (once the monitor is released, so a woken reader never
// runs into the held lock) and a replaceable shutdown event that ends a
// blocking wait. The empty value of T stands for "no item": an empty item
// that is enqueued is taken as none and lost, which is why the producers
// never enqueue one.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/threads/event_wait_handle.h"
#include "engine/threads/wait_handle.h"

// What every operation of a closed queue raises.
class ObjectDisposedException final : public std::logic_error {
public:
    explicit ObjectDisposedException(const std::string& objectName)
        : std::logic_error("Cannot access a disposed object.\nObject name: '" + objectName + "'."),
          name(objectName) {}
    [[nodiscard]] const std::string& ObjectName() const noexcept { return name; }

private:
    std::string name;
};

template <class T>
class IBlockingQueue {
public:
    virtual ~IBlockingQueue() = default;

    virtual void Enqueue(T message) = 0;
    [[nodiscard]] virtual T Dequeue() = 0;
    // The limit applies to each wait, not to the whole call.
    [[nodiscard]] virtual T Dequeue(int timeoutMs) = 0;
    [[nodiscard]] virtual T DequeueNonBlocking() = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual IBlockingQueue<T>& GetForNewPeer() = 0;
    // The handle is the caller's and must outlive every wait on this queue.
    virtual void SetShutdownWaitHandle(engine::EventWaitHandle& shutdownHandle) = 0;

protected:
    IBlockingQueue() = default;
    IBlockingQueue(const IBlockingQueue&) = default;
    IBlockingQueue& operator=(const IBlockingQueue&) = default;
};

template <class T>
class BlockingQueue final : public IBlockingQueue<T> {
public:
    static constexpr const char* kDisposedName = "MessageQueue.waitHandle";

    BlockingQueue() = default;
    ~BlockingQueue() override = default;
    BlockingQueue(const BlockingQueue&) = delete;
    BlockingQueue& operator=(const BlockingQueue&) = delete;

public:  // IBlockingQueue; any thread
    void Enqueue(T message) override {
        ThrowIfDisposed();
        {
            std::lock_guard lock(_lock);
            _queue.push_back(std::move(message));
        }
        _waitHandle.Set();
    }
    [[nodiscard]] T Dequeue() override { return DequeueWaiting(engine::WaitHandle::kInfinite); }
    [[nodiscard]] T Dequeue(int timeoutMs) override { return DequeueWaiting(timeoutMs); }
    [[nodiscard]] T DequeueNonBlocking() override {
        ThrowIfDisposed();
        return TakeFirst();
    }
    void Close() override {
        _waitHandle.Reset();
        Dispose();
    }
    [[nodiscard]] IBlockingQueue<T>& GetForNewPeer() override { return *this; }
    void SetShutdownWaitHandle(engine::EventWaitHandle& shutdownHandle) override {
        _shutdownHandle.store(&shutdownHandle);
    }

public:  // the disposable side
    void Dispose() noexcept { disposed.store(true); }

private:
    [[nodiscard]] static bool IsNoItem(const T& item) {
        if constexpr (std::is_constructible_v<bool, const T&>) {
            return !static_cast<bool>(item);
        } else {
            return item == T{};
        }
    }
    void ThrowIfDisposed() const {
        if (disposed.load()) throw ObjectDisposedException(kDisposedName);
    }
    [[nodiscard]] T TakeFirst() {
        std::lock_guard lock(_lock);
        if (_queue.empty()) return T{};
        T item = std::move(_queue.front());
        _queue.pop_front();
        return item;
    }
    [[nodiscard]] T DequeueWaiting(int timeoutMs) {
        for (;;) {
            ThrowIfDisposed();
            T item = TakeFirst();
            if (!IsNoItem(item)) return item;
            const int woken = engine::WaitHandle::WaitAny({&_waitHandle, _shutdownHandle.load()}, timeoutMs);
            if (woken != 0) return T{};  // the shutdown handle, or the time limit
        }
    }

    std::deque<T> _queue;  // guarded by _lock
    std::atomic<bool> disposed = false;
    std::mutex _lock;
    engine::AutoResetEvent _waitHandle{false};
    engine::ManualResetEvent ownShutdownHandle{false};
    std::atomic<engine::EventWaitHandle*> _shutdownHandle{&ownShutdownHandle};
};

// The back end's queue: actions that raise events on the main thread.
using PendingAction = std::function<void()>;
using PendingActionQueue = IBlockingQueue<PendingAction>;
