/*
 * Exercises a pool of worker threads that run queued functions and, when given an event, set it
 * once the function has ended. Tests queue work, wait on the events with a long limit, and only
 * then read the results, so the event is what makes plain data written by a worker readable. The
 * cases cover batches, throwing work, the release of captures, the limit on parallel work,
 * destruction with a full queue, and bad arguments.
 */
#include "engine/threads/thread_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/threads/event_wait_handle.h"

namespace engine {
namespace {

constexpr int kGenerousMs = 30000;  // only ever reached when the code under test is broken

// The handles do not own the events, so the vector passed in must outlive the wait.
std::vector<WaitHandle*> Pointers(const std::vector<std::unique_ptr<ManualResetEvent>>& events) {
    std::vector<WaitHandle*> handles;
    for (const auto& event : events) handles.push_back(event.get());
    return handles;
}

TEST(ThreadPool, BatchesOfTasksEachSignalTheirOwnEvent) {
    // As a batched cast does it: at most 32 tasks in flight, a wait for all per batch,
    // and plain (non-atomic) results read after the wait.
    constexpr int kTasks = 200;
    constexpr int kBatch = 32;
    ThreadPool one(1);
    ThreadPool three(3);
    struct Case {
        const char* name;
        ThreadPool& pool;
    };
    const Case cases[] = {
        {"default pool", ThreadPool::Default()}, {"one worker", one}, {"three workers", three}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No square is negative, so -1 exposes a task that never ran, even task 0. The vector is
        // sized once and each task writes only its own element, so no lock is needed.
        std::vector<long> results(kTasks, -1);
        for (int first = 0; first < kTasks; first += kBatch) {
            // The last batch is shorter: six batches of 32 cover 192 tasks, and 8 remain.
            const int count = std::min(kBatch, kTasks - first);
            std::vector<std::unique_ptr<ManualResetEvent>> events;
            for (int slot = 0; slot < count; ++slot) {
                events.push_back(std::make_unique<ManualResetEvent>(false));
                // Captured by value below, because the work may run after the loop has moved on.
                const int task = first + slot;
                c.pool.QueueUserWorkItem([&results, task] { results[task] = static_cast<long>(task) * task; },
                                         *events.back());
            }
            ASSERT_TRUE(WaitHandle::WaitAll(Pointers(events), kGenerousMs));
        }
        for (int task = 0; task < kTasks; ++task) EXPECT_EQ(results[task], static_cast<long>(task) * task);
    }
}

TEST(ThreadPool, WaitAnyNamesTheTaskThatFinished) {
    std::vector<std::unique_ptr<ManualResetEvent>> events;
    for (int i = 0; i < 8; ++i) events.push_back(std::make_unique<ManualResetEvent>(false));
    // Only event 5 is ever set, so the returned index must be its position in the list.
    ThreadPool::Default().QueueUserWorkItem([] {}, *events[5]);
    EXPECT_EQ(WaitHandle::WaitAny(Pointers(events), kGenerousMs), 5);
}

TEST(ThreadPool, AThrowingTaskStillSignalsAndIsLogged) {
    struct Case {
        const char* name;
        std::function<void()> work;
        const char* logged;
    };
    const Case cases[] = {
        {"standard exception", [] { throw std::runtime_error("mesh scratch missing"); },
         "mesh scratch missing"},
        {"non-standard exception", [] { throw 42; }, "non-standard exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row starts the error count at zero.
        const LogCapture log;
        ThreadPool pool(1);
        ManualResetEvent finished(false);
        pool.QueueUserWorkItem(c.work, finished);
        ASSERT_TRUE(finished.WaitOne(kGenerousMs));
        // Read straight after the wait, so the error has to be logged before the event is set.
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);

        // The one worker survived: the plain form with a throwing item, then a good one.
        ManualResetEvent next(false);
        pool.QueueUserWorkItem(c.work);
        pool.QueueUserWorkItem([&next] { next.Set(); });
        // With a single worker the throwing item has ended, and been logged, before the item that
        // sets this event runs. The count of 2 is therefore final.
        ASSERT_TRUE(next.WaitOne(kGenerousMs));
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
    }
}

TEST(ThreadPool, TheWorksCapturesAreGoneBeforeItsSignal) {
    auto token = std::make_shared<int>(0);
    ManualResetEvent finished(false);
    ThreadPool::Default().QueueUserWorkItem([token] { ++*token; }, finished);
    ASSERT_TRUE(finished.WaitOne(kGenerousMs));
    // A copy of the token still held by the pool would raise this above 1, so the work must be
    // destroyed before the event is set, not merely run.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 1);
}

TEST(ThreadPool, RunsExactlyWorkerCountItemsAtOnce) {
    // Two workers, two items held at a gate: a third item must wait for a free worker.
    // The pool is declared last so it joins before the gate its workers wait on dies.
    ManualResetEvent gate(false);
    ManualResetEvent firstRunning(false);
    ManualResetEvent secondRunning(false);
    ManualResetEvent third(false);
    ThreadPool pool(2);
    pool.QueueUserWorkItem([&] {
        firstRunning.Set();
        (void)gate.WaitOne(kGenerousMs);
    });
    pool.QueueUserWorkItem([&] {
        secondRunning.Set();
        (void)gate.WaitOne(kGenerousMs);
    });
    // Queued while the gate is closed; it can run only once one of the two held workers is free.
    pool.QueueUserWorkItem([] {}, third);
    // Without this wait the third item might be late only because the workers had not started yet.
    ASSERT_TRUE(WaitHandle::WaitAll({&firstRunning, &secondRunning}, kGenerousMs));
    // Expects a timeout, so the short limit is time spent on every run.
    EXPECT_FALSE(third.WaitOne(100));
    // The event stays set, so one call releases both workers.
    gate.Set();
    EXPECT_TRUE(third.WaitOne(kGenerousMs));
}

TEST(ThreadPool, DestructionRunsQueuedWorkAndRefusesNewWork) {
    constexpr int kQueued = 10;
    auto pool = std::make_unique<ThreadPool>(1);
    // The opener needs the address while reset() is destroying the pool. The object stays alive
    // that long because its destructor waits for the worker, which is held at the gate.
    ThreadPool* const raw = pool.get();
    ManualResetEvent gate(false);
    std::atomic<int> ran{0};
    pool->QueueUserWorkItem([&gate] { (void)gate.WaitOne(kGenerousMs); });
    for (int i = 0; i < kQueued; ++i) pool->QueueUserWorkItem([&ran] { ++ran; });

    // The one worker is held at the gate until queuing is refused, which proves the
    // destructor began while the ten items still sat in the queue.
    std::atomic<bool> refused{false};
    // Needs its own thread: reset() below blocks until the worker finishes, and the worker waits
    // for this thread to open the gate.
    std::thread opener([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGenerousMs);
        // The deadline ends the loop if queuing is never refused; the test then fails on the flag
        // instead of hanging.
        while (!refused && std::chrono::steady_clock::now() < deadline) {
            try {
                // Items accepted before the refusal are empty and do not touch the counter, so the
                // expected total stays at ten.
                raw->QueueUserWorkItem([] {});
                std::this_thread::yield();
            } catch (const std::logic_error&) {
                refused = true;
            }
        }
        // Outside the loop so that the gate opens on either way out, letting the destructor
        // finish.
        gate.Set();
    });
    pool.reset();
    opener.join();
    EXPECT_TRUE(refused.load());
    EXPECT_EQ(ran.load(), kQueued);
}

TEST(ThreadPool, DefaultIsOneSharedPoolOfHardwareSize) {
    EXPECT_EQ(&ThreadPool::Default(), &ThreadPool::Default());
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    // The standard lets hardware_concurrency return 0 when the number is unknown; the pool then
    // has one worker.
    EXPECT_EQ(ThreadPool::Default().WorkerCount(), std::max(hardware, 1));
}

TEST(ThreadPool, BadUseThrows) {
    ThreadPool pool(1);
    ManualResetEvent finished(false);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"no workers", [] { ThreadPool none(0); }},
        {"empty work item", [&] { pool.QueueUserWorkItem(std::function<void()>{}); }},
        {"empty signalled work item", [&] { pool.QueueUserWorkItem(std::function<void()>{}, finished); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The exception must reach the caller directly, from the constructor or the queuing call,
        // not surface later on a worker.
        EXPECT_THROW(c.call(), std::invalid_argument);
    }
}

}  // namespace
}  // namespace engine
