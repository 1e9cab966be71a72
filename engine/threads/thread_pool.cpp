/*
 * Runs queued callables on a fixed set of threads that share one deque, one mutex and one
 * condition variable. Queueing pushes under the mutex and wakes one worker, which pops the front
 * item, lets go of the lock and runs it. Shutdown raises a flag under the same mutex, wakes all
 * workers and joins them once they have emptied the deque.
 */
#include "engine/threads/thread_pool.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/threads/event_wait_handle.h"

namespace engine {
namespace {

int HardwareThreads() noexcept {
    const unsigned count = std::thread::hardware_concurrency();
    // The library may answer 0 when it cannot tell, and the constructor refuses a count below 1.
    return count == 0 ? 1 : static_cast<int>(count);
}

// An exception that left a thread's function would end the process, so none may get past here.
void RunLogged(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (const std::exception& e) {
        LogError(std::string("ThreadPool: work item failed: ") + e.what());
    } catch (...) {
        LogError("ThreadPool: work item failed with a non-standard exception");
    }
}

}  // namespace

ThreadPool::ThreadPool() : ThreadPool(HardwareThreads()) {}

ThreadPool::ThreadPool(int workerCount) {
    if (workerCount < 1) {
        throw std::invalid_argument("ThreadPool: needs at least one worker, got " +
                                    std::to_string(workerCount));
    }
    workers.reserve(static_cast<std::size_t>(workerCount));
    try {
        // If a thread cannot start, the earlier ones are still joinable, and destroying a joinable
        // std::thread ends the process.
        for (int i = 0; i < workerCount; ++i) workers.emplace_back([this] { RunWorker(); });
    } catch (...) {
        Stop();  // the destructor does not run for a half-made pool
        throw;
    }
}

ThreadPool::~ThreadPool() {
    Stop();
}

void ThreadPool::Stop() noexcept {
    {
        const std::lock_guard lock(mutex);
        // Set under the mutex so that no worker can test the flag, miss the change and then sleep
        // through the notify.
        isStopping = true;
    }
    workQueued.notify_all();
    for (std::thread& worker : workers) worker.join();
}

ThreadPool& ThreadPool::Default() {
    // The log's statics are made first so they are destroyed after the pool:
    // workers may still log while the pool drains at exit.
    static const bool logReady = [] {
        const LogCapture touch;
        return true;
    }();
    static ThreadPool pool;
    (void)logReady;
    return pool;
}

void ThreadPool::QueueUserWorkItem(std::function<void()> work) {
    if (!work) throw std::invalid_argument("ThreadPool: empty work item");
    {
        const std::lock_guard lock(mutex);
        if (isStopping) throw std::logic_error("ThreadPool: work queued after shutdown began");
        queue.push_back(std::move(work));
    }
    workQueued.notify_one();
}

void ThreadPool::QueueUserWorkItem(std::function<void()> work, EventWaitHandle& finished) {
    // Must be tested here, as the wrapper passed on below is never empty.
    if (!work) throw std::invalid_argument("ThreadPool: empty work item");
    // The event is held by reference and must live until it is set; if queueing throws, it is
    // never set.
    QueueUserWorkItem([work = std::move(work), &finished]() mutable {
        RunLogged(work);
        work = nullptr;
        finished.Set();
    });
}

// Leaves only when stopping and the queue is empty, so queued work always runs.
void ThreadPool::RunWorker() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex);
            workQueued.wait(lock, [this] { return isStopping || !queue.empty(); });
            if (queue.empty()) return;
            work = std::move(queue.front());
            queue.pop_front();
        }
        RunLogged(work);
    }
}

}  // namespace engine
