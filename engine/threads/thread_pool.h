#pragma once
// A fixed set of worker threads that run queued work items first in, first out.
// A work item that throws is logged and the worker goes on; the form that takes
// an event signals it whatever the work did, so a waiter is never stranded.
// Destruction stops new work, runs everything already queued, then joins.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class EventWaitHandle;

class ThreadPool final {
public:            // lifecycle
    ThreadPool();  // one worker per hardware thread
    explicit ThreadPool(int workerCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool, made on first use and drained at exit.
    [[nodiscard]] static ThreadPool& Default();

public:  // commands; both throw std::logic_error once destruction has begun
    void QueueUserWorkItem(std::function<void()> work);
    // Sets `finished` after the work returns or throws; the work's captures are
    // destroyed before the signal, so the waiter may free what they pointed to.
    void QueueUserWorkItem(std::function<void()> work, EventWaitHandle& finished);

public:  // queries
    [[nodiscard]] int WorkerCount() const noexcept { return static_cast<int>(workers.size()); }

private:
    void RunWorker();
    void Stop() noexcept;

    std::mutex mutex;
    std::condition_variable workQueued;
    std::deque<std::function<void()>> queue;  // guarded by mutex
    bool isStopping = false;                  // guarded by mutex
    std::vector<std::thread> workers;         // last: started once the rest exists
};

}  // namespace engine
